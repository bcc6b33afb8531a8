/*
 * Turns the outcome of a change to a stored receipt into the message to show, or into nothing when
 * it was done; only for a missing receipt does the kind of change alter the wording.
 */
#include "pos/receipts/receipt_outcome.h"

namespace pos {

std::optional<OutcomeMessage> outcomeMessage(ReceiptOutcome outcome, ReceiptChangeKind kind)
{
    switch (outcome) {
    case ReceiptOutcome::Done:
        return std::nullopt;
    case ReceiptOutcome::NotFound:
        if (kind == ReceiptChangeKind::Save)
            return OutcomeMessage{"Error found while saving payment receipt.", "Save", platform::MessageIcon::Critical};
        return OutcomeMessage{"Receipt number not found.", {}};
    case ReceiptOutcome::Locked:
        return OutcomeMessage{"The receipt has been completed and can no longer be changed.", {}};
    }
    return std::nullopt;
}

}  // namespace pos
