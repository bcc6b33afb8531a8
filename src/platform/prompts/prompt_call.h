#pragma once

#include "platform/prompts/message_options.h"

#include <QString>

namespace platform {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Folder };

// One prompt as a caller asked for it.
struct PromptCall {
    PromptKind kind = PromptKind::Message;
    // The message, or an input box's prompt; empty for file and folder dialogs.
    QString text{};
    QString title{};
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;
    // An input box's default text, or a dialog's starting folder or suggested file.
    QString initial{};
    QString filter{};

    bool operator==(const PromptCall&) const = default;
};

// One line for a failing test's output.
QString describe(const PromptCall& call);

}  // namespace platform
