/*
 * Exercises the main window around a scripted session: logging in and out, the two navigation
 * styles, the item list, the screens it opens, and closing. Tests queue a login in session_->next
 * and prompt answers in environment_, then act on the window and look at what it shows, asks or
 * stores. Recording controls stand behind the module windows, so the tests watch the handling of
 * windows rather than any real screen. User settings such as MenuStyle have to be written before
 * the company is opened, as that is when the navigation is built.
 */
#include "recording_control.h"
#include "shell_database_test.h"

#include "shell/groups_bar.h"
#include "shell/item_list_view.h"
#include "shell/main_window.h"
#include "support/widget_driver.h"
#include "widgets/twips.h"
#include "widgets/window_position.h"

#include <QAction>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using platform::MessageAnswer;

namespace {

// Owns the main window and tears it down ahead of the base fixture, whose session it was
// constructed with.
class MainWindowTest : public shell_test::ShellDatabaseTest {
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before any module is opened, so that opening ICLoc, ICAreas or ICRec sites a
        // recording control.
        shell_test::RecordingControl::registerAs({"QVICLOC.CTLICLOC", "QVICLOC.CTLAREAS", "QvICREC.ctlICREC"});
        window_ = std::make_unique<shell::MainWindow>(*session_);
    }

    void TearDown() override
    {
        // The window is missing when SetUp returned early. Module windows go first, including
        // those a test left open on purpose.
        if (window_)
            qDeleteAll(window_->windows().windows());
        window_.reset();
        ShellDatabaseTest::TearDown();
    }

    // Queues the outcome of the next login, then opens the company, which performs it. The outcome
    // can still be that the old user stays, when a prompt is answered with No.
    void openAs(const QString& user)
    {
        session_->next = {user, QStringLiteral("C1"), QStringLiteral("North Traders"), connectionString()};
        window_->openCompany();
    }

    // The iterator visits a node before its children and siblings from top to bottom, so the first
    // text is the root and index order is display order.
    QStringList treeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(&window_->tree()); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }

    std::unique_ptr<shell::MainWindow> window_;
};

TEST_P(MainWindowTest, OpeningACompanyNamesItAndBuildsTheChosenNavigation)
{
    shell_test::ShellTestEnvironment::setUserValue(QStringLiteral("MenuStyle"), QStringLiteral("1"));
    openAs(QStringLiteral("ADMIN"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("KESTRIX-North Traders"));
    EXPECT_EQ(window_->companyLineText(), QStringLiteral("C1-North Traders"));
    EXPECT_TRUE(window_->userLineText().startsWith(QStringLiteral("Login User: ADMIN (")));
    const QStringList texts = treeTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("North Traders"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Admininstrative Services")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Financial Reports")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Data Transfer")), texts.indexOf(QStringLiteral("Tax Services")));

    // Opening the company again under the other style replaces the tree with the groups bar.
    shell_test::ShellTestEnvironment::setUserValue(QStringLiteral("MenuStyle"), QStringLiteral("0"));
    openAs(QStringLiteral("ADMIN"));
    EXPECT_EQ(window_->groupsBar().groupKeys(),
              (QStringList{"Main", "Accounts", "Inventory", "POS", "CustomKey"}));
    EXPECT_EQ(window_->groupsBar().itemKeys(QStringLiteral("Main")), (QStringList{"Admin", "Tax", "DataTransfer"}));
    EXPECT_FALSE(window_->groupsBar().itemKeys(QStringLiteral("Accounts")).contains(QStringLiteral("AccountsFR")));
    window_->groupsBar().clickItem(QStringLiteral("InventorySetup"));
    EXPECT_EQ(window_->itemList().items().size(), 19u);

    // Closing the company drops the user and empties the list, but the title keeps the company
    // name.
    window_->closeCompany();
    EXPECT_EQ(window_->userLineText(), QStringLiteral("No User Login..."));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("KESTRIX-North Traders"));
    EXPECT_TRUE(window_->itemList().items().empty());
}

TEST_P(MainWindowTest, EnterOpensTheSelectedItem)
{
    openAs(QStringLiteral("ADMIN"));
    window_->show();
    // The list has to hold the module's items before a key can be made current.
    window_->fillModuleList(QStringLiteral("InventorySetup"));
    window_->itemList().setCurrentKey(QStringLiteral("ICAreas"));
    auto* list = window_->itemList().findChild<QListWidget*>(QStringLiteral("lvIcons"));
    list->setFocus();
    // The key goes to the inner list widget, the one that has the focus, and has to travel from
    // there to opening the module.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(window_->windows().windows().size(), 1);
    EXPECT_EQ(window_->windows().windows().first()->windowTitle(), QStringLiteral("AREA SETUP"));
}

TEST_P(MainWindowTest, ScreensOpenAboveTheMainWindowOverItsList)
{
    openAs(QStringLiteral("ADMIN"));
    window_->show();
    window_->openModule(QStringLiteral("ICLoc"));
    ASSERT_EQ(window_->windows().windows().size(), 1);
    QWidget* screen = window_->windows().windows().first();
    // A child of the main window and still a window of its own: the parent ties it to the main
    // window, the window flag keeps it from being embedded.
    EXPECT_EQ(screen->parentWidget(), window_.get());
    EXPECT_TRUE(screen->isWindow());
    EXPECT_EQ(screen->pos(), window_->itemList().mapToGlobal(QPoint(0, 0)));
    // Only a dialog's window gets WM_TRANSIENT_FOR on X11.
    EXPECT_EQ(screen->windowType(), Qt::Dialog);
    // The native handle exists once the screen is shown. The transient parent is read through it,
    // so a null must stop the test.
    ASSERT_NE(screen->windowHandle(), nullptr);
    EXPECT_EQ(screen->windowHandle()->transientParent(), window_->windowHandle());
    EXPECT_TRUE(screen->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(screen->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_P(MainWindowTest, OpensCentredOnItsScreenAtMostAsLargeAsIt)
{
    window_->show();
    // Placed before its frame is known: off by the frame at most.
    const QRect available = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QMargins margins = widgets::frameMargins(*window_);
    // The widest frame edge plus one pixel for rounding in the centres. Margins of 4, 30, 4 and 4
    // would allow the centre to be off by 31.
    const int slack = std::max({margins.left(), margins.top(), margins.right(), margins.bottom()}) + 1;
    EXPECT_LE(window_->width(), available.width());
    EXPECT_LE(window_->height(), available.height());
    EXPECT_LE(std::abs(frame.center().x() - available.center().x()), slack);
    EXPECT_LE(std::abs(frame.center().y() - available.center().y()), slack);
}

TEST_P(MainWindowTest, CascadedScreensNeverPassTheMainWindowsEdges)
{
    openAs(QStringLiteral("ADMIN"));
    // Small enough, at 9000 by 4500 twips, that the cascade of twelve screens is put to the test
    // at the edges.
    window_->resize(widgets::DesignUnits(window_.get()).size(9000, 4500));
    window_->show();
    // Picking this module again opens another window each time, hence twelve windows from one key.
    for (int i = 0; i < 12; ++i)
        window_->openModule(QStringLiteral("ICRec"));
    const QList<QWidget*> screens = window_->windows().windows();
    ASSERT_EQ(screens.size(), 12);
    const QRect main = window_->frameGeometry();
    for (QWidget* screen : screens)
        EXPECT_TRUE(main.contains(screen->frameGeometry()))
            << screen->frameGeometry().x() << "," << screen->frameGeometry().y() << " in " << main.width() << "x"
            << main.height();
    // The cascade starts at the top left corner of the item list.
    EXPECT_EQ(screens.first()->pos(), window_->itemList().mapToGlobal(QPoint(0, 0)));
}

TEST_P(MainWindowTest, EscapeOrCtrlWClosesAScreenUnlessAControlUsesTheKey)
{
    openAs(QStringLiteral("ADMIN"));
    window_->show();
    // A control that uses Escape keeps that key for itself, but Ctrl+W closes the screen even
    // then. Escape with Shift is a different key and closes nothing.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool controlUsesEscape;
        bool closes;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, false, true},
        {Qt::Key_W, Qt::ControlModifier, false, true},
        {Qt::Key_W, Qt::ControlModifier, true, true},
        {Qt::Key_Escape, Qt::NoModifier, true, false},
        {Qt::Key_Escape, Qt::ShiftModifier, false, false},
    };
    for (const auto& c : cases) {
        // The cases that leave the screen open would otherwise add to the count of the next one.
        qDeleteAll(window_->windows().windows());
        window_->openModule(QStringLiteral("ICLoc"));
        ASSERT_EQ(window_->windows().windows().size(), 1);
        QWidget* screen = window_->windows().windows().first();
        auto* control = screen->findChild<shell_test::RecordingControl*>();
        ASSERT_NE(control, nullptr);
        control->usesEscape = c.controlUsesEscape;
        // Focus set in an inactive window would not take effect, so the key is sent after
        // activation.
        ASSERT_TRUE(uidriver::waitUntil([&] { return screen->isActiveWindow(); }, "the screen to be active"));
        control->setFocus();
        QTest::keyClick(control, c.key, c.modifiers);
        // A closed window is deleted later, through a posted event. Delivering those events now
        // lets the window list drop it before it is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window_->windows().windows().isEmpty(), c.closes)
            << QKeySequence(c.key | c.modifiers).toString().toStdString() << " uses Escape " << c.controlUsesEscape;
    }
}

TEST_P(MainWindowTest, AnotherUsersLoginClosesTheWindowsOfTheFirstAfterAsking)
{
    openAs(QStringLiteral("ADMIN"));
    window_->openModule(QStringLiteral("ICLoc"));
    ASSERT_EQ(window_->windows().windows().size(), 1);

    // Answering No calls off the change of user as a whole: neither the login nor the open window
    // is touched.
    environment_->prompts().answer(MessageAnswer::No);
    openAs(QStringLiteral("KESTRIX"));
    EXPECT_EQ(session_->user(), QStringLiteral("ADMIN"));
    EXPECT_EQ(window_->windows().windows().size(), 1);

    // A window of the user's that is no module window closes as well.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Users"));
    other.show();
    // Lives on the stack, so it is checked for being hidden and not for being deleted.
    environment_->prompts().answer(MessageAnswer::Yes);
    openAs(QStringLiteral("KESTRIX"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(session_->user(), QStringLiteral("KESTRIX"));
    EXPECT_TRUE(window_->windows().windows().isEmpty());
    // One question for each attempt by the second user; the first login had nobody to replace and
    // asked nothing.
    EXPECT_EQ(environment_->prompts().calls().size(), 2);
}

TEST_P(MainWindowTest, ATreeNodeChosenByTheKeyboardFillsTheList)
{
    shell_test::ShellTestEnvironment::setUserValue(QStringLiteral("MenuStyle"), QStringLiteral("1"));
    openAs(QStringLiteral("ADMIN"));
    window_->show();
    QTreeWidget& tree = window_->tree();
    tree.setFocus();
    // Starts on the node just above the first step, so that one press of Down per step lands on
    // the expected node.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    ASSERT_EQ(tree.currentItem()->text(0), QStringLiteral("Admininstrative Services"));
    const struct {
        const char* node;
        const char* firstKey;
    } steps[] = {{"Data Transfer", "ExportDB"}, {"Tax Services", "AdminTXSL"}};
    for (const auto& step : steps) {
        QTest::keyClick(&tree, Qt::Key_Down);
        ASSERT_EQ(tree.currentItem()->text(0), QLatin1String(step.node));
        // The list must not be empty, because front() on an empty list is undefined.
        ASSERT_FALSE(window_->itemList().items().empty()) << step.node;
        EXPECT_EQ(window_->itemList().items().front().key, QLatin1String(step.firstKey)) << step.node;
    }
}

TEST_P(MainWindowTest, TheSplitterStaysOffBothEdgesBy3955Twips)
{
    const widgets::DesignUnits units(window_.get());
    // Within one pixel.
    const int pixel = units.twipsAcross(1) + 1;
    window_->resize(units.across(15000), 600);
    window_->show();
    // Taken from the shown window rather than from the 15000 asked for, because the size may have
    // been rounded or changed.
    const int width = units.twipsAcross(window_->width());
    const struct {
        int asked;
        // Too small a width is raised to 3955 and too large a one is cut to the window width less
        // 3955; 6000 lies between and stays. The last case leaves the splitter at its right limit,
        // about 11045 in a window of 15000.
        int held;
    } cases[] = {{0, 3955}, {3954, 3955}, {6000, 6000}, {width, width - 3955}};
    for (const auto& c : cases) {
        window_->sizeControls(c.asked);
        EXPECT_NEAR(window_->navigationWidthTwips(), c.held, pixel) << c.asked;
    }
    // A narrower window takes the splitter with it.
    window_->resize(units.across(9000), 600);
    // From about 11045 the splitter has to fall to 9000 - 3955 = 5045. The resize may arrive late,
    // hence the wait.
    EXPECT_TRUE(uidriver::waitUntil(
        [&] { return std::abs(window_->navigationWidthTwips() - (9000 - 3955)) <= pixel; },
        "the splitter to move"));
}

TEST_P(MainWindowTest, ClosingAsksOnceSomeoneHasLoggedIn)
{
    int closed = 0;
    QObject::connect(window_.get(), &shell::MainWindow::closed, [&] { ++closed; });
    // This first closing also writes the layout, which gives the later check its "0".
    EXPECT_TRUE(window_->close()) << "nobody logged in: no question";
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    openAs(QStringLiteral("ADMIN"));
    // Changes the mode in the window alone; the stored setting follows when a closing goes
    // through.
    window_->setListViewMode(3);
    environment_->prompts().answer(MessageAnswer::No);
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(shell_test::ShellTestEnvironment::userValue(QStringLiteral("oListView")), QStringLiteral("0"))
        << "only the first closing wrote the layout";
    environment_->prompts().answer(MessageAnswer::Yes);
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(environment_->prompts().calls().last().text, QStringLiteral("Are you sure you want to exit application?"));
    EXPECT_EQ(environment_->prompts().calls().last().title, QStringLiteral("Exit"));
    EXPECT_EQ(shell_test::ShellTestEnvironment::userValue(QStringLiteral("oListView")), QStringLiteral("3"));
    EXPECT_FALSE(shell_test::ShellTestEnvironment::userValue(QStringLiteral("lvCol1")).isEmpty());
    // The closing without a login and the confirmed one; the refused one in between emits nothing.
    EXPECT_EQ(closed, 2);
}

// Stands for a screen whose user keeps its unsaved work when asked.
class RefusesToClose : public QObject {
public:
    // Ignoring the event makes close() return false, and returning true keeps it from reaching the
    // widget, whose own handler could accept it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

TEST_P(MainWindowTest, AWindowThatKeepsItsWorkOutlivesTheMainWindowAndEndsTheProgramWhenItCloses)
{
    int closed = 0;
    QObject::connect(window_.get(), &shell::MainWindow::closed, [&] { ++closed; });
    openAs(QStringLiteral("ADMIN"));
    window_->openModule(QStringLiteral("ICLoc"));
    window_->openModule(QStringLiteral("ICAreas"));
    ASSERT_EQ(window_->windows().windows().size(), 2);
    // The last one opened, so the ICLoc window before it is the one expected to close.
    QWidget* screen = window_->windows().windows().last();
    RefusesToClose refuses;
    screen->installEventFilter(&refuses);

    environment_->prompts().answer(MessageAnswer::Yes);
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(window_->windows().windows(), QList<QWidget*>{screen}) << "the others close all the same";
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(closed, 0) << "the program goes on while a window is left";

    // With the filter gone the screen closes normally, and the signal held back until now is
    // emitted by this last window.
    screen->removeEventFilter(&refuses);
    EXPECT_TRUE(screen->close());
    EXPECT_EQ(closed, 1);
}

TEST_P(MainWindowTest, ShowingTheWindowWithoutALoginStartsOneLogin)
{
    // The login fails, so the window stays without a user and could be tempted to ask again.
    session_->next.succeed = false;
    window_->show();
    window_->activateWindow();
    // Showing and activating can both trigger a login through queued events. Two rounds let a
    // repeated one come through before the count is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(session_->logins, 1);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("KESTRIX"));
    EXPECT_FALSE(session_->loggedIn());

    session_->next = {QStringLiteral("ADMIN"), QStringLiteral("C1"), QStringLiteral("North Traders"),
                      connectionString()};
    // A failed login does not block a later one: the Open action starts a second, which succeeds.
    window_->findChild<QAction*>(QStringLiteral("Open"))->trigger();
    EXPECT_EQ(session_->logins, 2);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("KESTRIX-North Traders"));
}

TEST_P(MainWindowTest, ToolbarAndMenuSwitchTheListMode)
{
    window_->findChild<QAction*>(QStringLiteral("View Details"))->trigger();
    EXPECT_EQ(window_->itemList().mode(), shell::ItemListView::Details);
    window_->findChild<QAction*>(QStringLiteral("View Small Icons"))->trigger();
    EXPECT_EQ(window_->itemList().mode(), shell::ItemListView::SmallIcons);

    environment_->prompts().answer(MessageAnswer::Ok);
    // A mode outside the known ones is reported, and the list stays on small icons.
    window_->setListViewMode(7);
    EXPECT_EQ(window_->itemList().mode(), shell::ItemListView::SmallIcons);
    ASSERT_EQ(environment_->prompts().calls().size(), 1);
    EXPECT_EQ(environment_->prompts().calls().first().title, QStringLiteral("Error"));
}

TEST_P(MainWindowTest, TheComponentCheckWarnsOfALibraryOlderThanOneListedElsewhere)
{
    openAs(QStringLiteral("ADMIN"));
    // Counted relative to what the login may already have asked, so just the prompts of the check
    // matter.
    const qsizetype before = environment_->prompts().calls().size();
    window_->checkComponents();
    EXPECT_EQ(environment_->prompts().calls().size(), before);
    EXPECT_EQ(window_->findChild<QWidget*>(QStringLiteral("frmTypeLib")), nullptr);

    // Puts the listed version above that of the running library, which is what the check compares.
    run("UPDATE AppVer SET Major = 99 WHERE LibName = 'core'");
    window_->checkComponents();
    ASSERT_EQ(environment_->prompts().calls().size(), before + 1);
    EXPECT_EQ(environment_->prompts().calls().last().text, "Kestrix Updates are not installed on this system.");
    EXPECT_EQ(environment_->prompts().calls().last().title, "Update");
    QWidget* list = window_->findChild<QWidget*>(QStringLiteral("frmTypeLib"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
}

// Supplies the parameters for the TEST_P bodies above, which GoogleTest does not run without them.
KESTRIX_BOTH_BACKENDS(MainWindowTest);

}  // namespace
