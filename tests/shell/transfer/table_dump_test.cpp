/*
 * Dumps database tables to text files and checks the bytes, the packing into Dump.Zip and the stop
 * in mid-dump. The sample table of SetUp is built to match kGolden line by line, so a change to
 * one needs the same change to the other. One test calls the table writer directly, one goes
 * through the window and one through dumpDatabase with a progress object. The last test checks the
 * Windows-1252 conversion alone.
 */
#include "shell/shell_database_test.h"

#include "core/exchange_text.h"
#include "platform/db/query.h"
#include "shell/transfer/dump/dump_window.h"
#include "shell/transfer/dump/table_dump.h"
#include "support/file_bytes.h"
#include "support/widget_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

namespace table_dump = shell::transfer::table_dump;

// Every class of type, nulls, a comma, blanks, a quote and characters of
// Windows-1252's upper half.
const QByteArray kGolden = "id,small,amount,ratio,name,born,seen,big,note\r\n"
                           "1,2,12.5,0.25,'Smith  John','2026-01-05','2026-01-05 10:30:00','9000000000','O'Brien'\r\n"
                           "2,,,,'','','','',''\r\n"
                           "3,-7,0,1.5,'caf\xe9 \x80','2026-02-01','2026-02-01','5','lead'\r\n"
                           "4,,,,'Ann  Lee','2026-03-09','2026-03-09 08:05:00','',''\r\n";

// An archive that can't be opened gives an empty list, so the caller's checks fail instead of the
// test crashing. Names are copied into QStrings before zip_close, which frees the ones libzip
// returned.
QStringList zipEntries(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names << QString::fromUtf8(zip_get_name(archive, i, 0));
    zip_close(archive);
    return names;
}

class TableDumpTest : public shell_test::AdminShellTest {
protected:
    void SetUp() override
    {
        AdminShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE dumpsample (id INTEGER PRIMARY KEY, small SMALLINT, amount NUMERIC(19,4),"
            " ratio DOUBLE PRECISION, name TEXT, born DATE, seen TIMESTAMP, big BIGINT, note TEXT)");
        // Small whole numbers, decimals and floating values are dumped bare; text, dates and
        // BIGINT stand in single quotes. The quote in O'Brien is not doubled in the dump.
        run("INSERT INTO dumpsample VALUES (1, 2, 12.5, 0.25, 'Smith, John', ?, ?, 9000000000, 'O''Brien')",
            {QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 30))});
        // Nulls keep the same split: nothing between the commas for bare columns, '' for quoted
        // ones.
        run("INSERT INTO dumpsample (id) VALUES (2)");
        // Midnight is dumped as a date without a time, so born and seen look alike in this row.
        // The blanks around the name are dropped.
        run("INSERT INTO dumpsample VALUES (3, -7, 0, 1.5, ?, ?, ?, 5, 'lead')",
            {QString::fromUtf8("  caf\u00e9 \u20ac  "), QDate(2026, 2, 1), QDateTime(QDate(2026, 2, 1), QTime(0, 0))});
        // The tab at the end is dropped like a blank, and the comma inside becomes a blank.
        run("INSERT INTO dumpsample (id, name, born, seen) VALUES (4, ?, ?, ?)",
            {QStringLiteral(" Ann, Lee\t"), QDate(2026, 3, 9), QDateTime(QDate(2026, 3, 9), QTime(8, 5))});
        connection().close();
    }

    QTemporaryDir folder_;
};

TEST_P(TableDumpTest, ATableFileHoldsItsRowsInTheDumpForms)
{
    const QString path = QDir(folder_.path()).filePath("dumpsample.txt");
    table_dump::writeTable(session_->openedConnection(), "dumpsample", path);
    EXPECT_EQ(testsupport::fileBytes(path), kGolden);
}

TEST_P(TableDumpTest, TheDumpPacksEveryTableAndLeavesOnlyTheZip)
{
    QFile stray(QDir(folder_.path()).filePath("notes.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    QPointer<shell::transfer::DumpWindow> window = new shell::transfer::DumpWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));

    // No folder has been typed yet, so this click has to bring the message and leave the window
    // open.
    uidriver::click(window, "cmdExp");
    ASSERT_EQ(environment_->prompts().calls().size(), 1);
    EXPECT_EQ(environment_->prompts().calls().front().text, "Folder does not exist.");
    ASSERT_FALSE(window.isNull());

    auto* box = uidriver::child<QLineEdit>(window, "txtFolder");
    box->setFocus();
    // Real key presses followed by Tab, so the box loses focus and reports its edit as finished
    // before the export is clicked.
    QTest::keyClicks(box, folder_.path());
    QTest::keyClick(box, Qt::Key_Tab);
    uidriver::click(window, "cmdExp");
    // The first prompt was the expected one; a further prompt is a failure, and its text goes into
    // the test output.
    for (const platform::PromptCall& call : environment_->prompts().calls().mid(1))
        ADD_FAILURE() << call.text.toStdString();
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));

    const QStringList left = QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, QStringList({"Dump.Zip", "notes.txt"}));
    const QStringList entries = zipEntries(QDir(folder_.path()).filePath("Dump.Zip"));
    EXPECT_TRUE(entries.contains("dumpsample.txt"));
    // The two back ends may report table names in different case, as PostgreSQL folds unquoted
    // names to lower case.
    EXPECT_TRUE(entries.contains("GLSetup.txt", Qt::CaseInsensitive));
    EXPECT_FALSE(entries.contains("notes.txt"));
}

// Close stops the table in hand before its next row; the tables written so
// far, that one's header included, are packed.
TEST_P(TableDumpTest, ADumpStoppedDuringTheSecondTablePacksWhatWasWritten)
{
    int asked = 0;
    table_dump::Progress progress;
    progress.table = [&](const QString&, int, int) { ++asked; };
    // During the first table asked is 1 and the dump goes on; once the second is announced it is
    // 2, so that table stops with its header alone.
    progress.stopped = [&] { return asked > 1; };
    const QStringList written = table_dump::dumpDatabase(session_->openedConnection(), folder_.path(), progress);
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(zipEntries(QDir(folder_.path()).filePath("Dump.Zip")).size(), 2);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList({"Dump.Zip"}));
}

TEST(ExchangeText, Windows1252KeepsItsUpperHalfAndMarksWhatItLacks)
{
    // Four characters that Windows-1252 has, as 80, E9, 9A and 92, and one Chinese character that
    // it lacks and that becomes a question mark. That one can't be restored, so the way back is
    // tested without it.
    const QString text = QString::fromUtf8("\u20ac\u00e9\u0161\u2019 \u4e2d");
    EXPECT_EQ(core::toWindows1252(text), QByteArray("\x80\xe9\x9a\x92 ?"));
    EXPECT_EQ(core::fromWindows1252("\x80\xe9\x9a\x92"), QString::fromUtf8("\u20ac\u00e9\u0161\u2019"));
}

KESTRIX_BOTH_BACKENDS(TableDumpTest);

}  // namespace
