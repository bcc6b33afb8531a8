// Mutated valid workbooks, every case rebuilt from the seed and its number
// (support/fuzz_cases.h): each reader gives the sheet or a clear error
// naming the file, never a crash, a hang or another exception.
#include "core/error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xls_workbook.h"
#include "support/file_bytes.h"
#include "support/fuzz_cases.h"
#include "support/inflating_zip.h"
#include "support/sheet_files.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using sheetfiles::Row;
using sheetfiles::SheetSpec;

const std::vector<SheetSpec> kWorkbook{
    {QStringLiteral("Vouchers"),
     {{QStringLiteral("DocID"), QStringLiteral("AccountID"), QStringLiteral("Narration"), QStringLiteral("Amount"), QStringLiteral("DocDate")},
      {1, QStringLiteral("01-001-0001"), QStringLiteral("Caf\u00e9 rent"), 1234.56, QDate(2026, 3, 5)},
      {1, QStringLiteral("01-001-0002"), QStringLiteral("Caf\u00e9 rent"), -1234.56, QDate(2026, 3, 5)},
      {2, QStringLiteral("02-001-0001"), QVariant(), 0.1, QDate(2027, 1, 1)}}},
    {QStringLiteral("Notes"), {{QStringLiteral("x")}, {QStringLiteral("y")}}},
};

// A sheet with a heading at the last column over many rows.
QByteArray farHeadingSheet()
{
    QByteArray xml = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                     "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A</t></is></c>"
                     "<c r=\"XFD1\" t=\"inlineStr\"><is><t>Far</t></is></c></row>";
    for (int row = 2; row < 300; ++row)
        xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1.5</v></c></row>").arg(row).toLatin1();
    return xml + "</sheetData></worksheet>";
}

// The base files of a format, each case damaging one of them.
struct Base {
    QString suffix;
    QByteArray bytes;
    // An .xlsx's parts, for cases that damage a part and zip it anew.
    std::vector<std::pair<QString, QByteArray>> parts;
};

// The parts of a workbook written anew, stored and undated, so that a case
// is the same file in every run.
using Parts = std::vector<std::pair<QString, QByteArray>>;

QByteArray storedZip(const QTemporaryDir& dir, const Parts& parts)
{
    std::vector<sheetfiles::RawZipEntry> entries;
    for (const auto& [name, content] : parts)
        entries.push_back({name, content});
    return testsupport::fileBytes(sheetfiles::writeRawZip(dir.filePath(QStringLiteral("stored.xlsx")), entries));
}

std::vector<Base> xlsxBases(const QTemporaryDir& dir)
{
    std::vector<Base> bases;
    for (const bool date1904 : {false, true}) {
        // Without the document properties, which hold the time written.
        Parts parts = sheetfiles::zipEntries(sheetfiles::writeXlsx(dir.filePath(QStringLiteral("base.xlsx")), kWorkbook, date1904));
        std::erase_if(parts, [](const auto& part) { return part.first.startsWith(QLatin1String("docProps/")); });
        bases.push_back({QStringLiteral("xlsx"), storedZip(dir, parts), parts});
    }
    Parts parts = bases.front().parts;
    for (auto& [name, content] : parts) {
        if (name == QLatin1String("xl/worksheets/sheet1.xml"))
            content = farHeadingSheet();
    }
    bases.push_back({QStringLiteral("xlsx"), storedZip(dir, parts), parts});
    return bases;
}

std::vector<Base> xlsBases(const QTemporaryDir& dir)
{
    std::vector<Base> bases;
    for (const bool date1904 : {false, true})
        bases.push_back({QStringLiteral("xls"), testsupport::fileBytes(sheetfiles::writeXls(dir.filePath(QStringLiteral("base.xls")), kWorkbook, date1904))});
    // A DIMENSION that claims billions of rows.
    QByteArray rows = bases.front().bytes;
    const qsizetype at = rows.indexOf(QByteArray::fromHex("00020e00"));
    rows.replace(at + 8, 4, QByteArray::fromHex("000000fd"));
    bases.push_back({QStringLiteral("xls"), rows});
    return bases;
}

std::vector<Base> csvBases(const QTemporaryDir& dir)
{
    const QByteArray utf8 = testsupport::fileBytes(sheetfiles::writeCsv(dir.filePath(QStringLiteral("base.csv")), kWorkbook.front().rows));
    return {{QStringLiteral("csv"), utf8},
            {QStringLiteral("csv"), "Name,\"Note\"\r\nCaf\xE9,\"a \"\"quoted\"\"\r\nline\"\r\n\x80 5,\r\n"}};
}

// Lists the sheets and reads the first few, the way an import does.
using SheetReading = std::function<void(const QString& path)>;
constexpr qsizetype kSheetsRead = 3;

void readAllSheets(const QString& path)
{
    for (const QString& name : platform::sheetNames(path).mid(0, kSheetsRead))
        platform::readSheet(path, name);
}

// A hang is a case that takes far longer than any good file of its size.
constexpr qint64 kHangMs = 10000;

void fuzz(const char* format, const std::vector<Base>& bases, const SheetReading& read, int defaultCases)
{
    const testsupport::FuzzRun run = testsupport::FuzzRun::fromEnvironment(defaultCases);
    QTemporaryDir dir;
    int refused = 0;
    int cases = 0;
    for (int number = run.first; number < run.last; ++number, ++cases) {
        const Base& base = bases[std::size_t(number) % bases.size()];
        const QString path = dir.filePath(QStringLiteral("case.%1").arg(base.suffix));
        QByteArray bytes;
        if (!base.parts.empty() && number % 2 == 1) {
            auto parts = base.parts;
            auto& part = parts[std::size_t(number / 2) % parts.size()];
            part.second = testsupport::mutatedBytes(part.second, run.seed, number);
            bytes = storedZip(dir, parts);
        } else {
            bytes = testsupport::mutatedBytes(base.bytes, run.seed, number);
        }
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
        const std::string trace = std::string(format) + " seed " + std::to_string(run.seed) + " case " + std::to_string(number);
        QElapsedTimer clock;
        clock.start();
        try {
            read(path);
        } catch (const core::Error& error) {
            ++refused;
            EXPECT_TRUE(error.description().contains(path)) << trace << ": " << error.description().toStdString();
        } catch (const std::exception& error) {
            ADD_FAILURE() << trace << ": " << error.what();
        }
        EXPECT_LT(clock.elapsed(), kHangMs) << trace << " hangs";
    }
    std::cout << format << ": " << cases << " cases from seed " << run.seed << ", " << refused << " refused\n";
}

TEST(SheetFuzz, XlsxReaderReadsOrRefusesEveryDamagedFile)
{
    QTemporaryDir dir;
    fuzz("xlsx", xlsxBases(dir), readAllSheets, 3000);
}

TEST(SheetFuzz, CsvReaderReadsOrRefusesEveryDamagedFile)
{
    QTemporaryDir dir;
    fuzz("csv", csvBases(dir), readAllSheets, 3000);
}

// The reader process's own limit keeps a stalled case to two seconds.
TEST(SheetFuzz, XlsReaderReadsOrRefusesEveryDamagedFile)
{
    QTemporaryDir dir;
    const platform::XlsReaderLimits limits{std::chrono::milliseconds(2000)};
    fuzz("xls", xlsBases(dir),
         [&](const QString& path) {
             const platform::XlsWorkbook workbook(path, limits);
             for (const QString& name : workbook.sheetNames().mid(0, kSheetsRead))
                 workbook.read(name);
         },
         2000);
}

}  // namespace
