/*
 * Writes a workbook with XlsxWriter and reads it back with readSheet, so that the writer is judged
 * by what the reader makes of its file. A second test expects an error that names the path when
 * the folder is absent. The last swaps in its own workbook opener and checks when it is called.
 */
#include "core/error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "platform/spreadsheet/xlsx_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::XlsxCell;

TEST(XlsxWriter, RowsReadBackAsWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rows.xlsx"));
    {
        // The inner scope destroys the writer before the file is read. The rows cover empty cells
        // in the last and first places, a number beyond 32 bits, and characters that XML must
        // escape.
        platform::XlsxWriter workbook(path);
        workbook.addRow({QStringLiteral("Code"), QStringLiteral("Amount"), QStringLiteral("Note")});
        workbook.addRow({QStringLiteral("A-1"), core::Decimal::parse("-1234.56").value(), XlsxCell()});
        workbook.addRow({XlsxCell(), core::Decimal(std::int64_t(12345678901)), QStringLiteral("O'Brien & <Co>")});
        workbook.finish();
    }
    const platform::Sheet sheet = platform::readSheet(path, platform::sheetNames(path).front());
    EXPECT_EQ(sheet.headings, (QStringList{"Code", "Amount", "Note"}));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].cell(0).shown(), "A-1");
    EXPECT_EQ(sheet.rows[0].cell(1).kind(), platform::SheetCell::Kind::Number);
    EXPECT_EQ(sheet.rows[0].cell(1).shown(), "-1234.56");
    EXPECT_TRUE(sheet.rows[0].cell(2).isEmpty());
    EXPECT_TRUE(sheet.rows[1].cell(0).isEmpty());
    EXPECT_EQ(sheet.rows[1].cell(1).shown(), "12345678901");
    EXPECT_EQ(sheet.rows[1].cell(2).shown(), "O'Brien & <Co>");
}

TEST(XlsxWriter, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no folder/rows.xlsx"));
    try {
        // Constructor, addRow and finish all stand in the try, so the error may come from any of
        // them.
        platform::XlsxWriter workbook(path);
        workbook.addRow({QStringLiteral("Code")});
        workbook.finish();
        ADD_FAILURE() << "a workbook in a missing folder was written";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
    }
}

TEST(WorkbookOpener, OpensThroughTheInstalledOneAndSaysWhenItCannot)
{
    QStringList opened;
    bool opens = true;
    // The lambda refers to locals of this test, so it must be replaced before they go; the last
    // line puts the previous opener back.
    const auto previous = platform::installWorkbookOpener([&](const QString& path) {
        opened << path;
        return opens;
    });
    platform::openWorkbook(QStringLiteral("/tmp/a.xlsx"));
    EXPECT_EQ(opened, QStringList{"/tmp/a.xlsx"});
    opens = false;
    EXPECT_THROW(platform::openWorkbook(QStringLiteral("/tmp/b.xlsx")), core::Error);
    platform::installWorkbookOpener(nullptr);
    EXPECT_THROW(platform::openWorkbook(QStringLiteral("/tmp/c.xlsx")), core::Error);
    // The refused b.xlsx did reach the opener; c.xlsx, asked for with none installed, did not.
    EXPECT_EQ(opened.size(), 2);
    platform::installWorkbookOpener(previous);
}

}  // namespace
