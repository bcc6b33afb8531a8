#pragma once

#include "platform/prompts/prompts.h"

#include <QString>

#include <optional>

namespace pos {

// How a change of a stored receipt ended.
enum class ReceiptOutcome {
    Done,
    // Gone, or (for an edit) one that belongs to a sale.
    NotFound,
    // Completed since it was loaded, and the user is not "ADMIN".
    Locked,
};

// The changes of a stored receipt the screen makes.
enum class ReceiptChangeKind { Save, Complete, Remove };

// What the screen tells the user of a change that was refused.
struct OutcomeMessage {
    QString text;
    // Empty: the host window's caption.
    QString title;
    platform::MessageIcon icon = platform::MessageIcon::Exclamation;
};

// Nothing for a change that was done.
std::optional<OutcomeMessage> outcomeMessage(ReceiptOutcome outcome, ReceiptChangeKind kind);

}  // namespace pos
