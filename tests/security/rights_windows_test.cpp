/*
 * Drives the object rights and location rights windows through their child widgets and checks what
 * they write to the company database. Before each test fillCompany() seeds the users, objects and
 * locations and points security_ at that company. A test then opens a window on security_, works
 * it with choose(), tick() and click(), and reads the tables back with objectRights() or
 * locationRights(), so the check does not depend on what the grid shows. Message boxes go to
 * prompts_, where a test can count them and read their text; an empty list means the window raised
 * no complaint.
 */
#include "rights_company_test.h"
#include "security_test_environment.h"
#include "support/widget_driver.h"
#include "support/builders/location.h"

#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "security/location_rights_window.h"
#include "security/object_rights_window.h"
#include "security/security.h"
#include "widgets/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::MessageIcon;
using platform::ScopedPrompts;
using platform::ScriptedPrompts;
using uidriver::child;
using uidriver::click;

namespace {

// A company with a small rights catalogue and three locations, and a store
// with the users the windows list (and the ones they must not).
class RightsWindows : public security_test::RightsCompanyTest {
protected:
    // Runs from SetUp() once the database is there. The store is created before users are added to
    // it, and security_ is given the company's connection string last, which is the company the
    // windows then work on. LOCATION rows 1 to 3 and four objects are the counts the tests rely
    // on.
    void fillCompany() override
    {
        environment_.createStore();
        for (const char* user : {"CLERK", "admin", "SALES", "Ormel", "KESTRIX", "BUYER"})
            environment_.addUser(QString::fromLatin1(user), QStringLiteral("x"));
        addObject("GLCOA", "Chart of Accounts", "Accounts", "Setup");
        addObject("GLJV", "Journal Vouchers", "Accounts", "Entry");
        addObject("ICRec", "Receipts Entry", "Inventory", "Entry");
        addObject("ICItems", "Items", "Inventory", "Setup");
        for (int loc : {1, 2, 3})
            testsupport::addLocation(connection(), loc, QStringLiteral("Location %1").arg(loc));
        environment_.initialise(security_);
        security_.setReturnConnectionString(connectionString());
    }

    // "KEY=rights" of a user, ordered by key.
    QStringList objectRights(const char* user)
    {
        // The inner join leaves out a right whose object is gone from Objects, so such a row would
        // not show up in this list. An object without a UserAuth row is absent too, which differs
        // from a stored right of 0.
        db::Query query(connection(), QStringLiteral("SELECT o.ObjSName, a.Rights FROM UserAuth a JOIN Objects o "
                                                     "ON o.ObjID = a.ObjID WHERE a.UserID = ? ORDER BY o.ObjSName"));
        query.exec({QString::fromLatin1(user)});
        QStringList rows;
        while (query.next())
            rows.append(query.text(QStringLiteral("ObjSName")) + u'=' + query.text(QStringLiteral("Rights")));
        return rows;
    }

    // "LocID/LocType" of a user.
    QStringList locationRights(const char* user)
    {
        // In the tests below LocType 0 is what grantLocation() writes by default, 1 is transfer
        // from and 2 is transfer to. One location can therefore give up to three rows, such as
        // "1/0", "1/1" and "1/2".
        db::Query query(connection(),
                        QStringLiteral("SELECT LocID, LocType FROM UserLocs WHERE UserID = ? ORDER BY LocID, LocType"));
        query.exec({QString::fromLatin1(user)});
        QStringList rows;
        while (query.next())
            rows.append(query.text(QStringLiteral("LocID")) + u'/' + query.text(QStringLiteral("LocType")));
        return rows;
    }

    static QStringList items(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    // Makes the item with exactly this text current, as a user's pick would, so that the window
    // reacts to it. The text must occur once in the list; an empty text picks a blank entry. A
    // failed ASSERT leaves this helper but not the calling test, which runs on with the old
    // choice.
    static void choose(QWidget* window, const char* list, const QString& text)
    {
        auto* widget = child<QListWidget>(window, list);
        const auto found = widget->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        widget->setCurrentItem(found.first());
    }

    static widgets::DataGrid* grid(QWidget* window) { return child<widgets::DataGrid>(window, "grdAuth"); }

    // Sets a tick box by way of the current cell, which has to move to the row first because
    // setValue() takes a column and no row. As in choose(), a failed ASSERT ends the helper and
    // not the test.
    static void tick(QWidget* window, int row, int col, bool value)
    {
        widgets::DataGrid* g = grid(window);
        ASSERT_TRUE(g->setCurrentCell(row, col));
        g->setValue(col, value);
    }

    // Members are destroyed in reverse order, so security_ goes first and the environment with its
    // store outlives both the prompts and security_.
    security_test::SecurityTestEnvironment environment_;
    ScopedPrompts<ScriptedPrompts> prompts_;
    security::Security security_;
};

TEST_P(RightsWindows, ObjectRightsListsUsersModulesAndCopySources)
{
    // ADMIN holds a right of 1 and SALES a right of 0. The copy sources below list ADMIN alone, so
    // a user whose rights are all 0 is not offered as a source.
    grant("ADMIN", "GLJV", 1);
    grant("SALES", "GLCOA", 0);
    security::ObjectRightsWindow window(security_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("User Authorities"));
    // Six users are in the store; admin, Ormel and KESTRIX must be left out, and the other three
    // keep the order in which they were added.
    EXPECT_EQ(items(child<QListWidget>(&window, "cboUser")),
              (QStringList{QStringLiteral("CLERK"), QStringLiteral("SALES"), QStringLiteral("BUYER")}));
    EXPECT_EQ(items(child<QListWidget>(&window, "lstModules")),
              (QStringList{QStringLiteral("All Modules"), QStringLiteral("Accounts"), QStringLiteral("Inventory")}));
    EXPECT_EQ(items(child<QListWidget>(&window, "lstMenu")),
              (QStringList{QStringLiteral("All Menus"), QStringLiteral("Entry"), QStringLiteral("Setup")}));
    auto* sources = child<QComboBox>(&window, "cboUser1");
    ASSERT_EQ(sources->count(), 1);
    EXPECT_EQ(sources->itemText(0), QStringLiteral("ADMIN"));
    // With no user chosen the object grid is empty, unlike the location grid, which lists its rows
    // at once.
    EXPECT_EQ(grid(&window)->model()->rowCount(), 0);

    // Inventory has objects under both Entry and Setup, so narrowing to it must still offer the
    // two sub-menus.
    choose(&window, "lstModules", QStringLiteral("Inventory"));
    EXPECT_EQ(items(child<QListWidget>(&window, "lstMenu")),
              (QStringList{QStringLiteral("All Menus"), QStringLiteral("Entry"), QStringLiteral("Setup")}));
    EXPECT_TRUE(prompts_->calls().isEmpty());
}

// The user list gets the focus when the window opens; that must not choose
// its first user.
TEST_P(RightsWindows, OpeningTheWindowsChoosesNoUser)
{
    grant("CLERK", "GLJV", 1);
    security::ObjectRightsWindow objects(security_);
    security::LocationRightsWindow locations(security_);
    for (QWidget* window : {static_cast<QWidget*>(&objects), static_cast<QWidget*>(&locations)}) {
        window->show();
        QApplication::setActiveWindow(window);
        // The focus arrives through events, and focusWidget() reports a widget of the active
        // window, so the window is shown, activated and its events handled before the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), child<QListWidget>(window, "cboUser")) << window->objectName().toStdString();
        EXPECT_TRUE(child<QListWidget>(window, "cboUser")->selectedItems().isEmpty()) << window->objectName().toStdString();
    }
    EXPECT_EQ(grid(&objects)->model()->rowCount(), 0);
    // CLERK is first in the list and would be the one changed if focus had chosen a user. The
    // rights must therefore be the same after select and save in both windows.
    click(&objects, "cmdSelect");
    click(&objects, "cmdSave");
    click(&locations, "cmdSelect");
    click(&locations, "cmdSave");
    EXPECT_EQ(objectRights("CLERK"), QStringList{QStringLiteral("GLJV=1")});
    EXPECT_TRUE(locationRights("CLERK").isEmpty());
}

TEST_P(RightsWindows, ObjectRightsSaveWritesOnlyTheRowsShown)
{
    grant("CLERK", "GLJV", 1);
    grant("CLERK", "ICRec", 1);
    security::ObjectRightsWindow window(security_);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    // No filter is set, so the four objects are listed, including the two CLERK has no right to.
    // The order is Journal Vouchers, Chart of Accounts, Receipts Entry, Items. Column 1 is the
    // sub-menu, 2 the caption and 3 the right.
    ASSERT_EQ(grid(&window)->model()->rowCount(), 4);
    // By module, sub-menu and caption.
    EXPECT_EQ(grid(&window)->value(0, 2).toString(), QStringLiteral("Journal Vouchers"));
    EXPECT_EQ(grid(&window)->value(1, 1).toString(), QStringLiteral("Setup"));
    EXPECT_TRUE(grid(&window)->value(0, 3).toBool());
    EXPECT_FALSE(grid(&window)->value(1, 3).toBool());

    choose(&window, "lstModules", QStringLiteral("Accounts"));
    ASSERT_EQ(grid(&window)->model()->rowCount(), 2);
    tick(&window, 0, 3, false);  // GLJV
    tick(&window, 1, 3, true);   // GLCOA
    click(&window, "cmdSave");
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
    // The unticked GLJV stays as a row with 0 instead of being deleted, and GLCOA gets a new row.
    // ICRec was filtered out of the grid and keeps its 1; ICItems, also hidden, gets no row.
    EXPECT_EQ(objectRights("CLERK"),
              (QStringList{QStringLiteral("GLCOA=1"), QStringLiteral("GLJV=0"), QStringLiteral("ICRec=1")}));
    EXPECT_TRUE(window.isEnabled());
}

TEST_P(RightsWindows, ABlankModuleOrSubMenuListsTheRowsWhoseEntryIsBlank)
{
    addObject("LOOSE", "Loose screen", "", "");
    addObject("GLODD", "Odd screen", "Accounts", "");
    security::ObjectRightsWindow window(security_);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    // The four objects from fillCompany() and the two added here.
    EXPECT_EQ(grid(&window)->model()->rowCount(), 6);
    // The blank entry is a filter of its own and must not act like "All Modules". It matches LOOSE
    // but not GLODD, whose module is Accounts and whose sub-menu alone is blank.
    choose(&window, "lstModules", QString());
    ASSERT_EQ(grid(&window)->model()->rowCount(), 1);
    EXPECT_EQ(grid(&window)->value(0, 2).toString(), QStringLiteral("Loose screen"));
    choose(&window, "lstModules", QStringLiteral("Accounts"));
    // Accounts now has three objects, and the blank sub-menu narrows them to GLODD.
    choose(&window, "lstMenu", QString());
    ASSERT_EQ(grid(&window)->model()->rowCount(), 1);
    EXPECT_EQ(grid(&window)->value(0, 2).toString(), QStringLiteral("Odd screen"));
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
}

TEST_P(RightsWindows, ObjectRightsSelectAllAndNoUser)
{
    security::ObjectRightsWindow window(security_);
    // With no user chosen, save and refresh have nobody to work on and must write no rights.
    click(&window, "cmdSave");
    click(&window, "cmdRef");
    EXPECT_TRUE(objectRights("CLERK").isEmpty());
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    click(&window, "cmdSelect");
    EXPECT_EQ(child<QPushButton>(&window, "cmdSelect")->text(), QStringLiteral("deselect all"));
    click(&window, "cmdSave");
    // One row for each of the four objects, since no filter was set.
    EXPECT_EQ(objectRights("CLERK").size(), 4);
    choose(&window, "cboUser", QStringLiteral("SALES"));
    // The button keeps its state when the user changes: it still says "deselect all" although
    // SALES has no rights yet. The next click therefore clears the grid and turns the caption
    // back.
    EXPECT_EQ(child<QPushButton>(&window, "cmdSelect")->text(), QStringLiteral("deselect all"));
    click(&window, "cmdSelect");
    EXPECT_EQ(child<QPushButton>(&window, "cmdSelect")->text(), QStringLiteral("select all"));
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(grid(&window)->value(row, 3).toBool());
}

TEST_P(RightsWindows, ObjectRightsCopyReplacesEveryRightOfTheTarget)
{
    grant("SALES", "GLJV", 1);
    grant("SALES", "ICRec", 0);
    grant("CLERK", "GLCOA", 1);
    security::ObjectRightsWindow window(security_);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    // The source is picked in this box and the target in the user list. SALES is offered here
    // because of its right of 1 on GLJV.
    auto* sources = child<QComboBox>(&window, "cboUser1");
    sources->setCurrentIndex(sources->findText(QStringLiteral("SALES")));
    // The filter does not narrow a copy.
    choose(&window, "lstModules", QStringLiteral("Inventory"));
    click(&window, "cmdCopy");
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
    // The target ends up with the source's rows and nothing else: its own GLCOA is gone, and the 0
    // on ICRec is copied as a 0. GLJV belongs to Accounts, so it also shows that the Inventory
    // filter was ignored.
    EXPECT_EQ(objectRights("CLERK"), (QStringList{QStringLiteral("GLJV=1"), QStringLiteral("ICRec=0")}));
    EXPECT_EQ(objectRights("SALES"), (QStringList{QStringLiteral("GLJV=1"), QStringLiteral("ICRec=0")}));
    // Copying a user onto himself does nothing.
    choose(&window, "cboUser", QStringLiteral("SALES"));
    // A copy that cleared the target before reading the source would lose both rows here.
    click(&window, "cmdCopy");
    EXPECT_EQ(objectRights("SALES").size(), 2);
}

TEST_P(RightsWindows, AnEmptyCatalogueIsReportedAndLeavesTheListsUsable)
{
    grant("CLERK", "GLJV", 1);
    security::ObjectRightsWindow window(security_);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    ASSERT_EQ(grid(&window)->model()->rowCount(), 4);
    // The catalogue is emptied behind the open window, which shows its four old rows until cmdRef
    // reads again.
    db::execute(connection(), QStringLiteral("DELETE FROM Objects"));
    click(&window, "cmdRef");
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_EQ(prompts_->calls()[0].text, QStringLiteral("There are no rights objects to show."));
    EXPECT_EQ(prompts_->calls()[0].title, QString());
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::None);
    EXPECT_EQ(grid(&window)->model()->rowCount(), 0);
    // The lists must stay enabled after the message, or the user could not go on working in the
    // window.
    for (const char* list : {"cboUser", "lstModules", "lstMenu"})
        EXPECT_TRUE(child<QListWidget>(&window, list)->isEnabled()) << list;
}

TEST_P(RightsWindows, HomeAndEndGoToTheFirstAndLastRow)
{
    security::LocationRightsWindow window(security_);
    widgets::DataGrid* g = grid(&window);
    // Starting in the middle of the three rows makes both keys move. The column must stay at 2, so
    // the keys change the row and not the cell within it.
    ASSERT_TRUE(g->setCurrentCell(1, 2));
    for (const auto& [key, row] : {std::pair{Qt::Key_End, 2}, std::pair{Qt::Key_Home, 0}}) {
        // sendEvent() delivers the key at once and straight to the grid, so the window need not be
        // shown or have the focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &press);
        EXPECT_EQ(g->currentRow(), row);
        EXPECT_EQ(g->currentColumn(), 2);
    }
}

// A save that fails part-way leaves every right as it was and says so.
TEST_P(RightsWindows, AFailedObjectRightsSaveChangesNothing)
{
    grant("CLERK", "GLJV", 1);
    security::ObjectRightsWindow window(security_);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    click(&window, "cmdSelect");
    // Another workstation removes an object the grid still shows.
    db::execute(connection(), QStringLiteral("DELETE FROM Objects WHERE ObjSName = ?"), {QStringLiteral("ICItems")});
    // The grid still has four ticked rows but Objects has three. ICItems sorts last, so a save
    // going down the grid would have written the other rows before it fails.
    click(&window, "cmdSave");
    ASSERT_EQ(prompts_->calls().size(), 1);
    // The start and end of the text are compared and the part between them is left open, as the
    // error differs between database backends.
    EXPECT_TRUE(prompts_->calls()[0].text.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(prompts_->calls()[0].text.endsWith(QStringLiteral(" in procedure cmdSave_Click of Form frmAuth")))
        << prompts_->calls()[0].text.toStdString();
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Critical);
    // GLCOA and ICRec were ticked too and still exist, so they would show up here if part of the
    // save had been kept.
    EXPECT_EQ(objectRights("CLERK"), QStringList{QStringLiteral("GLJV=1")});
    EXPECT_TRUE(window.isEnabled());
}

TEST_P(RightsWindows, LocationRightsSaveReplacesTheUsersRows)
{
    testsupport::grantLocation(connection(), QStringLiteral("CLERK"), 3);
    security::LocationRightsWindow window(security_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("User Locations"));
    EXPECT_EQ(items(child<QListWidget>(&window, "cboUser")),
              (QStringList{QStringLiteral("CLERK"), QStringLiteral("SALES"), QStringLiteral("BUYER")}));
    // The locations are listed before a user is chosen, with their boxes clear. Column 0 is the
    // number, 1 the name, 2 the right of type 0 and 3 the transfer from right.
    ASSERT_EQ(grid(&window)->model()->rowCount(), 3);
    EXPECT_EQ(grid(&window)->value(2, 0).toString(), QStringLiteral("3"));
    EXPECT_EQ(grid(&window)->value(2, 1).toString(), QStringLiteral("Location 3"));
    EXPECT_FALSE(grid(&window)->value(2, 2).toBool());

    choose(&window, "cboUser", QStringLiteral("CLERK"));
    EXPECT_TRUE(grid(&window)->value(2, 2).toBool());
    tick(&window, 0, 3, true);  // transfer from location 1 alone
    tick(&window, 2, 2, false);
    click(&window, "cmdSave");
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
    // Here a cleared box removes the row, where the object window would store a 0. Location 3
    // loses its "3/0" and location 1 gains "1/1".
    EXPECT_EQ(locationRights("CLERK"), QStringList{QStringLiteral("1/1")});
    // The rights are separate: transfer from location 1 does not bring the type 0 right with it.
    EXPECT_TRUE(security_.getLocRights(QStringLiteral("CLERK"), 1, 1));
    EXPECT_FALSE(security_.getLocRights(QStringLiteral("CLERK"), 1, 0));

    click(&window, "cmdSelect");
    click(&window, "cmdSave");
    // Three locations with three types of right each.
    EXPECT_EQ(locationRights("CLERK").size(), 9);
    // The second click clears the boxes again, and saving an empty grid for a chosen user removes
    // the rows he had.
    click(&window, "cmdSelect");
    click(&window, "cmdSave");
    EXPECT_TRUE(locationRights("CLERK").isEmpty());
}

TEST_P(RightsWindows, AFailedLocationReadKeepsTheCompanyConnection)
{
    testsupport::grantLocation(connection(), QStringLiteral("CLERK"), 3);
    // With the table renamed, reading the locations fails on a connection that is otherwise sound.
    db::execute(connection(), QStringLiteral("ALTER TABLE ICLOC RENAME TO ICLOC_AWAY"));
    // One answer for each of the three boxes counted below.
    for (int box = 0; box < 3; ++box)
        prompts_->answer(platform::MessageAnswer::Ok);
    security::LocationRightsWindow window(security_);
    ASSERT_EQ(prompts_->calls().size(), 1) << prompts_->messages().join(u'|').toStdString();
    EXPECT_EQ(prompts_->calls()[0].icon, MessageIcon::Critical);
    choose(&window, "cboUser", QStringLiteral("CLERK"));
    click(&window, "cmdSave");
    ASSERT_EQ(prompts_->calls().size(), 3) << prompts_->messages().join(u'|').toStdString();
    // A save replaces the user's rows, so saving the grid after a failed read would wipe out his
    // rights. It must refuse, and the stored "3/0" must survive.
    EXPECT_TRUE(prompts_->messages().last().contains(QStringLiteral("The locations could not be read, so no rights were saved.")))
        << prompts_->messages().last().toStdString();
    EXPECT_EQ(locationRights("CLERK"), QStringList{QStringLiteral("3/0")});

    db::execute(connection(), QStringLiteral("ALTER TABLE ICLOC_AWAY RENAME TO ICLOC"));
    // The same window recovers with a refresh: the connection still works, CLERK is still chosen
    // and his right on location 3 is ticked again. The count of boxes stays at three.
    click(&window, "cmdRef");
    ASSERT_EQ(grid(&window)->model()->rowCount(), 3);
    EXPECT_TRUE(grid(&window)->value(2, 2).toBool());
    EXPECT_EQ(prompts_->calls().size(), 3) << prompts_->messages().join(u'|').toStdString();
}

TEST_P(RightsWindows, LocationRightsWithNoUserChangeNothing)
{
    testsupport::grantLocation(connection(), QStringLiteral("CLERK"), 2, testsupport::LocationRight::TransferTo);
    security::LocationRightsWindow window(security_);
    // Select all works on the grid even without a user, which makes the save that follows the real
    // test: the ticks must reach no one, and CLERK keeps "2/2".
    click(&window, "cmdSelect");
    click(&window, "cmdSave");
    click(&window, "cmdRef");
    EXPECT_EQ(locationRights("CLERK"), QStringList{QStringLiteral("2/2")});
    EXPECT_TRUE(child<QPushButton>(&window, "cmdSave")->isEnabled());
}

// The window opened again after another company was opened works on that one.
TEST_P(RightsWindows, LocationRightsFollowTheCompanyOpenNow)
{
    security_.setupUserLocs();
    // setupUserLocs() does not hand back its window, so it is looked up among the top-level
    // widgets by object name.
    QWidget* first = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmUserLocs") && top->isVisible())
            first = top;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(grid(first)->model()->rowCount(), 3);
    first->close();
    // Carries out a pending deleteLater() now, so that the first window is out of the way before
    // the second is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString other = environment_.addFileProfile(QStringLiteral("OTHER"), QStringLiteral("Other"));
    {
        // The block destroys this connection before the window is opened on the same company.
        db::Connection company(other);
        company.open();
        testsupport::addLocation(company, 9, QStringLiteral("Elsewhere"));
    }
    security_.setReturnConnectionString(other);
    security_.setupUserLocs();
    QWidget* second = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmUserLocs") && top->isVisible())
            second = top;
    ASSERT_NE(second, nullptr);
    // The new company has one location. Three rows would mean the window still reads the first
    // one.
    ASSERT_EQ(grid(second)->model()->rowCount(), 1);
    EXPECT_EQ(grid(second)->value(0, 1).toString(), QStringLiteral("Elsewhere"));
    second->close();
}

TEST_P(RightsWindows, BothRightsReportsPreview)
{
    grant("CLERK", "GLJV", 1);
    grant("SALES", "ICRec", 1);
    // The report files are taken from the reports folder beside the test program.
    environment_.setMachineValue(QStringLiteral("Reports"), QCoreApplication::applicationDirPath() + QStringLiteral("/reports"));
    security::ObjectRightsWindow window(security_);
    for (const char* action : {"mnuPrint", "mnuUserPrint"})
        child<QAction>(&window, action)->trigger();
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->messages().join(u'|').toStdString();
    QStringList previews;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle().contains(QStringLiteral(".rpt"))) {
            // The title is noted before the window is closed. Closing each preview keeps it from
            // being found by a later test that walks the top-level widgets.
            previews.append(top->windowTitle());
            top->close();
        }
    ASSERT_EQ(previews.size(), 2) << previews.join(u'|').toStdString();
    // topLevelWidgets() promises no order, so the titles are joined and searched instead of
    // compared by position.
    EXPECT_TRUE(previews.join(u'|').contains(QStringLiteral("userrights.rpt")));
    EXPECT_TRUE(previews.join(u'|').contains(QStringLiteral("rightsbyuser.rpt")));
}

// TEST_P cases need an instantiation to run; this one supplies the database backends as the
// parameter.
KESTRIX_BOTH_BACKENDS(RightsWindows);

}  // namespace
