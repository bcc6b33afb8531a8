/*
 * Writes small .xlsx, .xls and .csv files, reads them back through sheetNames and readSheet, and
 * compares headings, cells, kinds and dates. One set of rows goes through all three formats, so
 * that they are held to the same results. Further tests replace a single part of a good workbook,
 * or write raw bytes, to reach stored forms and damage the sheet writers would not be asked for.
 * The damage cases sit in a table of makers, each paired with a piece of the message it must
 * cause. Files live in a temporary folder that goes away with its test.
 */
#include "core/error.h"
#include "platform/spreadsheet/workbook.h"
#include "support/sheet_files.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sheetfiles::Row;

// The values are picked for what a reader may lose: leading zeros in 0012, codes with hyphens that
// could pass for dates or sums, an amount beyond 32 bits, and an empty cell. The empty third row
// must be skipped yet still counted in the sheet's row numbers.
const std::vector<Row> kVoucherRows{
    {QStringLiteral("ACCOUNTID"), QStringLiteral("Amount"), QStringLiteral("ItemID"), QStringLiteral("DocDate")},
    {QStringLiteral("01-001-0001"), 1234.56, QStringLiteral("0012"), QDate(2026, 3, 5)},
    {},
    {QStringLiteral("01-001-0002"), -0.1, QStringLiteral("01-02-03-0001"), QDate(2026, 12, 31)},
    {QStringLiteral("01-001-0003"), 12345678901.25, QVariant(), QDate(2027, 1, 1)},
};

enum class Format { Xlsx, Xls, Csv };

QString written(const QTemporaryDir& dir, Format format)
{
    // Vouchers comes second in the workbooks, so a reader that takes the first sheet whatever the
    // name fails. A .csv holds one sheet, named by its file, hence Vouchers.csv; in all three
    // formats the last name is then Vouchers.
    const std::vector<sheetfiles::SheetSpec> sheets{{QStringLiteral("First"), {{QStringLiteral("x")}}},
                                                    {QStringLiteral("Vouchers"), kVoucherRows}};
    if (format == Format::Xlsx)
        return sheetfiles::writeXlsx(dir.filePath(QStringLiteral("book.xlsx")), sheets);
    if (format == Format::Xls)
        return sheetfiles::writeXls(dir.filePath(QStringLiteral("book.xls")), sheets);
    return sheetfiles::writeCsv(dir.filePath(QStringLiteral("Vouchers.csv")), kVoucherRows);
}

class SheetReaderTest : public testing::TestWithParam<Format> {
protected:
    QTemporaryDir dir_;
};

TEST_P(SheetReaderTest, ReadsHeadingsCellsAndSkipsEmptyRows)
{
    const QString path = written(dir_, GetParam());
    const QStringList names = platform::sheetNames(path);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.back(), "Vouchers");
    // The name is asked for in lower case, yet the sheet comes back under its own spelling; the
    // column lookups below ignore case in the same way and give -1 for a heading that is absent.
    const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("vouchers"));
    EXPECT_EQ(sheet.name, "Vouchers");
    EXPECT_EQ(sheet.column(QStringLiteral("accountid")), 0);
    EXPECT_EQ(sheet.column(QStringLiteral("DOCDATE")), 3);
    EXPECT_EQ(sheet.column(QStringLiteral("BookID")), -1);
    ASSERT_EQ(sheet.rows.size(), 3u);
    // Sheet rows count from 1 with the heading as row 1. The data are in rows 2, 4 and 5, so the
    // second row kept is row 4.
    EXPECT_EQ(sheet.rows[1].sheetRow, 4);

    struct Expected {
        std::size_t row;
        int column;
        QString shown;
        QString decimal;
        QDate date;
    };
    // An empty decimal means the cell gives no number, and a number comes with four decimals. The
    // text 0012 shows its zeros but still converts to 12.0000, while 01-001-0001 does not convert.
    const std::vector<Expected> cells{
        {0, 0, "01-001-0001", "", {}},
        {0, 1, "1234.56", "1234.5600", {}},
        {0, 2, "0012", "12.0000", {}},
        {0, 3, "2026-03-05", "", QDate(2026, 3, 5)},
        {1, 1, "-0.1", "-0.1000", {}},
        {1, 2, "01-02-03-0001", "", {}},
        {1, 3, "2026-12-31", "", QDate(2026, 12, 31)},
        {2, 1, "12345678901.25", "12345678901.2500", {}},
        {2, 2, "", "", {}},
    };
    for (const Expected& expected : cells) {
        SCOPED_TRACE(testing::Message() << "row " << expected.row << " column " << expected.column);
        const platform::SheetCell& cell = sheet.rows[expected.row].cell(expected.column);
        EXPECT_EQ(cell.shown(), expected.shown);
        const auto number = cell.decimal();
        EXPECT_EQ(number ? number->toString() : QString(), expected.decimal);
        // Where no date is given, toDate goes unchecked; the table does not say that such a cell
        // has none.
        if (expected.date.isValid()) {
            EXPECT_EQ(cell.toDate(), expected.date);
        }
    }
    // An item code stays text in a sheet that keeps kinds.
    if (GetParam() != Format::Csv) {
        EXPECT_EQ(sheet.rows[0].cell(2).kind(), platform::SheetCell::Kind::Text);
        EXPECT_EQ(sheet.rows[0].cell(1).kind(), platform::SheetCell::Kind::Number);
        EXPECT_EQ(sheet.rows[0].cell(3).kind(), platform::SheetCell::Kind::Date);
    }
}

// Runs every TEST_P of the suite once per format, including the one defined further down.
INSTANTIATE_TEST_SUITE_P(Formats, SheetReaderTest, testing::Values(Format::Xlsx, Format::Xls, Format::Csv));

// A workbook of the 1904 date system keeps the serial 43000 for
// 23-Sep-2021 (1,462 days fewer than the 1900 system's).
TEST_P(SheetReaderTest, ReadsDatesOfEitherDateSystem)
{
    if (GetParam() == Format::Csv)
        GTEST_SKIP() << "a .csv holds dates as text";
    const std::vector<sheetfiles::SheetSpec> sheets{{QStringLiteral("Dates"), {{QStringLiteral("DocDate")}, {QDate(2021, 9, 23)}, {QDate(1904, 1, 2)}}}};
    // The same dates must come back from both systems. A reader that ignored the flag would take
    // serial 43000 for 22-Sep-2017. 2-Jan-1904 is serial 1 in the 1904 system and 1463 in the
    // other, which tests the low end.
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "1904" : "1900");
        const QString path = GetParam() == Format::Xlsx ? sheetfiles::writeXlsx(dir_.filePath(QStringLiteral("dates.xlsx")), sheets, date1904)
                                                        : sheetfiles::writeXls(dir_.filePath(QStringLiteral("dates.xls")), sheets, date1904);
        const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("Dates"));
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_EQ(sheet.rows[0].cell(0).toDate(), QDate(2021, 9, 23));
        EXPECT_EQ(sheet.rows[0].cell(0).shown(), "2021-09-23");
        EXPECT_EQ(sheet.rows[1].cell(0).toDate(), QDate(1904, 1, 2));
    }
}

TEST(SheetReader, ListsWorkbookSheetsInWorkbookOrder)
{
    QTemporaryDir dir;
    // The names are in neither rising nor falling order, so a sorted list fails. The sheets have
    // no rows at all, and reading one gives an empty sheet, not an error.
    const std::vector<sheetfiles::SheetSpec> sheets{{QStringLiteral("Zeta"), {}}, {QStringLiteral("Alpha"), {}}, {QStringLiteral("Mid"), {}}};
    for (const QString& path : {sheetfiles::writeXlsx(dir.filePath(QStringLiteral("order.xlsx")), sheets),
                                sheetfiles::writeXls(dir.filePath(QStringLiteral("order.xls")), sheets)}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(platform::sheetNames(path), (QStringList{"Zeta", "Alpha", "Mid"}));
        const platform::Sheet empty = platform::readSheet(path, QStringLiteral("Alpha"));
        EXPECT_TRUE(empty.headings.isEmpty());
        EXPECT_TRUE(empty.rows.empty());
    }
}

TEST(SheetReader, NumbersShowFifteenSignificantDigits)
{
    // The sum is stored as 0.30000000000000004, and rounding to 15 digits drops the tail. Larger
    // numbers keep their length with zeros, so 123456789012345678 ends in 346000; no exponent is
    // shown, and negative zero loses its sign.
    EXPECT_EQ(platform::shownNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(platform::shownNumber(1234.56), "1234.56");
    EXPECT_EQ(platform::shownNumber(1e15), "1000000000000000");
    EXPECT_EQ(platform::shownNumber(-0.0), "0");
    EXPECT_EQ(platform::shownNumber(123456789012345678.0), "123456789012346000");
    EXPECT_EQ(platform::shownNumber(-0.000123), "-0.000123");
}

// Damaged input: each gives a clear error naming the file, never a crash.
struct Damage {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<QString(const QTemporaryDir&)> make;
    const char* message;
};

QString xlsxWithPart(const QTemporaryDir& dir, const QString& part, const QByteArray& content)
{
    const QString good = sheetfiles::writeXlsx(dir.filePath(QStringLiteral("good.xlsx")),
                                               {{QStringLiteral("S"), {{QStringLiteral("A")}, {QStringLiteral("x")}}}});
    auto entries = sheetfiles::zipEntries(good);
    std::erase_if(entries, [&](const auto& entry) { return entry.first == part; });
    // Null content, the {} of the table below, leaves the part out of the archive. An empty array
    // that is not null would add a part of no bytes.
    if (!content.isNull())
        entries.emplace_back(part, content);
    return sheetfiles::writeZip(dir.filePath(QStringLiteral("bad.xlsx")), entries);
}

QString fileOf(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    // The file is closed, and its buffer written out, when the local QFile goes out of scope, so
    // the caller can read it at once.
    return file.fileName();
}

const char kSheetStart[] =
    "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

// Numbers stored in other forms than the shown one, and cell references in
// lower case, read as they always have.
TEST(SheetReader, StoredNumbersShowTheirValue)
{
    QTemporaryDir dir;
    // Only the sheet part is replaced, so the shared strings of the good workbook remain: f2
    // points at index 1 and must show x, in the sixth place although its column is in lower case.
    const QString path = xlsxWithPart(
        dir, "xl/worksheets/sheet1.xml",
        QByteArray(kSheetStart) + "<row r=\"1\">"
            "<c r=\"A1\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>B</t></is></c>"
            "<c r=\"C1\" t=\"inlineStr\"><is><t>C</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>D</t></is></c>"
            "<c r=\"E1\" t=\"inlineStr\"><is><t>E</t></is></c><c r=\"F1\" t=\"inlineStr\"><is><t>F</t></is></c></row>"
            "<row r=\"2\"><c r=\"A2\"><v>0.30000000000000004</v></c><c r=\"B2\"><v>1.5E-7</v></c>"
            "<c r=\"C2\"><v>1e+20</v></c><c r=\"D2\"><v> 12</v></c><c r=\"E2\"><v>0012.50</v></c>"
            "<c r=\"f2\" t=\"s\"><v>1</v></c></row></sheetData></worksheet>");
    const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("S"));
    ASSERT_EQ(sheet.rows.size(), 1u);
    QStringList shown;
    // Going through all cells also proves that the row holds exactly six, in column order.
    for (const platform::SheetCell& cell : sheet.rows[0].cells)
        shown << cell.shown();
    EXPECT_EQ(shown, (QStringList{"0.3", "0.00000015", "100000000000000000000", "12", "12.5", "x"}));
    EXPECT_EQ(sheet.rows[0].cell(0).kind(), platform::SheetCell::Kind::Number);
}

class DamagedSheetTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedSheetTest, GivesAClearError)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    try {
        // Either call may throw, depending on how early the damage is met. A workbook that lists
        // no sheet is still read, under the name S.
        const QStringList names = platform::sheetNames(path);
        platform::readSheet(path, names.value(0, QStringLiteral("S")));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        // The table keeps messages as UTF-8 bytes, and the OtherDigits case has characters beyond
        // ASCII, so the text is decoded before the search.
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(GetParam().message))) << error.description().toStdString();
    }
}

const Damage kDamages[] = {
    {"NotAZip", [](const QTemporaryDir& d) { return fileOf(d, "plain.xlsx", "just some text"); }, "cannot be read"},
    {"NoWorkbookPart", [](const QTemporaryDir& d) { return xlsxWithPart(d, "xl/workbook.xml", {}); }, "xl/workbook.xml is missing"},
    {"NoSheetPart", [](const QTemporaryDir& d) { return xlsxWithPart(d, "xl/worksheets/sheet1.xml", {}); },
     "xl/worksheets/sheet1.xml is missing"},
    {"BrokenXml", [](const QTemporaryDir& d) { return xlsxWithPart(d, "xl/worksheets/sheet1.xml", QByteArray(kSheetStart) + "<row r=\"1\"><c"); },
     "damaged at line"},
    {"BadStringIndex",
     [](const QTemporaryDir& d) {
         return xlsxWithPart(d, "xl/worksheets/sheet1.xml",
                            QByteArray(kSheetStart) + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row></sheetData></worksheet>");
     },
     "cell A1: the shared string 99 does not exist"},
    {"BadCellReference",
     [](const QTemporaryDir& d) {
         // The reference is well formed in itself but names row 9 inside row 1, and the two must
         // agree.
         return xlsxWithPart(d, "xl/worksheets/sheet1.xml",
                            QByteArray(kSheetStart) + "<row r=\"1\"><c r=\"A9\"><v>1</v></c></row></sheetData></worksheet>");
     },
     "cell A9: the cell reference is malformed"},
    {"BadNumber",
     [](const QTemporaryDir& d) {
         return xlsxWithPart(d, "xl/worksheets/sheet1.xml",
                            QByteArray(kSheetStart) + "<row r=\"1\"><c r=\"B1\"><v>1x</v></c></row></sheetData></worksheet>");
     },
     "the number 1x is no number"},
    {"OtherDigits",
     [](const QTemporaryDir& d) {
         return xlsxWithPart(d, "xl/worksheets/sheet1.xml",
                             QByteArray(kSheetStart) + "<row r=\"1\"><c r=\"b1\"><v>\xd9\xa1\xd9\xa2</v></c></row></sheetData></worksheet>");
     },
     "cell b1: the number \xd9\xa1\xd9\xa2 is no number"},
    {"TruncatedXls",
     [](const QTemporaryDir& d) { return fileOf(d, "short.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(40, '\0')); },
     "could not be read: it is damaged or not a workbook."},
    {"CutXls",
     [](const QTemporaryDir& d) {
         const QString good = sheetfiles::writeXls(d.filePath(QStringLiteral("good.xls")),
                                                   {{QStringLiteral("S"), {{QStringLiteral("A")}, {QStringLiteral("x")}}}});
         QFile file(good);
         file.open(QIODevice::ReadOnly);
         // Unlike the 48 bytes of TruncatedXls, this keeps the real beginning of a good workbook,
         // so the reader gets further before the data run out.
         return fileOf(d, "cut.xls", file.read(1600));
     },
     "could not be read: it is damaged or not a workbook."},
    {"MissingXls", [](const QTemporaryDir& d) { return d.filePath("none.xls"); }, "does not exist"},
    {"RaggedCsv", [](const QTemporaryDir& d) { return fileOf(d, "S.csv", "A,B\r\n1,2\r\n1,2,3\r\n"); },
     "row 3 has 3 fields where the heading row has 2"},
    {"OpenQuoteCsv", [](const QTemporaryDir& d) { return fileOf(d, "S.csv", "A,B\n\"1,2\n"); }, "row 2 opens a quote"},
    {"NoWorkbookSuffix", [](const QTemporaryDir& d) { return fileOf(d, "S.txt", "A\n"); }, "is no workbook"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSheetTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(SheetReader, CsvQuotedFieldsKeepCommasQuotesAndLineBreaks)
{
    QTemporaryDir dir;
    // The byte order mark must not stick to the first heading. Inside quotes a doubled quote
    // stands for one and a line break belongs to the field; the last line, a lone comma, has only
    // empty fields and is skipped.
    const QString path = fileOf(dir, "Q.csv", "\xEF\xBB\xBFName,Note\n\"Smith, J\",\"say \"\"hi\"\"\nthere\"\n,\n");
    const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("Q"));
    EXPECT_EQ(sheet.headings, (QStringList{"Name", "Note"}));
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].cell(0).shown(), "Smith, J");
    EXPECT_EQ(sheet.rows[0].cell(1).shown(), "say \"hi\"\nthere");
}

// UTF-8, or the Windows code page a spreadsheet's plain CSV save writes.
TEST(SheetReader, CsvTextIsUtf8OrElseWindows1252)
{
    QTemporaryDir dir;
    // A byte that breaks UTF-8 switches the file to Windows-1252: E9 before a comma is no valid
    // sequence, so it reads as é and 80 as the euro sign. The literal is split after \x93 because
    // the C and a behind it would be taken as more hex digits.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList cells;
    } cases[] = {
        {"Utf8", "Name,Price\r\nCaf\xC3\xA9,\xE2\x82\xAC 5\r\n", {"Caf\u00e9", "\u20ac 5"}},
        {"Utf8Bom", "\xEF\xBB\xBFName,Price\r\nCaf\xC3\xA9,1\r\n", {"Caf\u00e9", "1"}},
        {"Windows1252", "Name,Price\r\nCaf\xE9,\x80 5\r\n", {"Caf\u00e9", "\u20ac 5"}},
        {"Windows1252Quotes", "Name,Price\r\n\x93" "Caf\xE9\x94,\xA3\r\n", {"\u201cCaf\u00e9\u201d", "\u00a3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fileOf(dir, QStringLiteral("%1.csv").arg(QLatin1String(c.name)), c.bytes);
        const platform::Sheet sheet = platform::readSheet(path, QLatin1String(c.name));
        EXPECT_EQ(sheet.headings, (QStringList{"Name", "Price"}));
        ASSERT_EQ(sheet.rows.size(), 1u);
        EXPECT_EQ(sheet.rows[0].cell(0).shown(), c.cells[0]);
        EXPECT_EQ(sheet.rows[0].cell(1).shown(), c.cells[1]);
    }
}

TEST(SheetReader, AnUnknownSheetIsNamed)
{
    QTemporaryDir dir;
    const QString path = written(dir, Format::Xlsx);
    try {
        // The workbook does have sheets, First and Vouchers; a wrong name must be refused and not
        // answered with one of them.
        platform::readSheet(path, QStringLiteral("Nope"));
        FAIL();
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The file %1 has no sheet Nope.").arg(path));
    }
}

}  // namespace
