/*
 * Reads a CSV file in stages: the bytes are loaded up to a limit, decoded to text, split into
 * records and turned into a Sheet. The first record that is not blank gives the headings, and each
 * later one must have as many fields. Faults in quoting stop the reading while the text is split,
 * before any row is built. Sheet::settle comes last and trims what is empty.
 */
#include "platform/spreadsheet/csv_sheet.h"

#include "core/error.h"
#include "core/exchange_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform {

namespace {

[[noreturn]] void csvFault(const QString& path, int line, const QString& what)
{
    throw core::Error(QStringLiteral("The file %1 cannot be read: row %2 %3").arg(path).arg(line).arg(what));
}

// Splits the text into records of fields; each record keeps the line it
// starts on.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Walks the text once with two flags: quoted is set between quotes, and fieldWasQuoted stays set
// after the closing quote until the field ends. For example, a,"b ""c""" gives the fields a and b
// "c".
std::vector<CsvRecord> csvRecords(const QString& path, const QString& text)
{
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int quoteLine = 0;
    const qsizetype length = text.size();
    // Closes the open field together with its record; the record is assigned anew because it has
    // just been moved from.
    auto endRecord = [&](int nextLine) {
        record.fields << field;
        field.clear();
        fieldWasQuoted = false;
        records.push_back(std::move(record));
        record = CsvRecord{nextLine, {}};
    };
    for (qsizetype index = 0; index < length; ++index) {
        const QChar c = text[index];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Looks one character ahead: a doubled quote adds a single quote and the field
                // goes on, any other quote closes it.
                if (index + 1 < length && text[index + 1] == QLatin1Char('"')) {
                    field += c;
                    ++index;
                } else {
                    quoted = false;
                }
            } else {
                // Commas and line breaks are plain text here; counting at the line feed makes CR
                // LF one line.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || fieldWasQuoted)
                csvFault(path, line, QStringLiteral("has a quote inside a field that is not quoted."));
            quoted = true;
            fieldWasQuoted = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            record.fields << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Takes CR LF as one break, otherwise every line would be followed by a blank record.
            if (c == QLatin1Char('\r') && index + 1 < length && text[index + 1] == QLatin1Char('\n'))
                ++index;
            ++line;
            endRecord(line);
        } else {
            if (fieldWasQuoted)
                csvFault(path, line, QStringLiteral("has text after a closing quote."));
            field += c;
        }
    }
    // Reports the line where the quote opened, as the end of the text would not help to find it.
    if (quoted)
        csvFault(path, quoteLine, QStringLiteral("opens a quote that is never closed."));
    // Keeps a last record that has no line break after it. When the text ends with a break, all
    // three tests fail and no extra record appears.
    if (!field.isEmpty() || !record.fields.isEmpty() || fieldWasQuoted)
        endRecord(line + 1);
    return records;
}

bool blankRecord(const CsvRecord& record)
{
    // An empty line yields one empty field, whereas ",," yields three and must still match the
    // headings.
    return record.fields.size() == 1 && record.fields.front().isEmpty();
}

// UTF-8, or else the Windows code page that a spreadsheet's plain CSV save
// writes.
QString csvText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? core::fromWindows1252(bytes) : text;
}

// A sheet file is read whole: one larger than this is refused.
constexpr qint64 kMostCsvBytes = qint64(256) << 20;

}  // namespace

QString csvSheetName(const QString& path)
{
    // Drops just the last suffix, so prices.north.csv is the sheet "prices.north".
    return QFileInfo(path).completeBaseName();
}

Sheet readCsvSheet(const QString& path, const QString& sheetName)
{
    if (sheetName.compare(csvSheetName(path), Qt::CaseInsensitive) != 0)
        throw core::Error(QStringLiteral("The file %1 has no sheet %2.").arg(path, sheetName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    const QString tooLarge = QStringLiteral("The file %1 cannot be read: it is larger than %2 MB.").arg(path).arg(kMostCsvBytes >> 20);
    // Refuses a large file before reading it; the total is checked again below because the
    // reported size may not hold.
    if (file.size() > kMostCsvBytes)
        throw core::Error(tooLarge);
    // A piece at a time: the file may grow, or be no plain file.
    QByteArray bytes;
    // Stops at most one piece of 1 MB beyond the limit, which bounds the memory used and still
    // shows that the limit was passed.
    for (QByteArray piece; bytes.size() <= kMostCsvBytes && !(piece = file.read(qint64(1) << 20)).isEmpty();)
        bytes += piece;
    if (bytes.size() > kMostCsvBytes)
        throw core::Error(tooLarge);
    // Removed before decoding, since in the Windows-1252 fallback these bytes would become
    // characters of the first heading.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    Sheet sheet;
    sheet.file = path;
    sheet.name = csvSheetName(path);
    bool headed = false;
    int sheetRow = 0;
    for (CsvRecord& record : csvRecords(path, csvText(bytes))) {
        // Counts records, blank ones included, so a quoted field with a line break still takes up
        // one row.
        ++sheetRow;
        if (blankRecord(record))
            continue;
        if (!headed) {
            // Headings lose their outer spaces so that they can be found by name; data fields keep
            // theirs.
            for (const QString& heading : record.fields)
                sheet.headings << heading.trimmed();
            headed = true;
            continue;
        }
        if (record.fields.size() != sheet.headings.size())
            csvFault(path, sheetRow, QStringLiteral("has %1 fields where the heading row has %2.")
                                            .arg(record.fields.size())
                                            .arg(sheet.headings.size()));
        SheetRow row{sheetRow, {}};
        row.cells.reserve(static_cast<std::size_t>(record.fields.size()));
        for (const QString& field : record.fields)
            row.cells.push_back(SheetCell::text(field));
        sheet.rows.push_back(std::move(row));
    }
    // Must follow the field count check, because it shortens rows that end in empty cells.
    sheet.settle();
    return sheet;
}

}  // namespace platform
