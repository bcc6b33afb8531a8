/*
 * Drives the window that adds a column to several tables or drops it from them, and checks the
 * outcome in the database catalogue instead of trusting the window. The fixture opens the window
 * for each test and supplies the steps of a run: type the name, choose the action, refresh the
 * table list, tick tables, process. The name and action are set before the refresh because the
 * list depends on them when deleting. The last test calls the functions beneath the window
 * directly.
 */
#include "shell/shell_database_test.h"

#include "database/catalogue.h"
#include "shell/transfer/columns/column_change.h"
#include "shell/transfer/columns/column_utility_window.h"
#include "support/widget_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using shell::transfer::ColumnChange;

class ColumnUtilityTest : public shell_test::AdminShellTest {
protected:
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // checked here before session_ is used to build the window.
    void SetUp() override
    {
        AdminShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window_ = new shell::transfer::ColumnUtilityWindow(*session_);
        ASSERT_TRUE(uidriver::showActive(*window_));
    }

    void TearDown() override
    {
        // The window works on the session, so it goes before the base class tears down. The
        // pointer is null if set-up stopped early, and deleting null does nothing.
        delete window_.data();
        AdminShellTest::TearDown();
    }

    bool has(const char* table, const char* column)
    {
        return database::catalogue::hasColumn(session_->openedConnection(), table, column);
    }

    // Types the name key by key and leaves the box by Tab.
    void typeName(const QString& name)
    {
        auto* box = uidriver::child<QLineEdit>(window_, "txtCol");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    void tick(const QStringList& tables)
    {
        auto* list = uidriver::child<QListWidget>(window_, "lstTbl");
        for (const QString& table : tables) {
            // MatchFixedString compares the whole text without regard to case. Requiring exactly
            // one match also protects front() on the next lines from an empty list.
            const QList<QListWidgetItem*> found = list->findItems(table, Qt::MatchFixedString);
            ASSERT_EQ(found.size(), 1) << table.toStdString();
            found.front()->setCheckState(Qt::Checked);
        }
    }

    QStringList listed()
    {
        QStringList names;
        auto* list = uidriver::child<QListWidget>(window_, "lstTbl");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text().toUpper();
        return names;
    }

    QPointer<shell::transfer::ColumnUtilityWindow> window_;
};

TEST_P(ColumnUtilityTest, AddsToTheTickedTablesThatLackItAndDropsFromThoseThatHaveIt)
{
    // GLSEG2 starts with the column and GLSEG1 without it, so one run of the add meets both cases;
    // the table that already has it is passed over without a prompt.
    run("ALTER TABLE GLSEG2 ADD COLUMN Budget INTEGER");
    typeName("Budget");
    uidriver::child<QComboBox>(window_, "cboColType")->setCurrentText("int");
    uidriver::click(window_, "cmdRefresh");
    EXPECT_TRUE(listed().contains("GLSEG1"));
    tick({"GLSEG1", "GLSEG2"});
    uidriver::click(window_, "cmdProcess");
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
    EXPECT_TRUE(has("GLSEG1", "Budget"));
    EXPECT_FALSE(has("GLAMF", "Budget"));
    run("UPDATE GLSEG1 SET Budget = 12");

    uidriver::child<QComboBox>(window_, "cboAlter")->setCurrentText("Delete Field");
    uidriver::click(window_, "cmdRefresh");
    // For a delete the list narrows to the tables that hold the column, which are the two ticked
    // above and not GLAMF.
    EXPECT_EQ(listed(), QStringList({"GLSEG1", "GLSEG2"}));
    uidriver::click(window_, "cmdSelect1");
    uidriver::click(window_, "cmdProcess");
    EXPECT_FALSE(has("GLSEG1", "Budget"));
    EXPECT_FALSE(has("GLSEG2", "Budget"));
}

TEST_P(ColumnUtilityTest, ANameThatIsNoPlainIdentifierIsRefusedWithNothingRun)
{
    for (const char* name : {"x int; drop table GLTRD --", "a b", ""}) {
        SCOPED_TRACE(name);
        const qsizetype before = environment_->prompts().calls().size();
        typeName(name);
        uidriver::click(window_, "cmdRefresh");
        uidriver::click(window_, "cmdSelect1");
        uidriver::click(window_, "cmdProcess");
        // Recorded prompts pile up over the loop, so mid(before) cuts out this round's. There is
        // one for three clicks, and its text names cmdProcess.
        const QList<platform::PromptCall> said = environment_->prompts().calls().mid(before);
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said.front().text,
                  "Error 0 (" + shell::transfer::kColumnNameRefusal +
                      ") in procedure cmdProcess_Click of Form frmSQLUtl");
        EXPECT_TRUE(database::catalogue::hasUserTable(session_->openedConnection(), "GLTRD"));
        // Columns x and a are what the first two names would leave behind if their text were
        // pasted into the statement as it stands.
        EXPECT_FALSE(has("GLSEG1", "x"));
        EXPECT_FALSE(has("GLSEG1", "a"));
    }
}

TEST_P(ColumnUtilityTest, UnderscoreAndPercentAreNoWildcards)
{
    run("ALTER TABLE GLSEG2 ADD COLUMN Sys1 INTEGER");
    // In an SQL LIKE pattern both names would match Sys1, since an underscore stands for one
    // character and a percent sign for a run of them. Here they must be compared literally.
    EXPECT_EQ(shell::transfer::tablesWithColumn(session_->openedConnection(), "Sys_"), QStringList());
    EXPECT_EQ(shell::transfer::tablesWithColumn(session_->openedConnection(), "Sys%"), QStringList());
    // A drop for a name the table lacks changes nothing; matched as a pattern, it would take Sys1
    // away.
    shell::transfer::changeColumn(session_->openedConnection(), ColumnChange::Drop, {"GLSEG2"}, "Sys_", "int");
    EXPECT_TRUE(has("GLSEG2", "Sys1"));
}

KESTRIX_BOTH_BACKENDS(ColumnUtilityTest);

}  // namespace
