/*
 * Keeps the receipt's values consistent as its type, customer and lines change. Sums of the lines
 * are worked out afresh on each call, so they can't lag behind the lines. The apply methods build
 * on each other: applyInstalments uses the settings from applyType as well as the document date,
 * completed and postDated, so these must be set before it.
 */
#include "pos/receipts/receipt_document.h"

#include "pos/receipts/instalment_summary.h"

namespace pos {

core::Decimal ReceiptDocument::received() const
{
    return lines.totals().total;
}

core::Decimal ReceiptDocument::cashReceivable() const
{
    return lines.totals().cashReceivable;
}

ReceiptCharges ReceiptDocument::charges() const
{
    return {dueAmt, surcharge, serviceCharges, discount, deferred, maxAmount, settings.hireSale};
}

void ReceiptDocument::setLines(const std::vector<PaymentLine>& typed)
{
    lines.clear();
    for (const PaymentLine& line : typed)
        lines.append(line);
}

void ReceiptDocument::clearForNewReceipt()
{
    docNo = 0;
    custId = 0;
    surcharge = serviceCharges = discount = deferred = core::Decimal();
    deferredUntil.reset();
    postDated = false;
    completed = false;
    lines.clear();
    dueAmt = maxAmount = core::Decimal();
}

void ReceiptDocument::setPostDated(bool ticked)
{
    postDated = ticked;
    // Unticking does not bring the cleared amounts back.
    if (ticked)
        surcharge = discount = deferred = serviceCharges = core::Decimal();
}

void ReceiptDocument::applyType(std::optional<CollectionSettings> found)
{
    settingsLocation = custLocId;
    // A type that is not found leaves default settings, so nothing of the previous type lingers.
    settings = found.value_or(CollectionSettings{});
}

void ReceiptDocument::applyBalance(core::Decimal balance)
{
    dueAmt = core::Decimal();
    maxAmount = balance;
}

void ReceiptDocument::applyInstalments(std::vector<InstalmentRow> rows, core::Decimal balance)
{
    instalments = std::move(rows);
    const InstalmentSummary summary = summarizeInstalments(instalments, settings.rates, docDate);
    share = summary.share;
    ledger = {balance, share.principalOf(balance), share.rentOf(balance)};
    if (takesLateSurcharge()) {
        dueAmt = summary.due;
        maxAmount = summary.outstanding;
        surcharge = summary.surcharge();
    } else {
        // dueAmt is not recalculated on this path, so the maximum follows the value already held:
        // a completed receipt with 300 due gets 300.
        maxAmount = dueAmt;
    }
    // A type without plans owes what his balance says, not 0.
    if (!settings.hireSale)
        maxAmount = balance;
}

void ReceiptDocument::applyStoredOn(std::vector<InstalmentRow> rows, core::Decimal balance)
{
    // applyInstalments overwrites both for an open receipt, so they are saved first and put back
    // after; maxAmount, share and ledger keep their new values.
    const core::Decimal storedDue = dueAmt;
    const core::Decimal storedSurcharge = surcharge;
    applyInstalments(std::move(rows), balance);
    dueAmt = storedDue;
    surcharge = storedSurcharge;
}

}  // namespace pos
