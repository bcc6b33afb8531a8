/*
 * Turns voucher lines into a workbook: each VoucherLine becomes one row of cells under a row of
 * column names. exportVoucherSheet reserves a fresh temporary file, hands its path to
 * writeVoucherSheet and opens the result once the writer has finished. The cell order of sheetRow
 * and the name order of sourceColumns are kept in step by hand; nothing here checks one against
 * the other.
 */
#include "tools/duplex/voucher_sheet.h"

#include "core/date_formats.h"
#include "core/error.h"
#include "platform/db/column_conversion.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "tools/duplex/voucher_copy.h"

#include <QDir>
#include <QTemporaryFile>

namespace duplex {

namespace {

using platform::XlsxCell;

XlsxCell number(std::int64_t value)
{
    return core::Decimal(value);
}

XlsxCell optionalText(const QVariant& value)
{
    return value.isNull() ? XlsxCell() : XlsxCell(value.toString());
}

// A null gives an empty cell, an integer a numeric one, and whatever db::toInteger does not take
// is kept as its text rather than dropped.
XlsxCell optionalNumber(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (const auto integer = db::toInteger(value))
        return number(*integer);
    return value.toString();
}

// The 18 cells follow sourceColumns position by position, so a column added, removed or moved here
// must change there too, or values land under the wrong heading.
std::vector<XlsxCell> sheetRow(const VoucherLine& line)
{
    return {number(line.detId),
            line.bookId,
            number(line.configId),
            number(line.docNo),
            number(line.docMonth),
            core::displayDate(line.docDate),
            optionalText(line.auditUser),
            line.auditTime.isNull() ? XlsxCell() : XlsxCell(core::displayMoment(line.auditTime.toDateTime())),
            number(line.posted),
            optionalText(line.sysDate),
            number(line.dbId),
            optionalNumber(line.locId),
            number(line.detailId),
            line.accountId,
            number(line.subAccId),
            optionalText(line.narration),
            line.amount,
            optionalText(line.chequeNo)};
}

}  // namespace

QStringList sourceColumns()
{
    return {QStringLiteral("DetID"),    QStringLiteral("BookID"),    QStringLiteral("ConfigID"),
            QStringLiteral("DocNo"),    QStringLiteral("DocMonth"),  QStringLiteral("DocDate"),
            QStringLiteral("AuditUser"), QStringLiteral("AuditTime"), QStringLiteral("Posted"),
            QStringLiteral("SysDate"),  QStringLiteral("DbID"),      QStringLiteral("LocID"),
            QStringLiteral("DetailID"), QStringLiteral("AccountID"), QStringLiteral("SubAccID"),
            QStringLiteral("Narration"), QStringLiteral("Amount"),   QStringLiteral("ChequeNo")};
}

void writeVoucherSheet(const QString& path, const std::vector<VoucherLine>& lines)
{
    platform::XlsxWriter workbook(path);
    const QStringList columns = sourceColumns();
    // The heading row is written even for no lines, which then give a sheet with row 1 alone.
    workbook.addRow(std::vector<XlsxCell>(columns.begin(), columns.end()));
    for (const VoucherLine& line : lines)
        workbook.addRow(sheetRow(line));
    workbook.finish();
}

QString exportVoucherSheet(const std::vector<VoucherLine>& lines)
{
    // A name of its own, so an export still open elsewhere is never overwritten.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("Vouchers XXXXXX.xlsx")));
    // Without this the QTemporaryFile would delete the workbook when this function returns, just
    // as it is being opened.
    file.setAutoRemove(false);
    if (!file.open())
        throw core::Error(
            QStringLiteral("No new workbook could be made in %1: %2").arg(QDir::tempPath(), file.errorString()));
    // The XXXXXX of the template is replaced when the file opens, so the real name can be read
    // only now; closing then lets the writer open the same path itself.
    const QString path = file.fileName();
    file.close();
    writeVoucherSheet(path, lines);
    platform::openWorkbook(path);
    return path;
}

}  // namespace duplex
