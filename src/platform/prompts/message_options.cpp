/*
 * Maps each set of message box buttons to the answers it offers and to the one that stands for
 * closing the box. For each named set the closing answer is among those offered.
 */
#include "platform/prompts/message_options.h"

namespace platform {

QList<MessageAnswer> answersOf(MessageButtons buttons)
{
    using enum MessageAnswer;
    // Without a default label, compilers can warn when a new set is not handled here; the return
    // after the switch serves values outside the enumeration.
    switch (buttons) {
    case MessageButtons::Ok:
        return {Ok};
    case MessageButtons::OkCancel:
        return {Ok, Cancel};
    case MessageButtons::YesNo:
        return {Yes, No};
    case MessageButtons::YesNoCancel:
        return {Yes, No, Cancel};
    case MessageButtons::RetryCancel:
        return {Retry, Cancel};
    case MessageButtons::AbortRetryIgnore:
        return {Abort, Retry, Ignore};
    }
    return {Ok};
}

MessageAnswer closedAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

}  // namespace platform
