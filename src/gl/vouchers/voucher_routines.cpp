/*
 * Looks up a book's normal entry and an account's balance, and turns a voucher into a report
 * request that is previewed or printed. printVoucher fills an UnpostedVoucher, has
 * voucherPrintRequest build the request from it and hands that to the VoucherPrinter its caller
 * chose, with reportPrinter() as the real one. PrintDestination is read anew for each print, while
 * PrintOnSave is left for the caller to ask about through printsOnSave.
 */
#include "gl/vouchers/voucher_routines.h"

#include "common/report_wrapper/read_config_value.h"
#include "common/report_wrapper/vreport.h"
#include "core/leading_number.h"
#include "gl/posting/voucher_print.h"
#include "platform/db/query.h"

namespace gl {

namespace {

class ReportPrinter : public VoucherPrinter {
public:
    void print(db::Connection& connection, const common::ReportRequest& request, bool toPrinter) override
    {
        common::VReport report;
        report.setConnection(connection);
        report.setReportSource(request.source);
        report.setReportTitle(request.title);
        for (const auto& [name, value] : request.parameters)
            report.setParam(name, value);
        if (toPrinter)
            report.printOut(true);
        else
            report.preview();
    }
};

}  // namespace

std::int16_t getNormalEntry(const QString& bookId, db::Connection& connection) noexcept
{
    if (bookId == QStringLiteral("JV"))
        return kJournalBook;
    // The function is noexcept, so a database error that got past this catch would end the
    // program.
    try {
        const QVariant entry = db::scalar(connection, "SELECT NormalEntry FROM GLBOOKS WHERE BookID = ?", {bookId});
        return entry.isNull() ? 0 : static_cast<std::int16_t>(entry.toInt());
    } catch (const std::exception&) {
        return 0;
    }
}

core::Decimal getAccountBalance(const QString& accountId, std::int32_t subAccId, db::Connection& connection)
{
    db::Query query(connection,
                    "SELECT COALESCE(SUM(Amount), 0) AS Balance FROM GLTRD WHERE AccountID = ? AND SubAccID = ?");
    // An aggregate without GROUP BY gives one row even when no line matches, and COALESCE turns
    // its NULL sum into 0.
    query.exec({accountId, subAccId});
    return query.next() ? query.decimal("Balance").round(2) : core::Decimal();
}

VoucherPrinter& reportPrinter()
{
    static ReportPrinter printer;
    return printer;
}

void printVoucher(VoucherPrinter& printer, db::Connection& connection, const QString& title, const QString& bookId,
                  std::int32_t configId, std::int64_t docNo, const QString& companyName, const QDate& date,
                  const std::array<QString, 6>& signs)
{
    UnpostedVoucher voucher;
    voucher.bookId = bookId;
    voucher.configId = configId;
    voucher.docNo = docNo;
    voucher.docDate = date;
    common::ReportRequest request = voucherPrintRequest(voucher, companyName, signs);
    // Replaces the title voucherPrintRequest set, so it has to follow that call.
    request.title = title;
    printer.print(connection, request, core::leadingNumber(common::readConfigValue("PrintDestination")) != 0);
}

bool printsOnSave()
{
    // fromUnits(kScale) is exactly 1: "1" asks for the print and "2" does not, whereas
    // PrintDestination takes a 2 as the printer.
    return core::Decimal::leading(common::readConfigValue("PrintOnSave")) == core::Decimal::fromUnits(core::Decimal::kScale);
}

}  // namespace gl
