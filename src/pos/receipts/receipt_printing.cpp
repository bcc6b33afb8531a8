#include "pos/receipts/receipt_printing.h"

#include "database/deposit_detail.h"
#include "platform/db/query.h"

#include <QStringList>

namespace pos {

namespace {

// A parameter set again keeps its place, as the wrapper keeps it.
void setReceiptParam(common::VReport::Entries& entries, const QString& name, const QVariant& value)
{
    for (auto& [existing, stored] : entries)
        if (existing == name) {
            stored = value;
            return;
        }
    entries.emplace_back(name, value);
}

QString invoiceFile(const QString& typeId)
{
    if (typeId == QLatin1String("HIRE"))
        return QStringLiteral("PSINV2.RPT");
    if (typeId == QLatin1String("WSCR"))
        return QStringLiteral("PSINV.RPT");
    return QStringLiteral("PSINV1.RPT");
}

QVariant moneyParam(core::Decimal amount)
{
    return amount.toString();
}

// The receipt's customer's plans and sale lines, found through the receipt.
struct CustomerPurchases {
    core::Decimal billAmt;
    core::Decimal advance;
    QStringList items;
    QStringList quantities;
};

CustomerPurchases readCustomerPurchases(db::Connection& connection, const StoredReceipt& receipt)
{
    const std::vector<db::Value> key{static_cast<long long>(receipt.locId), static_cast<long long>(receipt.recId)};
    CustomerPurchases purchases;
    db::Query plans(connection, "SELECT h.BillAmt, h.HireAmt, h.Advance"
                                " FROM PSPYRECH r JOIN PSINSTLH h ON h.LocID = r.CustLocID AND h.TypeID = r.TypeID"
                                " AND h.CustID = r.CustID WHERE r.LocID = ? AND r.RecID = ?");
    plans.exec(key);
    while (plans.next()) {
        purchases.billAmt += plans.decimal("BillAmt") + plans.decimal("HireAmt");
        purchases.advance += plans.decimal("Advance");
    }
    db::Query lines(connection, "SELECT i.Descp, d.Qty FROM PSPYRECH r"
                                " JOIN PSSALEH s ON s.LocID = r.CustLocID AND s.TypeID = r.TypeID AND s.CustID = r.CustID"
                                " JOIN PSSALED d ON d.LocID = s.LocID AND d.DocNo = s.DocNo"
                                " JOIN ICITEM i ON i.ItemID = d.ItemID"
                                " WHERE r.LocID = ? AND r.RecID = ? ORDER BY s.DocNo, d.DetID");
    lines.exec(key);
    while (lines.next()) {
        purchases.items << lines.text("Descp");
        purchases.quantities << lines.decimal("Qty").toPlainString();
    }
    return purchases;
}

}  // namespace

std::vector<ReceiptReport> completionReports(db::Connection& connection, const StoredReceipt& receipt,
                                             const ReceiptPrintSettings& settings)
{
    std::vector<ReceiptReport> reports;
    if (receipt.docNo != 0) {
        const auto docNo = static_cast<long long>(receipt.docNo);
        const auto locId = static_cast<long long>(receipt.locId);
        reports.push_back({invoiceFile(receipt.typeId), QStringLiteral("Sales Invoice"),
                           {{"ADDRESS1", settings.address1},
                            {"ADDRESS2", settings.address2},
                            {"SREG", settings.salesTaxRegistrationNo},
                            {"FROMDOC", docNo},
                            {"TODOC", docNo},
                            {"FROMLOC", locId},
                            {"TOLOC", locId}},
                           settings.invoiceCopies,
                           true});
        if (receipt.hireSale)
            return reports;
    }
    if (receipt.typeId.trimmed().toUpper() != QLatin1String("HIRE"))
        return reports;

    const core::Decimal balance =
        database::sp_GetDepositDetail(connection, receipt.locId, receipt.recId).value_or(core::Decimal());
    const CustomerPurchases purchases = readCustomerPurchases(connection, receipt);
    ReceiptReport slip{receipt.typeId == QLatin1String("HIRE") ? QStringLiteral("PSPySlipN.rpt")
                                                                : QStringLiteral("PSPySlip.rpt"),
                       QStringLiteral("Payment Receipt Slip"),
                       {{"CURBAL", moneyParam(balance)},
                        {"LOCID", static_cast<long long>(receipt.locId)},
                        {"RECID", static_cast<long long>(receipt.recId)},
                        {"BILLAMT", moneyParam(purchases.billAmt)},
                        {"ADVANCE", moneyParam(purchases.advance)},
                        {"ITEM", purchases.items.join("\r\n")},
                        {"QTY", purchases.quantities.join("\r\n")}},
                       settings.slipCopies,
                       false};
    reports.push_back(slip);
    if (!receipt.surcharge.isZero() || !receipt.serviceCharges.isZero()) {
        ReceiptReport second = slip;
        second.file = QStringLiteral("PSPySlipO.rpt");
        setReceiptParam(second.parameters, "CURBAL", moneyParam(balance));
        setReceiptParam(second.parameters, "LOCID", static_cast<long long>(receipt.locId));
        setReceiptParam(second.parameters, "RECID", static_cast<long long>(receipt.recId));
        reports.push_back(second);
    }
    return reports;
}

void printReceiptReports(db::Connection& connection, const std::vector<ReceiptReport>& reports)
{
    for (const ReceiptReport& report : reports) {
        common::VReport wrapper;
        wrapper.setConnection(connection);
        wrapper.setReportSource(report.file);
        wrapper.setReportTitle(report.title);
        for (const auto& [name, value] : report.parameters)
            wrapper.setParam(name, value);
        wrapper.setNumberOfCopies(std::int16_t(report.copies));
        wrapper.printOut(report.promptUser);
    }
}

}  // namespace pos
