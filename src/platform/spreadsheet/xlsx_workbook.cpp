/*
 * Reads .xlsx workbooks, zip archives of XML parts, by streaming the parts through
 * QXmlStreamReader. The constructor lists the sheets with the part that holds each one and notes
 * the date system. read() loads the shared strings and the cell styles before it walks the sheet,
 * because a cell holds only indexes into those lists. Each cell's start tag becomes a CellTag, its
 * value is converted by type and placed in the current row, and the row's end tag closes that row.
 */
#include "platform/spreadsheet/xlsx_workbook.h"

#include "core/error.h"

#include <QHash>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// The grid of the .xlsx format, columns A to XFD. Both limits also keep the sums in cellReference
// far from overflowing an int.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

[[noreturn]] void xlsxFault(const QString& path, const QString& what)
{
    throw core::Error(QStringLiteral("The file %1 cannot be read: %2").arg(path, what));
}

// The stream reader reports atEnd() after an error just as at the end of the document. Each loop
// over a part therefore needs this call after it, or a part cut short would pass as a complete
// one.
void checkXml(const QString& path, const QString& part, const QXmlStreamReader& xml)
{
    if (xml.hasError())
        xlsxFault(path, QStringLiteral("the part %1 is damaged at line %2 (%3).")
                            .arg(part)
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
}

bool isElement(const QXmlStreamReader& xml, QLatin1String name)
{
    return xml.isStartElement() && xml.name() == name;
}

// Number formats 14 to 22 and 45 to 47 are the built-in dates and times.
bool builtInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// A format code shows a date when it has a day, month or year outside
// quoted text, escapes and bracketed parts such as colours.
bool dateFormatCode(const QString& code)
{
    // With these two states [Red]0.00 and 0" days" count as plain numbers although both hold a d,
    // while d/m/yy is a date at its first letter.
    bool quoted = false;
    int bracket = 0;
    for (qsizetype index = 0; index < code.size(); ++index) {
        const QChar c = code[index];
        // Each of these three takes the next character with it: an escaped character, a space of
        // that character's width or a fill. The d in \d is thus no day.
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++index;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('[')) {
            ++bracket;
        } else if (!quoted && c == QLatin1Char(']')) {
            // Held at 0 for a stray closing bracket: below 0 the test for bracket == 0 would fail
            // and date letters after it would be missed.
            bracket = std::max(0, bracket - 1);
        } else if (!quoted && bracket == 0) {
            const QChar lower = c.toLower();
            if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y'))
                return true;
        }
    }
    return false;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// QString::toInt's reading of a cell's whole number. A few ASCII digits,
// nearly every one, are read here: Qt's general path costs many times more.
int wholeNumber(QStringView text, bool* ok = nullptr)
{
    // Nine digits give 999999999 at most, which fits an int, so the loop needs no overflow check.
    // Longer or empty text goes to Qt, which reports failure through ok and returns 0.
    if (text.isEmpty() || text.size() > 9)
        return text.toInt(ok);
    int value = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return text.toInt(ok);
        value = value * 10 + (c.unicode() - '0');
    }
    if (ok)
        *ok = true;
    return value;
}

// QString::toDouble's reading of a stored number. Plain decimals (a minus,
// digits, a point and digits, an exponent) are read by std::from_chars,
// rounded as exactly and many times faster; any other text by Qt.
double storedNumber(const QString& text, bool& ok)
{
    char ascii[64];
    const qsizetype size = text.size();
    if (size > qsizetype(sizeof ascii))
        return text.toDouble(&ok);
    qsizetype at = 0;
    // Steps over a run of digits and tells whether there was one. Each place that needs digits
    // asks for it, so "5.", ".5" and "1e" are not plain and go to Qt.
    auto digits = [&] {
        const qsizetype from = at;
        while (at < size && isAsciiDigit(text[at]))
            ++at;
        return at > from;
    };
    if (at < size && text[at] == QLatin1Char('-'))
        ++at;
    bool plain = digits();
    if (plain && at < size && text[at] == QLatin1Char('.')) {
        ++at;
        plain = digits();
    }
    if (plain && at < size && (text[at] == QLatin1Char('E') || text[at] == QLatin1Char('e'))) {
        ++at;
        if (at < size && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
            ++at;
        plain = digits();
    }
    // Text left over after the number, such as the space in "12 ", also means Qt's reading.
    if (!plain || at != size)
        return text.toDouble(&ok);
    // The scan has let only ASCII characters through, so narrowing them to char loses nothing.
    for (qsizetype index = 0; index < size; ++index)
        ascii[index] = static_cast<char>(text[index].unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + size, value);
    // A plain number can still lie outside the range of a double, as 1e999 does; from_chars then
    // reports an error and Qt's reading sets ok.
    if (error != std::errc() || end != ascii + size)
        return text.toDouble(&ok);
    ok = true;
    return value;
}

// "BC12" → column 54 (0-based) and row 12; false when malformed.
bool cellReference(QStringView reference, int& column, int& row)
{
    column = 0;
    row = 0;
    qsizetype index = 0;
    // ASCII letters and digits, nearly every one, are read without Qt's
    // character tables.
    while (index < reference.size() && reference[index].isLetter()) {
        const char16_t code = reference[index].unicode();
        // Clearing bit 0x20 turns a small ASCII letter into its capital, so bc12 reads like BC12.
        // Other signs are not letters and never get here.
        const int letter = (code < 0x80 ? code & ~0x20 : reference[index].toUpper().unicode()) - 'A';
        if (letter < 0 || letter > 25)
            return false;
        // Base 26 with A as 1: for BC, 0 * 26 + 2 = 2, then 2 * 26 + 3 = 55, and the step down at
        // the end makes it the 0-based 54. The limit is tested after each letter, so a long run of
        // letters stops before it can overflow.
        column = column * 26 + letter + 1;
        if (column > kMaxColumns)
            return false;
        ++index;
    }
    // Refuses digits without letters and letters without digits.
    if (index == 0 || index == reference.size())
        return false;
    for (; index < reference.size(); ++index) {
        if (!reference[index].isDigit())
            return false;
        const char16_t code = reference[index].unicode();
        row = row * 10 + (code < 0x80 ? code - '0' : reference[index].digitValue());
        if (row > kMaxRows)
            return false;
    }
    --column;
    // Rows count from 1, so A0 is malformed.
    return row > 0;
}

// The sheets' date serials: days since 30-Dec-1899, or since 1-Jan-1904 in
// a workbook of the 1904 date system. Serials beyond the sheets' years give
// no date.
QDate serialDate(double serial, bool date1904)
{
    constexpr double kMostDays = 2958466;  // 31-Dec-9999
    // Written as a negated range so that NaN, for which both comparisons are false, gives no date
    // as well.
    if (!(serial >= 0 && serial < kMostDays))
        return {};
    // The fraction is the time of day and is dropped: 45000.75 in the 1899 system gives
    // 15-Mar-2023.
    return (date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(static_cast<qint64>(std::floor(serial)));
}

bool xmlTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

// A stored number already in the form a sheet shows: ASCII digits with at
// most one point, no exponent, no leading or trailing zeros to drop, and at
// most 15 significant digits. Most cells are, and need no parsing; the
// others are parsed and formatted anew.
bool plainShortNumber(const QString& text)
{
    qsizetype digits = 0;
    qsizetype point = -1;
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype index = start; index < text.size(); ++index) {
        const QChar c = text[index];
        if (c == QLatin1Char('.')) {
            if (point >= 0)
                return false;
            point = index;
        } else if (isAsciiDigit(c)) {
            ++digits;
        } else {
            return false;
        }
    }
    // All digits count here, zeros before the first significant one included. 0.00012345678901234
    // has 18 and takes the slower path, though only 14 of them are significant.
    if (digits == 0 || digits > 15 || text.endsWith(QLatin1Char('.')))
        return false;
    // 1.50 has to become 1.5, so it is formatted anew; 150 has no point and keeps its zero.
    if (point >= 0 && text.endsWith(QLatin1Char('0')))
        return false;
    // 007 has zeros to drop, while 0 and 0.5 are fine as they stand. The start index makes the
    // same rule hold after a minus.
    const bool leadingZero = text.size() > start + 1 && text[start] == QLatin1Char('0') && text[start + 1] != QLatin1Char('.');
    return !leadingZero && text != QLatin1String("-0");
}

// A cell's t attribute; anything unknown is read as a number.
enum class CellType { Number, Shared, Inline, String, Boolean, Error, Date };

CellType cellType(QStringView type)
{
    if (type == u"s")
        return CellType::Shared;
    if (type == u"inlineStr")
        return CellType::Inline;
    if (type == u"str")
        return CellType::String;
    if (type == u"b")
        return CellType::Boolean;
    if (type == u"e")
        return CellType::Error;
    if (type == u"d")
        return CellType::Date;
    return CellType::Number;
}

// What a cell's start tag says. The reference is copied out: holding the
// reader's attributes would make it copy its buffers at the next element.
struct CellTag {
    // Sixteen characters are held without a heap allocation, enough for the longest reference in
    // the grid, XFD1048576.
    QVarLengthArray<char16_t, 16> reference;
    CellType type = CellType::Number;
    // A place in dateStyles_, not a number format id.
    int style = 0;
};

// An attribute that is absent leaves its default: no reference, a number, style 0. One pass over
// the attributes replaces a search for each name.
CellTag cellTag(const QXmlStreamAttributes& attributes)
{
    CellTag tag;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        if (name == u"r")
            tag.reference.append(attribute.value().utf16(), attribute.value().size());
        else if (name == u"t")
            tag.type = cellType(attribute.value());
        else if (name == u"s")
            tag.style = wholeNumber(attribute.value());
    }
    return tag;
}

// A target is either absolute within the archive or relative to the folder of the workbook part.
// /xl/worksheets/sheet1.xml and worksheets/sheet1.xml both give xl/worksheets/sheet1.xml, as
// archive names have no leading slash.
QString partBeside(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : path_(path), zip_(path)
{
    readSheetList();
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const SheetPart& sheet : sheets_)
        names << sheet.name;
    return names;
}

void XlsxWorkbook::readSheetList()
{
    const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    // Targets by relationship id. They are read first because workbook.xml names a sheet's part
    // only through such an id.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(zip_.read(relsPart));
        while (!xml.atEnd()) {
            xml.readNext();
            if (isElement(xml, QLatin1String("Relationship")))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               xml.attributes().value(QLatin1String("Target")).toString());
        }
        checkXml(path_, relsPart, xml);
    }
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader xml(zip_.read(workbookPart));
    while (!xml.atEnd()) {
        xml.readNext();
        if (isElement(xml, QLatin1String("workbookPr")))
            date1904_ = xmlTrue(xml.attributes().value(QLatin1String("date1904")));
        if (!isElement(xml, QLatin1String("sheet")))
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        QString id;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            // name() leaves out the namespace prefix, so r:id matches whatever prefix the file
            // uses, while sheetId does not.
            if (attribute.name() == QLatin1String("id"))
                id = attribute.value().toString();
        }
        if (!targets.contains(id))
            xlsxFault(path_, QStringLiteral("the sheet %1 has no part.").arg(name));
        // Appended in the order of workbook.xml, which is the order sheetNames() gives.
        sheets_.push_back({name, partBeside(targets.value(id))});
    }
    checkXml(path_, workbookPart, xml);
}

void XlsxWorkbook::readSharedStrings()
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    // The part is optional. Without it the list stays empty, and a cell that refers to a shared
    // string is refused in read().
    if (!zip_.contains(part))
        return;
    QXmlStreamReader xml(zip_.read(part));
    QString current;
    bool inItem = false;
    // Depth of open rPh elements, which hold the reading aid of East Asian text. Their t elements
    // would otherwise be mixed into the cell's own text.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.name() == QLatin1String("rPh")) {
                ++phonetic;
            } else if (inItem && phonetic == 0 && xml.name() == QLatin1String("t")) {
                // An item holds one t, or several formatted runs with a t each. The pieces are
                // joined, so the runs "Gro" and "ss" make "Gross".
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si")) {
                // An empty item is added too: cells refer to items by position, and leaving one
                // out would shift all those after it.
                sharedStrings_ << current;
                inItem = false;
            } else if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            }
        }
    }
    checkXml(path_, part, xml);
}

void XlsxWorkbook::readStyles()
{
    const QString part = QStringLiteral("xl/styles.xml");
    if (!zip_.contains(part))
        return;
    QXmlStreamReader xml(zip_.read(part));
    QHash<int, bool> customDates;
    // The cellStyleXfs element has xf children as well. A cell's s attribute counts only those in
    // cellXfs, so the others must stay out of dateStyles_.
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (isElement(xml, QLatin1String("numFmt"))) {
            // In the part's order the number formats come before cellXfs, so a custom code is
            // already known when an xf refers to it.
            customDates.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               dateFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()));
        } else if (isElement(xml, QLatin1String("cellXfs"))) {
            inCellFormats = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && isElement(xml, QLatin1String("xf"))) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            // One entry for each xf, in order, so that a style index finds its flag. A code
            // defined in the file wins over the built-in ids: if the file defines 14 as 0.00, that
            // style is no date.
            dateStyles_.push_back(customDates.contains(id) ? customDates.value(id) : builtInDateFormat(id));
        }
    }
    checkXml(path_, part, xml);
}

Sheet XlsxWorkbook::read(const QString& sheetName)
{
    const auto found = std::find_if(sheets_.begin(), sheets_.end(), [&](const SheetPart& sheet) {
        return sheet.name.compare(sheetName, Qt::CaseInsensitive) == 0;
    });
    if (found == sheets_.end())
        throw core::Error(QStringLiteral("The file %1 has no sheet %2.").arg(path_, sheetName));
    readSharedStrings();
    readStyles();
    const QString part = found->part;
    Sheet sheet;
    sheet.file = path_;
    sheet.name = found->name;
    // Throws through xlsxFault and never returns, so the code after a call can rely on the value
    // just checked.
    auto cellFault = [&](QStringView reference, const QString& what) {
        xlsxFault(path_, QStringLiteral("sheet %1, cell %2: %3").arg(sheet.name, reference, what));
    };
    QXmlStreamReader xml(zip_.read(part));
    bool headed = false;
    int lastRow = 0;
    SheetPlaces places;
    SheetRow row;
    auto finishRow = [&] {
        if (!headed) {
            for (const SheetCell& cell : row.cells)
                sheet.headings << cell.shown().trimmed();
            // A row without cells leaves headed false, and the next row is tried for the headings.
            headed = !row.cells.empty();
        } else {
            // Rows are mostly as wide as the one before: one allocation,
            // not several, and never more than a row really has.
            const std::size_t width = row.cells.size();
            // Rows without cells are kept for now; settle() drops them at the end.
            sheet.rows.push_back(std::move(row));
            row = SheetRow{};
            row.cells.reserve(width);
            return;
        }
        row = SheetRow{};
    };
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells first: most elements are.
        if (isElement(xml, QLatin1String("c"))) {
            const CellTag tag = cellTag(xml.attributes());
            const QStringView reference(tag.reference.constData(), tag.reference.size());
            // A cell without a reference follows the last place filled: with columns 0 to 2 taken,
            // size is 3 and so is the column.
            int column = static_cast<int>(row.cells.size());
            if (!reference.isEmpty()) {
                int referencedRow = 0;
                // The reference must name the row it stands in: B7 inside row 8 is refused.
                if (!cellReference(reference, column, referencedRow) || referencedRow != row.sheetRow)
                    cellFault(reference, QStringLiteral("the cell reference is malformed."));
            }
            // The row's cells cover every column below size, gaps included. After C4 size is 3, so
            // B4 with column 1 is a step back and a second C4 with column 2 a repeat.
            if (column < static_cast<int>(row.cells.size()))
                cellFault(reference, QStringLiteral("the cell comes twice or out of order."));
            QString value;
            QString inlineText;
            // Each branch must use up its element, by readElementText or skipCurrentElement.
            // Otherwise the next call would go into its children, and the loop would end at the
            // wrong end tag.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("t")) {
                            inlineText += xml.readElementText();
                        } else if (xml.name() == QLatin1String("r")) {
                            // A run carries its formatting beside its t; the formatting is skipped
                            // and the texts are joined.
                            while (xml.readNextStartElement()) {
                                if (xml.name() == QLatin1String("t"))
                                    inlineText += xml.readElementText();
                                else
                                    xml.skipCurrentElement();
                            }
                        } else {
                            xml.skipCurrentElement();
                        }
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            // A part that breaks off inside the cell ends the loops above as well, so this comes
            // before the value, perhaps half read, is used.
            checkXml(path_, part, xml);
            // Used for messages only. A cell without a reference is named by its place, such as "3
            // of row 8" for column 2.
            auto shownReference = [&] {
                return reference.isEmpty() ? QStringLiteral("%1 of row %2").arg(column + 1).arg(row.sheetRow) : reference.toString();
            };
            SheetCell cell;
            switch (tag.type) {
            case CellType::Shared: {
                bool ok = false;
                // The value is a 0-based place in sharedStrings_. Empty text is no number either,
                // so a shared cell without a value is refused.
                const int index = wholeNumber(value, &ok);
                if (!ok || index < 0 || index >= sharedStrings_.size())
                    cellFault(shownReference(), QStringLiteral("the shared string %1 does not exist.").arg(value));
                cell = SheetCell::text(sharedStrings_[index]);
                break;
            }
            case CellType::Inline:
                cell = SheetCell::text(inlineText);
                break;
            case CellType::String:
                cell = SheetCell::text(value);
                break;
            case CellType::Boolean:
                cell = value.isEmpty() ? SheetCell()
                                       : SheetCell(SheetCell::Kind::Boolean,
                                                   value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                break;
            case CellType::Error:
                cell = SheetCell(SheetCell::Kind::Error, value);
                break;
            case CellType::Date: {
                // Cuts off a time of day: 2024-03-05T14:30:00 gives 5-Mar-2024.
                const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
                if (!date.isValid())
                    cellFault(shownReference(), QStringLiteral("the date %1 is no date.").arg(value));
                cell = SheetCell::date(date);
                break;
            }
            case CellType::Number: {
                // A cell that has a style but no value stays empty and is still placed below.
                if (value.isEmpty())
                    break;
                // A style outside the list counts as no date, which covers every style when the
                // workbook has no styles part.
                const bool isDate = tag.style >= 0 && tag.style < static_cast<int>(dateStyles_.size()) && dateStyles_[tag.style];
                // 0.1 is kept as stored, while 0.30000000000000004 has more than 15 digits and
                // goes on to be parsed and shown as 0.3. A date must take the long way, since its
                // serial looks like any plain number.
                if (!isDate && plainShortNumber(value)) {
                    cell = SheetCell(SheetCell::Kind::Number, std::move(value));
                    break;
                }
                bool ok = false;
                const double number = storedNumber(value, ok);
                // Qt reads the words nan and inf as numbers and sets ok, so finiteness is tested
                // separately.
                if (!ok || !std::isfinite(number))
                    cellFault(shownReference(), QStringLiteral("the number %1 is no number.").arg(value));
                cell = isDate ? SheetCell::date(serialDate(number, date1904_)) : SheetCell::number(number);
                break;
            }
            }
            // The column is 0 or more by now, from either the reference or the size, so the cast
            // keeps its value.
            placeCell(sheet, row, static_cast<std::size_t>(column), std::move(cell), places);
        } else if (isElement(xml, QLatin1String("row"))) {
            const QStringView number = xml.attributes().value(QLatin1String("r"));
            // A row without a number follows the last one. Text that is no number reads as 0,
            // which the next check refuses because lastRow is never below 0.
            row.sheetRow = number.isEmpty() ? lastRow + 1 : wholeNumber(number);
            // Row numbers must rise but may leave gaps: 7 after 4 is fine, 4 after 4 is not.
            if (row.sheetRow <= lastRow || row.sheetRow > kMaxRows)
                xlsxFault(path_, QStringLiteral("sheet %1: the row number %2 is out of order.").arg(sheet.name, number.toString()));
            lastRow = row.sheetRow;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            // An element closed in its own start tag also reports an end, so an empty row passes
            // here too.
            finishRow();
        }
    }
    checkXml(path_, part, xml);
    // Comes after the last row, because only then is it known which columns hold a cell and need a
    // heading.
    sheet.settle();
    return sheet;
}

}  // namespace platform
