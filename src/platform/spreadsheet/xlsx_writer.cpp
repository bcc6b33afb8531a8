/*
 * Fills a one-sheet .xlsx workbook through libxlsxwriter. The constructor sets the workbook up in
 * memory, addRow() fills it from the top, and the file is written only when workbook_close() runs,
 * in finish() or else in the destructor. The book pointer is the state they share: finish() sets
 * it to null, after which addRow() refuses and the destructor does nothing.
 */
#include "platform/spreadsheet/xlsx_writer.h"

#include "core/error.h"

#include <xlsxwriter.h>

namespace platform {

namespace {

void checkWritten(lxw_error result, const QString& path)
{
    if (result != LXW_NO_ERROR)
        throw core::Error(QStringLiteral("The spreadsheet %1 could not be written: %2")
                              .arg(path, QString::fromUtf8(lxw_strerror(result))));
}

}  // namespace

struct XlsxWriter::Workbook {
    QString path;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_row_t nextRow = 0;
};

XlsxWriter::XlsxWriter(const QString& path) : workbook_(std::make_unique<Workbook>())
{
    workbook_->path = path;
    const QByteArray file = path.toLocal8Bit();
    workbook_->book = workbook_new(file.constData());
    if (!workbook_->book)
        throw core::Error(QStringLiteral("The spreadsheet %1 could not be created.").arg(path));
    workbook_->sheet = workbook_add_worksheet(workbook_->book, nullptr);
    if (!workbook_->sheet) {
        // When a constructor throws, the destructor does not run, so the book is closed here.
        workbook_close(workbook_->book);
        throw core::Error(QStringLiteral("The spreadsheet %1 could not be created.").arg(path));
    }
}

XlsxWriter::~XlsxWriter()
{
    // The result is dropped, because a destructor must not throw.
    if (workbook_->book)
        workbook_close(workbook_->book);
}

void XlsxWriter::addRow(const std::vector<XlsxCell>& cells)
{
    if (!workbook_->book)
        throw core::Error(QStringLiteral("The spreadsheet %1 is already written.").arg(workbook_->path));
    // Counted up before any cell is written, so a row without cells still takes its place as a
    // blank line.
    const lxw_row_t row = workbook_->nextRow++;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const auto at = lxw_col_t(column);
        if (const auto* number = std::get_if<core::Decimal>(&cells[column]))
            // A spreadsheet keeps its numbers as doubles; the decimal's text
            // is what gives the nearest one.
            checkWritten(worksheet_write_number(workbook_->sheet, row, at, number->toString().toDouble(), nullptr),
                         workbook_->path);
        else if (const auto* text = std::get_if<QString>(&cells[column]))
            checkWritten(worksheet_write_string(workbook_->sheet, row, at, text->toUtf8().constData(), nullptr),
                         workbook_->path);
    }
}

void XlsxWriter::finish()
{
    // workbook_close() frees the book even when it fails, so the pointer is cleared first and the
    // destructor cannot close it again.
    checkWritten(workbook_close(std::exchange(workbook_->book, nullptr)), workbook_->path);
}

}  // namespace platform
