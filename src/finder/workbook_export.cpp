#include "finder/workbook_export.h"

#include "core/error.h"
#include "finder/finder_model.h"
#include "platform/db/column_conversion.h"

#include <xlsxwriter.h>

#include <memory>

namespace finder {

namespace {

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

void check(lxw_error result, const QString& path)
{
    if (result != LXW_NO_ERROR)
        throw core::Error(QStringLiteral("The spreadsheet %1 could not be written: %2")
                              .arg(path, QString::fromUtf8(lxw_strerror(result))));
}

}  // namespace

void writeWorkbook(const QString& path, FinderModel& model)
{
    model.fetchAll();
    const QByteArray file = path.toLocal8Bit();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(file.constData()));
    if (!workbook)
        throw core::Error(QStringLiteral("The spreadsheet %1 could not be created.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    const int columns = model.columnCount();
    for (int column = 0; column < columns; ++column)
        check(worksheet_write_string(sheet, 0, lxw_col_t(column), model.fieldNames()[column].toUtf8().constData(),
                                     nullptr),
              path);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = model.value(row, column);
            if (value.isNull())
                continue;
            const lxw_row_t sheetRow = lxw_row_t(row + 1);
            // A spreadsheet keeps its numbers as doubles; the text form of
            // the decimal is what it reads best from.
            if (model.kind(column) == ColumnKind::Number) {
                if (const auto decimal = db::toDecimal(value)) {
                    check(worksheet_write_number(sheet, sheetRow, lxw_col_t(column),
                                                 decimal->toString().toDouble(), nullptr),
                          path);
                    continue;
                }
            }
            check(worksheet_write_string(sheet, sheetRow, lxw_col_t(column),
                                         model.text(row, column).toUtf8().constData(), nullptr),
                  path);
        }
    }
    const lxw_error closed = workbook_close(workbook.release());
    check(closed, path);
}

}  // namespace finder
