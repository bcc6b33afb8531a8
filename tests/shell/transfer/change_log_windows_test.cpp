/*
 * Checks change logging from the choice of tables to reading the log back. The plain tests cover a
 * two-list choice model and the splitting of a filter into name and value pairs. The fixture tests
 * drive two windows on an opened company database: the set-up window creates the log table, then
 * the triggers, and changes to a chosen table are logged from there on. The viewer takes a log
 * entry and looks up the row as it stands now. Both windows report trouble through prompts that
 * the environment records and the tests read back.
 */
#include "shell/shell_database_test.h"

#include "database/change_log.h"
#include "platform/db/query.h"
#include "shell/transfer/changelog/change_log_setup_window.h"
#include "shell/transfer/changelog/log_reader.h"
#include "shell/transfer/changelog/log_viewer_window.h"
#include "shell/transfer/changelog/table_choice.h"
#include "support/widget_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using shell::transfer::TableChoice;

TEST(TableChoice, SelectAllMovesAllButTheKeptNamesInReverseAndClearAllBringsThemBack)
{
    TableChoice choice;
    choice.reset({"ALPHA", "GLTRD", "beta", "GLSETUP", "Gamma"});
    // Select All takes entries from the end of the left list and appends each to the right, so
    // ALPHA, beta, Gamma arrive as Gamma, beta, ALPHA. The two names held back keep their order.
    choice.selectAll();
    EXPECT_EQ(choice.left(), QStringList({"GLTRD", "GLSETUP"}));
    EXPECT_EQ(choice.right(), QStringList({"Gamma", "beta", "ALPHA"}));
    EXPECT_EQ(choice.rightSelected(), 0);
    // Clear All appends the right list, in its present order, after what stayed on the left, so
    // the order given to reset is not restored.
    choice.clearAll();
    EXPECT_EQ(choice.left(), QStringList({"GLTRD", "GLSETUP", "Gamma", "beta", "ALPHA"}));
    EXPECT_TRUE(choice.right().isEmpty());
    EXPECT_EQ(choice.leftSelected(), 0);
}

TEST(TableChoice, AddAndRemoveMoveTheSelectedEntryAndSelectTheOneBefore)
{
    TableChoice choice;
    choice.reset({"A", "B", "C"});
    choice.selectLeft(2);
    choice.add();
    EXPECT_EQ(choice.left(), QStringList({"A", "B"}));
    EXPECT_EQ(choice.right(), QStringList({"C"}));
    EXPECT_EQ(choice.leftSelected(), 1);
    EXPECT_EQ(choice.rightSelected(), 0);
    // Index 0 has no entry before it, so the selection stays at 0 while B is still there and drops
    // to -1 once B has gone too.
    choice.selectLeft(0);
    choice.add();
    EXPECT_EQ(choice.leftSelected(), 0);
    choice.add();
    EXPECT_TRUE(choice.left().isEmpty());
    EXPECT_EQ(choice.leftSelected(), -1);
    choice.add();  // nothing selected: nothing happens
    EXPECT_EQ(choice.right(), QStringList({"C", "A", "B"}));
    // The last effective add left B selected at index 2 on the right, so this sends B back and
    // selects A at index 1.
    choice.remove();
    EXPECT_EQ(choice.left(), QStringList({"B"}));
    EXPECT_EQ(choice.rightSelected(), 1);
}

TEST(LogFilter, SplitsPairsWithQuotedValuesAndDoubledQuotes)
{
    using shell::transfer::log_reader::splitFilter;
    using Pairs = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(splitFilter("LocID=1 and DocNo=25"), (Pairs{{"LocID", "1"}, {"DocNo", "25"}}));
    // Inside quotes the word "and" and the equals sign are plain text, and a doubled quote stands
    // for one, so the whole filter is a single pair.
    EXPECT_EQ(splitFilter("ItemID='O''Brien and Co=1'"), (Pairs{{"ItemID", "O'Brien and Co=1"}}));
    EXPECT_EQ(splitFilter("ItemID='cut off"), std::nullopt);
    EXPECT_EQ(splitFilter(""), std::nullopt);
    EXPECT_EQ(splitFilter("=1"), std::nullopt);
}

class ChangeLogWindowsTest : public shell_test::AdminShellTest {
protected:
    static QStringList items(QListWidget* list)
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }

    db::Connection& company() { return session_->openedConnection(); }
};

TEST_P(ChangeLogWindowsTest, TheSetUpListsMoveAsTheMenusSayAndCreateRefusesWithoutTheLogTable)
{
    // This 4 comes back at the end of the test as the LocID in the log, although the ICRECH row
    // itself is written with LocID 1.
    run("INSERT INTO ICSETUP (CompanyID, CurrentLocID) VALUES ('C1', 4)");
    auto* window = new shell::transfer::ChangeLogSetupWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    auto* left = uidriver::child<QListWidget>(window, "List1");
    auto* right = uidriver::child<QListWidget>(window, "List2");
    EXPECT_TRUE(uidriver::child<QPushButton>(window, "cmdCrLog")->isEnabled());
    const QStringList chosen = items(right);
    EXPECT_TRUE(chosen.contains("ICRECH", Qt::CaseInsensitive));
    QStringList sorted = chosen;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(chosen, sorted) << "Select All walks backwards";

    uidriver::child<QAction>(window, "mnuClearAll")->trigger();
    EXPECT_EQ(right->count(), 0);
    EXPECT_EQ(left->currentRow(), 0);
    const QString first = left->item(0)->text();
    uidriver::click(window, "cmdAdd");
    EXPECT_EQ(items(right), QStringList({first}));

    // Without the log table nothing is created, and the window says so.
    uidriver::click(window, "cmdCreate");
    ASSERT_FALSE(environment_->prompts().calls().isEmpty());
    EXPECT_TRUE(environment_->prompts().calls().last().text.startsWith("The log table xMasterLog does not exist"));

    uidriver::click(window, "cmdCrLog");
    EXPECT_FALSE(uidriver::child<QPushButton>(window, "cmdCrLog")->isEnabled());
    uidriver::child<QAction>(window, "mnuClearAll")->trigger();
    left->setCurrentRow(int(items(left).indexOf(QRegularExpression("icrech", QRegularExpression::CaseInsensitiveOption))));
    uidriver::click(window, "cmdAdd");
    // The index is looked up again because the add above took a row out of the left list.
    left->setCurrentRow(int(items(left).indexOf(QRegularExpression("schemaversion", QRegularExpression::CaseInsensitiveOption))));
    uidriver::click(window, "cmdAdd");
    // The run gives a single message, naming SchemaVersion, and ICRECH from the same run still
    // gets its trigger, as the logged insert below shows.
    const qsizetype before = environment_->prompts().calls().size();
    uidriver::child<QAction>(window, "mnuCreate")->trigger();
    ASSERT_EQ(environment_->prompts().calls().size(), before + 1);
    EXPECT_TRUE(environment_->prompts().calls().last().text.contains("have no primary key"));
    EXPECT_TRUE(environment_->prompts().calls().last().text.contains("SchemaVersion", Qt::CaseInsensitive));
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 10)");
    EXPECT_EQ(value("SELECT LocID FROM xMasterLog").toInt(), 4);
    delete window;
}

TEST_P(ChangeLogWindowsTest, TheViewerShowsAnEntrysPresentRowAndNotADeletedOne)
{
    database::changelog::createLogTables(company());
    // The triggers write to the log tables, so the tables come first, and both must be in place
    // before the changes below for these to be logged.
    database::changelog::createLogTriggers(company(), "ICRECH", "1");
    run("INSERT INTO ICRECH (LocID, DocNo, Narration) VALUES (1, 10, 'first')");
    run("UPDATE ICRECH SET Narration = 'now' WHERE DocNo = 10");
    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 11)");
    run("DELETE FROM ICRECH WHERE DocNo = 11");
    auto* window = new shell::transfer::LogViewerWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    auto* log = uidriver::child<QTreeWidget>(window, "lstLog");
    auto* data = uidriver::child<QTreeWidget>(window, "lstData");
    ASSERT_EQ(log->topLevelItemCount(), 4);
    EXPECT_EQ(log->topLevelItem(0)->text(4), "Inseted");
    EXPECT_EQ(log->topLevelItem(1)->text(4), "Updated");
    EXPECT_EQ(log->topLevelItem(3)->text(4), "Deleted");

    // Entry 0 is the insert that wrote 'first', yet the grid shows 'now', because the viewer reads
    // the present row and not the values at the time of the change.
    window->showEntry(log->topLevelItem(0));
    ASSERT_EQ(data->topLevelItemCount(), 1);
    // The column is found by its heading, so its position does not matter. If the heading is
    // absent, -1 remains and the ASSERT_GE stops the test before it is used as an index.
    int remarks = -1;
    for (int column = 0; column < data->columnCount(); ++column) {
        if (data->headerItem()->text(column).compare("Narration", Qt::CaseInsensitive) == 0)
            remarks = column;
    }
    ASSERT_GE(remarks, 0);
    EXPECT_EQ(data->topLevelItem(0)->text(remarks), "now");

    // Entry 3 is the delete of DocNo 11, so there is no row to fetch: the grid loses the row it
    // still held from entry 0 and a message says why.
    window->showEntry(log->topLevelItem(3));
    EXPECT_EQ(data->topLevelItemCount(), 0);
    ASSERT_FALSE(environment_->prompts().calls().isEmpty());
    EXPECT_EQ(environment_->prompts().calls().last().text, "This Record is deleted from table so can not be showed.");
    EXPECT_EQ(environment_->prompts().calls().last().title, "Show Data");

    run("INSERT INTO ICRECH (LocID, DocNo) VALUES (1, 12)");
    uidriver::click(window, "Command1");
    EXPECT_EQ(log->topLevelItemCount(), 5);
    delete window;
}

KESTRIX_BOTH_BACKENDS(ChangeLogWindowsTest);

}  // namespace
