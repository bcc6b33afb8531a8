/*
 * Builds the database, hosts the screen and simulates the user for the document screen tests.
 * SetUp stores company options, inventory options, three locations and two items; a test may then
 * change the options or store orders before open() puts an OrderFrameScreen into host_ and keeps
 * it in screen_. The input helpers act on that screen, so open() has to come first. TearDown
 * closes the host and checks that no prompt went unanswered.
 */
#include "docscreen_fixture.h"

#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "support/builders/company_options.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/hosted_screen.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace docscreen_test {

void DocScreenTest::SetUp()
{
    SettingsDatabaseTest::SetUp();
    // The base SetUp can skip or fail without leaving this function, so its result is checked
    // before anything is written through connection().
    if (IsSkipped() || HasFatalFailure())
        return;
    testsupport::CompanyOptions().dbId(3).insert(connection());
    setOptions(1, 1, 0);
    for (const auto& [id, name] : {std::pair{1, "Main Store"}, std::pair{2, "Branch"}, std::pair{3, "Yard"}})
        testsupport::addLocation(connection(), id, name);
    testsupport::Item("01-01-01-0001").description("Soap").stockUnit("Pcs").barcode("8901").unit("Pcs", 1).unit("Ctn", 12)
        .insert(connection());
    testsupport::Item("01-01-01-0002").description("Oil").stockUnit("Ltr").unit("Ltr", 1).insert(connection());
}

void DocScreenTest::TearDown()
{
    // The host goes first, so a prompt raised while it closes still counts below. A test that
    // already closed it leaves host_ null, and deleting null does nothing.
    delete host_;
    EXPECT_EQ(prompts().unexpected(), QStringList());
    SettingsDatabaseTest::TearDown();
}

void DocScreenTest::setOptions(int allowLocId, int currentLocId, int currentDateOnly)
{
    // SetUp has stored a row already; clearing the table lets a test call this again and have its
    // own values as the only row.
    run("DELETE FROM ICSETUP");
    testsupport::InventoryOptions().currentLocId(currentLocId).allowLocId(allowLocId).currentDateOnly(currentDateOnly)
        .insert(connection());
}

void DocScreenTest::storeOrder(int locId, int docNo, int qty)
{
    run("INSERT INTO POH (LocID, DocNo, DocDate, Narration) VALUES (?, ?, ?, 'For March')",
        {locId, docNo, QDate(2026, 3, 2)});
    run("INSERT INTO POD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
        " (?, ?, '01-01-01-0001', 'Pcs', 1, ?, 5, ?)",
        {locId, docNo, qty, qty * 5});
}

OrderFrameScreen* DocScreenTest::open(bool allowEdit)
{
    // The cast gives null when the control opened is not an OrderFrameScreen, so tests assert the
    // result before they use screen_.
    screen_ = qobject_cast<OrderFrameScreen*>(testsupport::openHostedScreen(
        host_, OrderFrameScreen::kProgId, "Purchase Orders", connection(),
        {{"User", "ayesha"}, {"AllowEdit", allowEdit}}));
    return screen_;
}

DocScreenTest::FinderSeen DocScreenTest::answerFinder(bool pick, const std::function<void()>& opening)
{
    FinderSeen seen;
    // A modal dialog blocks opening() until it is closed, so the answer is queued beforehand and
    // runs in the dialog's own event loop. It writes to the local `seen`, so opening() must run
    // that loop before it returns. With no finder active, rows stays -1.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.caption = dialog->windowTitle();
        seen.rows = dialog->model().rowCount();
        if (pick)
            uidriver::click(dialog, "cmdSelect");
        else
            dialog->reject();
    });
    opening();
    return seen;
}

void DocScreenTest::typeAndLeave(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    uidriver::type(text);
    uidriver::press(Qt::Key_Tab);
}

void DocScreenTest::typeInCell(int row, int col, const QString& text)
{
    screen_->grdDetail->setFocus();
    ASSERT_TRUE(screen_->grdDetail->setCurrentCell(row, col));
    uidriver::type(text);
}

}  // namespace docscreen_test
