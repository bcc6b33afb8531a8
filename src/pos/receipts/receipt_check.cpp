/*
 * Decides whether a receipt may be saved or completed. receiptEntryRefusal and refundRefusal only
 * return a refusal and show nothing, so code without a screen can use them too. checkReceipt and
 * checkCompletion run on the screen, stop at the first failure and show its message themselves.
 */
#include "pos/receipts/receipt_check.h"

#include "platform/prompts/prompts.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_totals.h"

namespace pos {

namespace {

ReceiptCheck refuseReceipt(const QString& message, const QString& title, ReceiptField focus = ReceiptField::None)
{
    platform::Prompts::message(message, title, platform::MessageIcon::Exclamation);
    return {false, focus};
}

}  // namespace

std::optional<ReceiptEntryRefusal> receiptEntryRefusal(const ReceiptDocument& receipt)
{
    if (receipt.custLocId == 0)
        return ReceiptEntryRefusal{"Customer Location must be selected.", ReceiptField::CustomerLocation};
    if (receipt.typeId.trimmed().isEmpty())
        return ReceiptEntryRefusal{"No transaction type has selected.", ReceiptField::TransactionType};
    if (receipt.custId == 0)
        return ReceiptEntryRefusal{"Customer ID must be entered.", ReceiptField::Customer};
    // This tests the sum of the lines, so lines of 50 and -50 count as empty as well.
    if (receipt.received().isZero())
        return ReceiptEntryRefusal{"Empty voucher can not be saved."};
    return std::nullopt;
}

std::optional<ReceiptEntryRefusal> refundRefusal(const ReceiptDocument& receipt, bool allowRefund)
{
    if (receipt.received().isNegative() && !allowRefund)
        return ReceiptEntryRefusal{"You dont have rights to refund payment."};
    return std::nullopt;
}

ReceiptCheck checkReceipt(const ReceiptDocument& receipt, const ReceiptTotals& totals, bool hireSale,
                          bool allowRefund, const QString& title)
{
    using platform::MessageAnswer;
    // Without a location the check fails silently, with no message and no focus to move.
    if (receipt.locId == 0)
        return {};
    if (const auto refusal = receiptEntryRefusal(receipt))
        return refuseReceipt(refusal->message, title, refusal->focus);
    const core::Decimal received = receipt.received();
    // Only hire sales have a minimum. A negative amount is below any minimum of 0 or more, so it
    // is refused here before the refund right is looked at.
    if (hireSale && received < totals.toBeReceived)
        return refuseReceipt("Received amount is less than minimum amount to be received.", title);
    // An amount equal to the maximum passes without a question: with a maximum of 500, 500 goes
    // through and 600 asks. Any answer but Yes stops the save without a further message.
    if (received > totals.maximum
        && platform::Prompts::message("Received amount is greater than maximum amount to be received.\n\n"
                                      "Are you sure you want to receive prepayment?",
                                      title, platform::MessageIcon::Exclamation, platform::MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return {};
    if (const auto refusal = refundRefusal(receipt, allowRefund))
        return refuseReceipt(refusal->message, title);
    return {true, ReceiptField::None};
}

bool checkCompletion(bool completedChosen, core::Decimal cashReceivable, core::Decimal cashReceived,
                     const QString& title)
{
    if (!completedChosen) {
        platform::Prompts::message("Document can't be saved while [Status] is Open.", title,
                                   platform::MessageIcon::Exclamation);
        return false;
    }
    // Cash equal to or above the receivable passes; only a shortfall is refused.
    if (cashReceived < cashReceivable) {
        platform::Prompts::message("You are receiving less cash than cash receivable.", title,
                                   platform::MessageIcon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace pos
