/*
 * Sums a customer's instalments for a receipt date and classes single rows for display.
 * summarizeInstalments makes one pass and keeps the two surcharge rules in separate totals;
 * surcharge() compares them only afterwards. The rows must come in due date order, because the
 * first one decides whose plan splits the payment.
 */
#include "pos/receipts/instalment_summary.h"

#include "common/my_round.h"

#include <algorithm>

namespace pos {

core::Decimal InstalmentSummary::surcharge() const
{
    // The rules compete on their totals, not row by row: late rows charged 10 fixed or 4
    // percentage and 10 fixed or 18 percentage give 20 against 22, so 22 is rounded, not 10 + 18.
    return core::Decimal(common::myRound(std::max(fixedSurcharge, percentageSurcharge), 5));
}

InstalmentSummary summarizeInstalments(const std::vector<InstalmentRow>& rows, const SurchargeRates& rates,
                                       QDate receiptDate)
{
    InstalmentSummary summary;
    if (!rows.empty()) {
        const InstalmentRow& plan = rows.front();
        summary.share.split = database::InstalmentSplit(plan.billAmt - plan.advance, plan.hireAmt);
    }
    for (const InstalmentRow& row : rows) {
        if (row.docNo == rows.front().docNo)
            summary.share.paidBefore += row.recAmt;
        // Negative for an overpaid row, which then lowers the totals: 100 billed and 120 received
        // takes 20 off.
        const core::Decimal unpaid = row.unpaid();
        if (receiptDate >= row.dueDate)
            summary.due += unpaid;
        summary.outstanding += unpaid;
        const LateCharge charge = lateCharge(rates, row.insType, row.dueDate, unpaid, receiptDate);
        summary.fixedSurcharge += charge.fixed;
        summary.percentageSurcharge += charge.percentage;
    }
    return summary;
}

InstalmentState instalmentState(const InstalmentRow& row, int graceDays, QDate receiptDate)
{
    const QDate limit = graceLimit(row.dueDate, graceDays);
    // The limit day itself still counts as grace; a row turns late the day after.
    if (row.insAmt > row.recAmt && receiptDate > limit)
        return InstalmentState::Late;
    if (row.insAmt == row.recAmt)
        return InstalmentState::Paid;
    if (row.insAmt > row.recAmt && row.dueDate <= receiptDate && receiptDate <= limit)
        return InstalmentState::InGrace;
    if (row.dueDate > receiptDate)
        return InstalmentState::Future;
    return InstalmentState::Other;
}

}  // namespace pos
