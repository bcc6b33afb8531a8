#include "platform/spreadsheet/xls_workbook.h"

#include "core/error.h"

#include <QFile>

#include <algorithm>

#include <freexl.h>

namespace platform {

namespace {

[[noreturn]] void xlsFault(const QString& path, const QString& what, int code)
{
    throw core::Error(QStringLiteral("The file %1 cannot be read: %2 (code %3).").arg(path, what).arg(code));
}

SheetCell xlsCell(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell::number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell::text(QString::fromUtf8(value.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return SheetCell::date(QDate::fromString(QString::fromLatin1(value.value.text_value).left(10), Qt::ISODate));
    case FREEXL_CELL_TIME:
        return SheetCell::text(QString::fromLatin1(value.value.text_value));
    default:
        return {};
    }
}

}  // namespace

XlsWorkbook::XlsWorkbook(const QString& path) : path_(path)
{
    if (!QFile::exists(path))
        throw core::Error(QStringLiteral("The file %1 cannot be read: it does not exist.").arg(path));
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle_);
    if (opened != FREEXL_OK) {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
        xlsFault(path, QStringLiteral("it is no .xls workbook or it is damaged"), opened);
    }
    unsigned int count = 0;
    const int counted = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
    if (counted != FREEXL_OK) {
        freexl_close(handle_);
        xlsFault(path, QStringLiteral("its sheets cannot be listed"), counted);
    }
    for (unsigned int index = 0; index < count; ++index) {
        const char* name = nullptr;
        const int named = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(index), &name);
        if (named != FREEXL_OK || !name) {
            freexl_close(handle_);
            xlsFault(path, QStringLiteral("the name of sheet %1 cannot be read").arg(index + 1), named);
        }
        names_ << QString::fromUtf8(name);
    }
}

XlsWorkbook::~XlsWorkbook()
{
    freexl_close(handle_);
}

Sheet XlsWorkbook::read(const QString& sheetName)
{
    const qsizetype index = [&] {
        for (qsizetype at = 0; at < names_.size(); ++at) {
            if (names_[at].compare(sheetName, Qt::CaseInsensitive) == 0)
                return at;
        }
        return qsizetype(-1);
    }();
    if (index < 0)
        throw core::Error(QStringLiteral("The file %1 has no sheet %2.").arg(path_, sheetName));
    Sheet sheet;
    sheet.file = path_;
    sheet.name = names_[index];
    const int selected = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
    unsigned int rows = 0;
    unsigned short columns = 0;
    const int measured = selected == FREEXL_OK ? freexl_worksheet_dimensions(handle_, &rows, &columns) : selected;
    if (measured != FREEXL_OK)
        xlsFault(path_, QStringLiteral("the sheet %1 cannot be opened").arg(sheet.name), measured);
    bool headed = false;
    for (unsigned int rowIndex = 0; rowIndex < rows; ++rowIndex) {
        SheetRow row{static_cast<int>(rowIndex) + 1, {}};
        row.cells.reserve(columns);
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            const int got = freexl_get_cell_value(handle_, rowIndex, column, &value);
            if (got != FREEXL_OK)
                xlsFault(path_, QStringLiteral("sheet %1, row %2, column %3 is damaged").arg(sheet.name).arg(rowIndex + 1).arg(column + 1), got);
            row.cells.push_back(xlsCell(value));
        }
        if (!headed) {
            for (const SheetCell& cell : row.cells)
                sheet.headings << cell.shown().trimmed();
            headed = !std::all_of(row.cells.begin(), row.cells.end(), [](const SheetCell& cell) { return cell.isEmpty(); });
            if (!headed)
                sheet.headings.clear();
        } else {
            sheet.rows.push_back(std::move(row));
        }
    }
    sheet.settle();
    return sheet;
}

}  // namespace platform
