/*
 * Writes the spreadsheet files the tests read, from rows of QVariants, and takes zip archives
 * apart and puts them together again. The extension of the path picks the writer, with .csv as the
 * fallback. Workbooks in .xlsx come from libxlsxwriter; the 1904 date system is added afterwards
 * by unpacking the finished file, changing one entry and zipping it again. Failures to create or
 * write a file are thrown as std::runtime_error.
 */
#include "support/sheet_files.h"

#include "platform/zip/zip_archive.h"

#include <QDate>
#include <QFile>

#include <stdexcept>

#include <xlsxwriter.h>
#include <zip.h>

namespace sheetfiles {

namespace {

// Quotes a field only when it holds a comma, a quote or a line feed. Inner quotes are doubled
// before the outer pair is added, so a"b becomes "a""b". An invalid value gives an empty field,
// which still takes its place between the commas.
QString csvField(const QVariant& value)
{
    if (!value.isValid())
        return {};
    QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

}  // namespace

QString writeXlsx(const QString& path, const std::vector<SheetSpec>& sheets, bool date1904)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        throw std::runtime_error("cannot create the test workbook");
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd-mmm-yyyy");
    for (const SheetSpec& spec : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, spec.name.toUtf8().constData());
        for (std::size_t row = 0; row < spec.rows.size(); ++row) {
            for (std::size_t column = 0; column < spec.rows[row].size(); ++column) {
                const QVariant& value = spec.rows[row][column];
                const auto r = static_cast<lxw_row_t>(row);
                const auto c = static_cast<lxw_col_t>(column);
                // Cells are placed by their index, so a skipped one leaves a gap and does not
                // shift its neighbours.
                if (!value.isValid())
                    continue;
                // The library's date call counts in the 1900 system, so with date1904 the day
                // number is worked out here: 2 January 1904 is written as 1. The date format is
                // what makes the number show as a date.
                if (value.typeId() == QMetaType::QDate && date1904) {
                    worksheet_write_number(sheet, r, c, static_cast<double>(QDate(1904, 1, 1).daysTo(value.toDate())), dateFormat);
                } else if (value.typeId() == QMetaType::QDate) {
                    const QDate date = value.toDate();
                    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, r, c, &when, dateFormat);
                } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double ||
                           value.typeId() == QMetaType::LongLong) {
                    worksheet_write_number(sheet, r, c, value.toDouble(), nullptr);
                } else {
                    worksheet_write_string(sheet, r, c, value.toString().toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // The file is written only at this point, so it has to be closed before its entries can be
    // read back below.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write the test workbook");
    if (date1904) {
        auto entries = zipEntries(path);
        for (auto& [name, content] : entries) {
            // The trailing space in the pattern keeps the tag's other attributes in place behind
            // the new one. The remaining entries go back unchanged.
            if (name == QLatin1String("xl/workbook.xml"))
                content.replace("<workbookPr ", "<workbookPr date1904=\"1\" ");
        }
        writeZip(path, entries);
    }
    return path;
}

QString writeCsv(const QString& path, const std::vector<Row>& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the test csv");
    for (const Row& row : rows) {
        QStringList fields;
        for (const QVariant& value : row)
            fields << csvField(value);
        // Each row ends in CR LF, the last one too. The file is not opened in text mode, so the
        // line end is written as it stands on every platform.
        file.write(fields.join(QLatin1Char(',')).toUtf8() + "\r\n");
    }
    return path;
}

QString writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int code = 0;
    // Truncation drops what the path held before, which lets writeXlsx rewrite its own workbook
    // here.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create the test zip");
    // libzip is given only a pointer to each buffer (the final 0 tells it not to free the data)
    // and reads it in zip_close, so the contents have to be held until then.
    std::vector<QByteArray> kept;
    kept.reserve(entries.size());
    for (const auto& [name, content] : entries) {
        kept.push_back(content);
        zip_source_t* source = zip_source_buffer(archive, kept.back().constData(), static_cast<zip_uint64_t>(kept.back().size()), 0);
        // A name that comes twice replaces the earlier entry, so the last content wins.
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) < 0)
        throw std::runtime_error("cannot write the test zip");
    return path;
}

std::vector<std::pair<QString, QByteArray>> zipEntries(const QString& path)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("cannot open the test zip");
    std::vector<std::pair<QString, QByteArray>> entries;
    // libzip serves only to list the names in archive order; the contents are read through the
    // platform's own reader.
    const platform::ZipReader reader(path);
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        const QString name = QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(index), 0));
        entries.emplace_back(name, reader.read(name));
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return entries;
}

QString writeSheetFile(const QString& path, const std::vector<SheetSpec>& sheets, const QString& csvSheet)
{
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return writeXlsx(path, sheets);
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return writeXls(path, sheets);
    // Whatever is not .xlsx or .xls is written as .csv, from the first sheet with the wanted name;
    // without one, no file is made.
    for (const SheetSpec& sheet : sheets) {
        if (sheet.name == csvSheet)
            return writeCsv(path, sheet.rows);
    }
    throw std::runtime_error("no sheet " + csvSheet.toStdString() + " to write as .csv");
}

}  // namespace sheetfiles
