// Small files that claim or unpack to far more than they hold: each is
// refused with a message, or read in memory that follows its cells.
#include "core/error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/zip/zip_archive.h"
#include "support/inflating_zip.h"
#include "support/sheet_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kSheetPartName[] = "xl/worksheets/sheet1.xml";
const char kWorksheetOpen[] =
    "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const char kWorksheetClose[] = "</sheetData></worksheet>";

// One heading and one number on sheet S: a workbook that reads without error until a test swaps
// its sheet part.
QString goodXlsx(const QTemporaryDir& dir)
{
    return sheetfiles::writeXlsx(dir.filePath(QStringLiteral("good.xlsx")), {{QStringLiteral("S"), {{QStringLiteral("A")}, {1}}}});
}

// The workbook with its sheet part replaced by `sheet`.
QString xlsxWithSheet(const QTemporaryDir& dir, const sheetfiles::RawZipEntry& sheet)
{
    std::vector<sheetfiles::RawZipEntry> entries;
    // Only the entry of that name is swapped; the others go over unchanged and in order, so the
    // workbook still leads the reader to sheet S and on to the replaced part.
    for (const auto& [name, content] : sheetfiles::zipEntries(goodXlsx(dir)))
        entries.push_back(name == QLatin1String(kSheetPartName) ? sheet : sheetfiles::RawZipEntry{name, content});
    return sheetfiles::writeRawZip(dir.filePath(QStringLiteral("big.xlsx")), entries);
}

// Gives the message of whichever call throws, sheetNames or readSheet, and an empty string when
// the file reads without error, so a comparison with an expected message also fails if nothing was
// refused.
QString refusal(const QString& path)
{
    try {
        platform::readSheet(path, platform::sheetNames(path).value(0, QStringLiteral("S")));
    } catch (const core::Error& error) {
        return error.description();
    }
    return {};
}

// 1 + 258 × k bytes, the lengths the zero stream has.
constexpr qint64 zeros(qint64 atLeast)
{
    // The division rounds up to whole runs of 258, the longest match deflate can encode:
    // zeros(258) is 1 + 515 / 258 * 258 = 259, and zeros(259) is 1 + 2 * 258 = 517.
    return 1 + (atLeast + 257) / 258 * 258;
}

TEST(SheetLimits, XlsDimensionOfFourBillionRowsIsRefused)
{
    QTemporaryDir dir;
    const QString path = sheetfiles::writeXls(dir.filePath(QStringLiteral("rows.xls")),
                                              {{QStringLiteral("S"), {{QStringLiteral("A")}, {QStringLiteral("x")}}}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // DIMENSION: first row, rows, first column, columns.
    const qsizetype at = bytes.indexOf(QByteArray::fromHex("00020e00"));
    // A header that is not found gives -1, and at + 4 would then overwrite the start of the file.
    ASSERT_GT(at, 0);
    // Little-endian: first row 0, rows 0xfd000000 = 4244635648, both columns 0. The 12 bytes
    // replace as many behind the 4-byte record header, so nothing after them moves.
    const QByteArray claim = QByteArray::fromHex("00000000000000fd00000000");
    bytes.replace(at + 4, claim.size(), claim);
    // readAll left the position at the end; without the seek the changed copy would be appended to
    // the old one.
    file.seek(0);
    file.write(bytes);
    file.close();
    EXPECT_EQ(refusal(path), QStringLiteral("The file %1 could not be read: it is damaged or not a workbook.").arg(path));
}

TEST(SheetLimits, XlsxHeadingAtTheLastColumnTakesPlaceOnlyForTheCellsPresent)
{
    QTemporaryDir dir;
    QByteArray xml = QByteArray(kWorksheetOpen) + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Code</t></is></c>"
                                               "<c r=\"XFD1\" t=\"inlineStr\"><is><t>Far</t></is></c></row>";
    constexpr int kRows = 20000;
    for (int row = 2; row <= kRows + 1; ++row)
        xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(row).toLatin1();
    xml += kWorksheetClose;
    const QString path = xlsxWithSheet(dir, {kSheetPartName, xml});
    const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("S"));
    EXPECT_EQ(sheet.headings.size(), 16384);
    EXPECT_EQ(sheet.headings.back(), "Far");
    ASSERT_EQ(sheet.rows.size(), std::size_t(kRows));
    std::size_t places = 0;
    for (const platform::SheetRow& row : sheet.rows)
        places += row.cells.capacity();
    // Capacity counts reserved places too. Two a row leave room for a vector that grows by
    // doubling, while rows padded to the heading at XFD would need 20000 * 16384 = 327680000.
    EXPECT_LE(places, std::size_t(2 * kRows));
    EXPECT_EQ(sheet.rows.back().cell(0).shown(), QString::number(kRows + 1));
    EXPECT_TRUE(sheet.rows.back().cell(16383).isEmpty());
}

TEST(SheetLimits, XlsxCellsFarApartOnEveryRowAreRefused)
{
    QTemporaryDir dir;
    QByteArray xml = kWorksheetOpen;
    // Each row has one cell, in column 16384. Filled up to it, 64 rows come to 1048576 places, and
    // the expected message names the row after them.
    for (int row = 1; row <= 500; ++row)
        xml += QStringLiteral("<row r=\"%1\"><c r=\"XFD%1\"><v>1</v></c></row>").arg(row).toLatin1();
    xml += kWorksheetClose;
    const QString path = xlsxWithSheet(dir, {kSheetPartName, xml});
    EXPECT_EQ(refusal(path), QStringLiteral("The file %1 cannot be read: the sheet S holds too many cells, or cells too far apart (row 65).").arg(path));
}

TEST(SheetLimits, XlsxSheetUnpackingPastTheLimitIsRefused)
{
    QTemporaryDir dir;
    // The entry declares its real size, so the limit refuses it and not a mismatch of the two
    // sizes.
    const qint64 size = zeros(platform::kMostWorkbookPartBytes + 1);
    const QString path = xlsxWithSheet(dir, {kSheetPartName, sheetfiles::deflatedZeros(size), true, quint64(size)});
    EXPECT_LT(QFileInfo(path).size(), 3 << 20);
    EXPECT_EQ(refusal(path), QStringLiteral("The zip file %1 cannot be read: the part %2 unpacks to more than 256 MB.").arg(path, kSheetPartName));
}

TEST(SheetLimits, XlsxSheetUnpackingPastWhatItDeclaresIsReadNoFurther)
{
    QTemporaryDir dir;
    // 64 MB is below the 256 MB limit, which leaves the declared 1000 bytes as the ground for
    // refusal.
    const QString path = xlsxWithSheet(dir, {kSheetPartName, sheetfiles::deflatedZeros(zeros(64 << 20)), true, 1000});
    EXPECT_TRUE(refusal(path).startsWith(QStringLiteral("The file %1 cannot be read: the part %2 is damaged").arg(path, kSheetPartName)))
        << refusal(path).toStdString();
}

TEST(SheetLimits, CsvPastTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("S.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A,B\r\n");
    // A sparse file: nothing of it is on disk.
    ASSERT_TRUE(file.resize((qint64(256) << 20) + 1));
    file.close();
    EXPECT_EQ(refusal(file.fileName()), QStringLiteral("The file %1 cannot be read: it is larger than 256 MB.").arg(file.fileName()));
}

// A zip set of a few kilobytes that declares 10 GB, or unpacks to more than
// it declares: refused, nothing left in the folder.
TEST(ZipLimits, UnpackingPastTheLimitOrTheDeclaredSizeIsRefused)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::vector<sheetfiles::RawZipEntry> entries;
        QString message;
    } cases[] = {
        {"TenGigabytes",
         {{"small.txt", "a line\r\n"}, {"big.txt", sheetfiles::deflatedZeros(zeros(1 << 20)), true, quint64(10) << 30}},
         "it unpacks to more than 4096 MB."},
        {"MoreThanDeclared",
         {{"small.txt", "a line\r\n"}, {"big.txt", sheetfiles::deflatedZeros(zeros(64 << 20)), true, 1000}},
         "entry big.txt unpacks to more than it declares."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString zip = sheetfiles::writeRawZip(dir.filePath(QStringLiteral("%1.zip").arg(QLatin1String(c.name))), c.entries);
        EXPECT_LT(QFileInfo(zip).size(), 1 << 20);
        // A new folder for each case. Since small.txt is sound and comes before big.txt, the check
        // for an empty folder also catches an entry unpacked ahead of the refusal.
        QTemporaryDir out;
        try {
            platform::unpackFiles(zip, out.path());
            ADD_FAILURE() << "unpacked";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), QStringLiteral("The zip file %1 cannot be read: %2").arg(zip, c.message));
        }
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
}

}  // namespace
