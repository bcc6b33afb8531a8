/*
 * Gathers what a payment slip prints beside the receipt and hands it over as named report
 * parameters. readPaymentSlipValues reads the balance first, which also tells whether the receipt
 * exists, then the plan totals, then the sale lines. Both later queries start from the receipt row
 * and follow its customer location, type and customer, so they cover all his plans and sales and
 * not just the one this receipt pays.
 */
#include "pos/receipts/payment_slip_values.h"

#include "database/deposit_detail.h"
#include "platform/db/query.h"

namespace pos {

common::VReport::Entries PaymentSlipValues::parameters() const
{
    // Items and quantities are two blocks of text joined by the same line break, so line n of one
    // belongs to line n of the other.
    return {{"CURBAL", QVariant::fromValue(balance)},
            {"LOCID", static_cast<long long>(locId)},
            {"RECID", static_cast<long long>(recId)},
            {"BILLAMT", QVariant::fromValue(billAmt)},
            {"ADVANCE", QVariant::fromValue(advance)},
            {"ITEM", items.join("\r\n")},
            {"QTY", quantities.join("\r\n")}};
}

std::optional<PaymentSlipValues> readPaymentSlipValues(db::Connection& connection, std::int64_t locId,
                                                       std::int64_t recId)
{
    const std::optional<core::Decimal> balance = database::sp_GetDepositDetail(connection, locId, recId);
    if (!balance)
        return std::nullopt;
    PaymentSlipValues values{locId, recId, *balance, {}, {}, {}, {}};
    // Both queries take the location first and the receipt number second, so one key serves them.
    const std::vector<db::Value> key{static_cast<long long>(locId), static_cast<long long>(recId)};
    db::Query plans(connection, "SELECT h.BillAmt, h.HireAmt, h.Advance"
                                " FROM PSPYRECH r JOIN PSINSTLH h ON h.LocID = r.CustLocID AND h.TypeID = r.TypeID"
                                " AND h.CustID = r.CustID WHERE r.LocID = ? AND r.RecID = ?");
    plans.exec(key);
    while (plans.next()) {
        // A customer may have several plans: 1000 + 100 and 500 + 50 add up to 1650. Without a
        // plan both totals stay 0.
        values.billAmt += plans.decimal("BillAmt") + plans.decimal("HireAmt");
        values.advance += plans.decimal("Advance");
    }
    db::Query lines(connection, "SELECT i.Descp, d.Qty FROM PSPYRECH r"
                                " JOIN PSSALEH s ON s.LocID = r.CustLocID AND s.TypeID = r.TypeID AND s.CustID = r.CustID"
                                " JOIN PSSALED d ON d.LocID = s.LocID AND d.DocNo = s.DocNo"
                                " JOIN ICITEM i ON i.ItemID = d.ItemID"
                                " WHERE r.LocID = ? AND r.RecID = ? ORDER BY s.DocNo, d.DetID");
    lines.exec(key);
    // Both lists grow together, one entry for each row, which keeps them the same length.
    while (lines.next()) {
        values.items << lines.text("Descp");
        values.quantities << lines.decimal("Qty").toPlainString();
    }
    return values;
}

}  // namespace pos
