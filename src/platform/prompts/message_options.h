#pragma once

#include <QList>

namespace platform {

enum class MessageIcon { None, Critical, Exclamation, Information, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The answers a box offers, in the order its buttons are shown.
QList<MessageAnswer> answersOf(MessageButtons buttons);

// What a box answers when it is closed without a button: Cancel where it has
// one, Ok for a lone OK button, and the safe choice (No, Abort) for boxes that
// cannot be cancelled.
MessageAnswer closedAnswer(MessageButtons buttons);

}  // namespace platform
