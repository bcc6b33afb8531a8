/*
 * Decides which reports a completed receipt prints, then prints them. completionReports builds the
 * list in printing order, reading the database only for the payment slip and printing nothing
 * itself. printReceiptReports walks such a list, so a read that throws while the list is built has
 * sent no report out.
 */
#include "pos/receipts/receipt_printing.h"

#include "core/error.h"
#include "pos/receipts/payment_slip_values.h"

namespace pos {

namespace {

QString invoiceFile(const QString& typeId)
{
    if (typeId == QLatin1String("HIRE"))
        return QStringLiteral("PSINV2.RPT");
    if (typeId == QLatin1String("WSCR"))
        return QStringLiteral("PSINV.RPT");
    return QStringLiteral("PSINV1.RPT");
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
        // The hire flag counts only beside a sale: with docNo 0 it is not looked at, and a "HIRE"
        // receipt goes on to its slip.
        if (receipt.hireSale)
            return reports;
    }
    if (receipt.typeId.trimmed().toUpper() != QLatin1String("HIRE"))
        return reports;

    const std::optional<PaymentSlipValues> values = readPaymentSlipValues(connection, receipt.locId, receipt.recId);
    if (!values)
        throw core::Error(QStringLiteral("Receipt number not found."));
    // The test above ignores case and outer blanks, this one does not: "HIRE" gets PSPySlipN.rpt,
    // while "hire " passes the test above but gets PSPySlip.rpt.
    ReceiptReport slip{receipt.typeId == QLatin1String("HIRE") ? QStringLiteral("PSPySlipN.rpt")
                                                                : QStringLiteral("PSPySlip.rpt"),
                       QStringLiteral("Payment Receipt Slip"), values->parameters(), settings.slipCopies, false};
    reports.push_back(slip);
    if (!receipt.surcharge.isZero() || !receipt.serviceCharges.isZero()) {
        // A copy of the first slip, so both carry the same title, parameters and number of copies
        // and differ only in the report file.
        ReceiptReport second = slip;
        second.file = QStringLiteral("PSPySlipO.rpt");
        reports.push_back(second);
    }
    return reports;
}

void printReceiptReports(db::Connection& connection, const std::vector<ReceiptReport>& reports)
{
    for (const ReceiptReport& report : reports) {
        // A new wrapper for each report, so no parameter of one is carried into the next.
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
