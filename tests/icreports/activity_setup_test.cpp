/*
 * Types into the activity set-up screen and checks that the tables and the two grids agree. Titles
 * stand in grdH and their account lines in grdD, tied together by the title's LineID; moving to
 * another title reloads grdD, and leaving an edited account row with Tab writes it. Rows prepared
 * through store() must exist before open(), because the screen reads them as it opens. stored()
 * then gives the state of the database and shown() that of a grid.
 */
#include "inventory/reports/activity_line_store.h"
#include "inventory/reports/activity_setup_screen.h"
#include "platform/db/query.h"
#include "support/hosted_screen.h"
#include "support/settings_database_test.h"
#include "support/widget_driver.h"
#include "widgets/data_grid.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>

namespace {

using inventory::ActivitySetupScreen;
using uidriver::click;
using uidriver::press;
using uidriver::type;
using uidriver::typeInCell;

// The activity line set-up driven as a user does, over two accounts.
class ActivitySetupTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO GLAMF (AccountID, AccountName) VALUES ('01-001-0001', 'Cash'), ('01-001-0002', 'Bank')");
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what the screen works on. Deleting
        // through an empty QPointer does nothing, so a test that never opened the screen passes
        // here too.
        delete host_;
        // Catches messages no test had prepared an answer for.
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    ActivitySetupScreen* open()
    {
        // The cast gives null when the hosted control is of another class, which is why the tests
        // assert the result before using it.
        return qobject_cast<ActivitySetupScreen*>(
            testsupport::openHostedScreen(host_, "QvICRPTS.ctlActivitySetup", "ACTIVITIES SETUP", connection()));
    }
    inventory::ActivityLineStore store() { return inventory::ActivityLineStore(connection()); }

    // "LineID Title" of every title, then "LineID AccountID Detail" of every account line.
    QString stored()
    {
        QStringList rows;
        for (const auto& t : store().titles())
            rows << QString("%1 %2").arg(t.lineId).arg(t.title);
        // Read straight from the table, so that account lines whose title is gone would show up as
        // well. The sort keeps the string the same on both backends.
        db::Query lines(connection(), "SELECT LineID, AccountID, Detail FROM TMPD ORDER BY LineID, AccountID");
        lines.exec();
        while (lines.next())
            rows << QString("%1 %2 %3").arg(lines.integer("LineID")).arg(lines.text("AccountID")).arg(lines.integer("Detail"));
        return rows.join(u'|');
    }
    static QString shown(widgets::DataGrid* grid, int cols)
    {
        QStringList rows;
        // Stops at the add row, the blank line for new entries, which holds nothing stored. A grid
        // without rows therefore gives an empty string.
        for (int r = 0; r < grid->model()->rowCount() && !grid->isAddRow(r); ++r) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << grid->value(r, c).toString();
            rows << cells.join(u' ');
        }
        return rows.join(u'|');
    }

    QPointer<widgets::HostWindow> host_;
};

TEST_P(ActivitySetupTest, ATitleAndItsAccountsAreStoredWithTheTitlesLineId)
{
    // Uses up one LineID and removes its title, so that the screen starts empty while the next id
    // must still be earlier + 1.
    const std::int64_t earlier = store().addTitle("Old");
    store().removeAll();
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown(screen->grdH, 1), "");
    ASSERT_TRUE(typeInCell(screen->grdH, 0, ActivitySetupScreen::Title, "Cash Sales"));
    // The digits are typed without dashes; the cell turns 010010001 into 01-001-0001.
    ASSERT_TRUE(typeInCell(screen->grdD, 0, ActivitySetupScreen::AccountId, "010010001"));
    press(Qt::Key_Tab);
    // A LineID is never given again, even after its title is gone.
    const QString id = QString::number(earlier + 1);
    EXPECT_EQ(stored(), id + " Cash Sales|" + id + " 01-001-0001 0");
    // A space in the tick cell flips it, and the detail goes from 0 to 1 in the table without a
    // further Tab.
    ASSERT_TRUE(typeInCell(screen->grdD, 0, ActivitySetupScreen::ShowLedger, " "));
    EXPECT_EQ(stored(), id + " Cash Sales|" + id + " 01-001-0001 1");

    // The lookup writes the account cell of the current row.
    screen->grdD->setCurrentCell(1, ActivitySetupScreen::AccountId);
    // Has to be set up before the button signal, since the modal lookup holds up that call until
    // it is closed. The handler picks the second account, 01-001-0002.
    uidriver::onNextModal([](QWidget* lookup) {
        EXPECT_EQ(lookup->windowTitle(), "Finder - Chart of Account");
        auto* list = uidriver::child<QAbstractItemView>(lookup, "lstFinder");
        list->setCurrentIndex(list->model()->index(1, 0));
        click(lookup, "cmdSelect");
    });
    emit screen->grdD->buttonClicked(ActivitySetupScreen::AccountId);
    EXPECT_EQ(stored(), id + " Cash Sales|" + id + " 01-001-0001 1|" + id + " 01-001-0002 0");
    // Reads the rows again, which shows that the grid matches the tables and not just what was
    // typed.
    click(screen->cmdRefresh);
    EXPECT_EQ(shown(screen->grdD, 3), "01-001-0001 Cash true|01-001-0002 Bank false");
}

TEST_P(ActivitySetupTest, TheAccountsFollowTheCurrentTitle)
{
    // The two titles differ in their lines: Sales has one account and Banks none, so a grid that
    // failed to follow would be noticed.
    const std::int64_t sales = store().addTitle("Sales");
    const std::int64_t banks = store().addTitle("Banks");
    store().saveAccount(sales, "", "01-001-0001", true);
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown(screen->grdH, 1), "Sales|Banks");
    EXPECT_EQ(shown(screen->grdD, 2), "01-001-0001 Cash");
    screen->grdH->setFocus();
    screen->grdH->setCurrentCell(1, ActivitySetupScreen::Title);
    EXPECT_EQ(shown(screen->grdD, 2), "");
    EXPECT_TRUE(screen->grdD->isAddRow(0));
    // The new line must take the LineID of the title now current, Banks, and not that of Sales,
    // which was current at opening.
    ASSERT_TRUE(typeInCell(screen->grdD, 0, ActivitySetupScreen::AccountId, "010010002"));
    press(Qt::Key_Tab);
    EXPECT_EQ(store().accounts(banks).size(), 1u);
    screen->grdH->setFocus();
    screen->grdH->setCurrentCell(0, ActivitySetupScreen::Title);
    EXPECT_EQ(shown(screen->grdD, 2), "01-001-0001 Cash");
}

TEST_P(ActivitySetupTest, ARefusedAccountShowsWhyAndStaysInTheGrid)
{
    const std::int64_t sales = store().addTitle("Sales");
    store().saveAccount(sales, "", "01-001-0001", false);
    auto* screen = open();
    ASSERT_TRUE(screen);
    prompts().answer(platform::MessageAnswer::Ok);
    // Row 1 is the add row, and the account typed there is already stored for this title, so
    // saving it is refused.
    ASSERT_TRUE(typeInCell(screen->grdD, 1, ActivitySetupScreen::AccountId, "010010001"));
    press(Qt::Key_Tab);
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().title, "ACTIVITIES SETUP");
    EXPECT_EQ(screen->grdD->text(ActivitySetupScreen::AccountId), "01-001-0001");
    // The row stays dirty with its text in place, so the user can correct the entry, while the
    // table still holds the single line from before.
    EXPECT_TRUE(screen->grdD->isRowDirty());
    EXPECT_EQ(store().accounts(sales).size(), 1u);
}

TEST_P(ActivitySetupTest, InitialisingAsksFirstAndRemovesTitlesWithTheirAccounts)
{
    const std::int64_t sales = store().addTitle("Sales");
    store().saveAccount(sales, "", "01-001-0001", false);
    auto* screen = open();
    ASSERT_TRUE(screen);
    prompts().answer(platform::MessageAnswer::No);
    click(screen->cmdInit);
    // One arg call fills both places marked %1, giving the title line and the account line the
    // same LineID.
    EXPECT_EQ(stored(), QString("%1 Sales|%1 01-001-0001 0").arg(sales));
    prompts().answer(platform::MessageAnswer::Yes);
    click(screen->cmdInit);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(shown(screen->grdH, 1), "");
    // The question came up twice; the last call is the one answered with Yes.
    const platform::PromptCall& asked = prompts().calls().back();
    EXPECT_EQ(QStringList({asked.text, asked.title}),
              QStringList({"Are you sure you want to inilize data?", "Delete All"}));
    EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(asked.icon, platform::MessageIcon::Question);
}

KESTRIX_BOTH_BACKENDS(ActivitySetupTest);

}  // namespace
