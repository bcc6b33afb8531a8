// Reading a 100,000-row worksheet through the suite's reader, against a
// bare pass over the same parts with libzip and QXmlStreamReader that keeps
// every cell's text and nothing else.
#include "comparison.h"

#include "platform/spreadsheet/workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <stdexcept>

#include <xlsxwriter.h>
#include <zip.h>

namespace {

constexpr int kSheetRows = 100000;

// A voucher sheet: codes and narrations as shared strings, amounts as numbers.
const QString& voucherWorkbook()
{
    // Declared before the path so that it outlives it. The folder and the workbook in it last
    // until the program ends, when QTemporaryDir removes them.
    static QTemporaryDir folder;
    // Built on the first call only, and both benchmarks call this ahead of their timing loops, so
    // writing the workbook is never measured. If the lambda throws, the static stays uninitialised
    // and the next call tries again.
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("vouchers.xlsx"));
        lxw_workbook* workbook = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Vouchers");
        const char* headings[] = {"DocID", "BookID", "AccountID", "SubAccID", "Narration", "Amount", "ChequeNo"};
        for (int column = 0; column < 7; ++column)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), headings[column], nullptr);
        for (int row = 1; row <= kSheetRows; ++row) {
            const auto r = static_cast<lxw_row_t>(row);
            // Two rows share each number: rows 1 and 2 get 1, rows 3 and 4 get 2, and the last
            // pair gets 50000.
            worksheet_write_number(sheet, r, 0, (row + 1) / 2, nullptr);
            worksheet_write_string(sheet, r, 1, "JV", nullptr);
            worksheet_write_string(sheet, r, 2, row % 2 ? "01-001-0001" : "02-001-0001", nullptr);
            worksheet_write_number(sheet, r, 3, 0, nullptr);
            // The remainder leaves 500 distinct narrations, so the shared string table stays small
            // while the sheet refers to it from every row.
            worksheet_write_string(sheet, r, 4, QStringLiteral("Narration %1").arg(row % 500).toUtf8().constData(), nullptr);
            // Odd rows are positive and even rows negative: row 1 holds 0.01 and row 2 holds
            // -0.02.
            worksheet_write_number(sheet, r, 5, (row % 2 ? 1 : -1) * (row % 9973) / 100.0, nullptr);
            worksheet_write_string(sheet, r, 6, "", nullptr);
        }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            throw std::runtime_error("cannot write the bench workbook");
        return file;
    }();
    return path;
}

QByteArray entry(zip_t* archive, const char* name)
{
    zip_stat_t stat;
    zip_stat(archive, name, 0, &stat);
    zip_file_t* file = zip_fopen(archive, name, 0);
    // The size is that of the unpacked entry, so one read fills the array. Leaving it
    // uninitialised avoids zeroing bytes that are about to be overwritten.
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    return content;
}

void SheetRead(benchmark::State& state)
{
    const QString& path = voucherWorkbook();
    for (auto _ : state) {
        const platform::Sheet sheet = platform::readSheet(path, QStringLiteral("Vouchers"));
        benchmark::DoNotOptimize(sheet.rows.size());
    }
}

void BareSheetPass(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(voucherWorkbook());
    for (auto _ : state) {
        int code = 0;
        zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &code);
        QStringList strings;
        {
            // The strings come first because the sheet's cells hold only indexes into them. The
            // workbook is written with plain strings, one "t" element each, so a string's place in
            // the list is its index.
            QXmlStreamReader xml(entry(archive, "xl/sharedStrings.xml"));
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                    strings << xml.readElementText();
            }
        }
        std::vector<std::vector<QString>> rows;
        QXmlStreamReader xml(entry(archive, "xl/worksheets/sheet1.xml"));
        // Set at each "c" element and used at the "v" inside it, to tell a string index from a
        // number's own text.
        bool shared = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"row") {
                // Rows are mostly as wide as the one before.
                const std::size_t width = rows.empty() ? 0 : rows.back().size();
                rows.emplace_back().reserve(width);
            } else if (name == u"c") {
                shared = xml.attributes().value(QLatin1String("t")) == u"s";
            } else if (name == u"v" && shared) {
                // The index is read where it stands, not copied into a string.
                xml.readNext();
                rows.back().push_back(strings.value(xml.text().toInt()));
            } else if (name == u"v") {
                rows.back().push_back(xml.readElementText());
            }
        }
        // Closes the archive without writing anything back; the entries were already copied out.
        zip_discard(archive);
        benchmark::DoNotOptimize(rows.size());
    }
}

BENCHMARK(SheetRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSheetPass)->Unit(benchmark::kMillisecond);
// The second and third strings repeat the names registered above, so renaming a benchmark means
// changing them here too.
const bool sheetComparison =
    bench::addComparison({"Sheet reader / bare libzip + QXmlStreamReader", "SheetRead", "BareSheetPass", 1.5});

}  // namespace
