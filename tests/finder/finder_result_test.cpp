/*
 * Drives the modal lookup dialog from the outside and checks what the finder hands back. find()
 * does not return while the dialog is open, so a test first queues its actions with whenOpen() and
 * then calls find(); the queued call runs in the dialog's event loop and ends the dialog, which
 * lets find() return. After that the test reads the returned texts, the box a choice was written
 * into, the focus, or which windows Qt has blocked.
 */
#include "finder/find_into.h"
#include "finder/finder.h"
#include "finder/lookup.h"
#include "finder/owner_modal.h"
#include "widgets/twips.h"
#include "lookup_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Runs `act` on the lookup dialog once it is open and waiting.
void whenOpen(std::function<void(finder::FinderDialog&)> act)
{
    // A zero timer fires in the next event loop that runs, which is the dialog's own, so this must
    // be called before find(). The lambda keeps a copy of `act`, as the caller's function object
    // may be gone by then.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no lookup dialog is open";
        act(*dialog);
    });
}

// Makes `row`, counted from 0 in the list as it stands, the current one and presses Select. That
// ends the dialog, so anything a test wants to read from it has to be read before this call.
void chooseRow(finder::FinderDialog& dialog, int row)
{
    auto* grid = dialog.findChild<QTableView*>("lstFinder");
    grid->setCurrentIndex(dialog.model().index(row, 0));
    dialog.findChild<QPushButton*>("cmdSelect")->click();
}

class FinderResultTest : public LookupTest {
protected:
    // Sets only the connection and the source; the return fields, initial key and owner are left
    // to each test.
    finder::Finder lookup(const QString& dataMember)
    {
        finder::Finder finder;
        finder.setConnection(connection());
        finder.setDataMember(dataMember);
        return finder;
    }
};

TEST_P(FinderResultTest, SelectHandsBackTheChosenRowsFieldsAsTexts)
{
    finder::Finder finder = lookup("Items");
    // Fields may be asked for by position or by name, and names ignore case: "name" finds Name.
    // Row 1 is item 2, which has no Vendor, so that text is empty, as are those for position 9 and
    // "NoSuch", which don't exist. Each id keeps its place in the result, and returnFieldValue()
    // is the first of them.
    finder.setReturnFieldIds(std::vector<finder::FieldId>{0, QString("name"), QString("Vendor"), 3, 9, "NoSuch"});
    whenOpen([](finder::FinderDialog& dialog) { chooseRow(dialog, 1); });
    finder.find();
    EXPECT_EQ(finder.returnFieldValues(), QStringList({"2", "apple crate", "", "30", "", ""}));
    EXPECT_EQ(finder.returnFieldValue(), "2");
}

TEST_P(FinderResultTest, EveryOtherEndGivesEmptyTexts)
{
    finder::Finder finder = lookup("Items");
    finder.setReturnFieldIds(std::vector<finder::FieldId>{0, 1});
    // A real choice comes first, so that the finder holds "1" and "AB-100" and the first cancelled
    // lookup has something to clear.
    whenOpen([](finder::FinderDialog& dialog) { chooseRow(dialog, 0); });
    finder.find();
    ASSERT_EQ(finder.returnFieldValues(), QStringList({"1", "AB-100"}));

    const std::vector<std::function<void(finder::FinderDialog&)>> ends = {
        [](finder::FinderDialog& dialog) { dialog.findChild<QPushButton*>("cmdCancel")->click(); },
        [](finder::FinderDialog& dialog) { dialog.close(); },
        [](finder::FinderDialog& dialog) { dialog.reject(); },
    };
    for (const auto& end : ends) {
        whenOpen(end);
        finder.find();
        // The list still has one text for each field asked for, so callers can index it after a
        // cancel.
        EXPECT_EQ(finder.returnFieldValues(), QStringList({"", ""}));
    }
}

TEST_P(FinderResultTest, OpensOnTheInitialKeyWithoutFilteringTheList)
{
    struct KeyCase {
        int column;
        const char* value;
        QString expected;
    };
    // The key is compared as the start of a text, ignoring case: "cd" in column 1 stops at CD-100,
    // the first match, while "4" in column 0 goes to item 4, cd-300. The last two cases end on the
    // first row, AB-100.
    const KeyCase cases[] = {{1, "cd", "CD-100"}, {0, "4", "cd-300"}, {3, "7.25", "CD-100"},
                             {4, "2024-03-06", "AB-100"}, {1, "zz", "AB-100"}};
    for (const KeyCase& c : cases) {
        finder::Finder finder = lookup("Items");
        finder.setReturnFieldIds(QString("Code"));
        finder.setInitKey(c.column);
        finder.setInitKeyValue(c.value);
        int listed = 0;
        whenOpen([&listed](finder::FinderDialog& dialog) {
            // Counted before the click, while the dialog is still open. All five items must be
            // there, since the key only moves the current row.
            listed = dialog.model().rowCount();
            dialog.findChild<QPushButton*>("cmdSelect")->click();
        });
        finder.find();
        EXPECT_EQ(finder.returnFieldValue(), c.expected) << "column " << c.column << " key " << c.value;
        EXPECT_EQ(listed, 5);
    }
}

TEST_P(FinderResultTest, EnterInAFilterTextSelectsTheCurrentRow)
{
    finder::Finder finder = lookup("Items");
    finder.setCaption("Items");
    finder.setReturnFieldIds(QString("Code"));
    finder.setInitKey(1);
    // Makes EF-10, the last item, current, so that Enter taking the current row can be told from
    // Enter taking the first one.
    finder.setInitKeyValue("EF");
    QString title;
    whenOpen([&title](finder::FinderDialog& dialog) {
        title = dialog.windowTitle();
        auto* text = dialog.findChild<QLineEdit*>("txtFilter");
        text->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() delivers the key before it returns, so the event can live on the stack.
        QApplication::sendEvent(text, &enter);
    });
    finder.find();
    EXPECT_EQ(title, "Finder - Items");
    EXPECT_EQ(finder.returnFieldValue(), "EF-10");
}

TEST_P(FinderResultTest, WithoutAutoRefreshFindNowSearches)
{
    finder::Finder finder = lookup("Items");
    finder.setReturnFieldIds(QString("Code"));
    whenOpen([](finder::FinderDialog& dialog) {
        auto* findNow = dialog.findChild<QPushButton*>("cmdFind");
        // Find Now is of use only while the list does not refresh itself, so it is enabled by
        // clearing the check box.
        EXPECT_FALSE(findNow->isEnabled());
        dialog.findChild<QCheckBox*>("chkAutoRefresh")->setChecked(false);
        EXPECT_TRUE(findNow->isEnabled());
        // Entry 1 is the Code column. With auto refresh off, neither this nor the text below
        // searches until the click, after which only cd-300 starts with "cd-3".
        dialog.findChild<QComboBox*>("cboFilterby")->setCurrentIndex(1);
        dialog.findChild<QLineEdit*>("txtFilter")->setText("cd-3");
        findNow->click();
        EXPECT_EQ(dialog.model().rowCount(), 1);
        dialog.findChild<QPushButton*>("cmdSelect")->click();
    });
    finder.find();
    EXPECT_EQ(finder.returnFieldValue(), "cd-300");
}

TEST_P(FinderResultTest, FindIntoWritesTheChosenCodeIntoTheBoxAndFocusesIt)
{
    QWidget window;
    auto* box = new QLineEdit("cd", &window);
    auto* other = new QLineEdit(&window);
    ASSERT_TRUE(uidriver::showActive(window));
    finder::Finder finder;
    // The cases build on each other: the first puts "3" in the box, the id of CD-100, and the
    // second cancels and must leave that "3" alone. The focus returns to the box either way.
    const struct {
        std::function<void(finder::FinderDialog&)> act;
        const char* text;
    } cases[] = {
        {[](finder::FinderDialog& dialog) { dialog.findChild<QPushButton*>("cmdSelect")->click(); }, "3"},
        {[](finder::FinderDialog& dialog) { dialog.reject(); }, "3"},
    };
    for (const auto& c : cases) {
        other->setFocus();
        whenOpen(c.act);
        finder::findInto(box, finder, &connection(), "Items", "Code LIKE 'CD%'");
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(window.focusWidget(), box);
    }
    // With no connection no dialog opens, so nothing is queued with whenOpen(); the box keeps its
    // text and still gets the focus.
    other->setFocus();
    finder::findInto(box, finder, nullptr, "Items", "");
    EXPECT_EQ(box->text(), "3");
    EXPECT_EQ(window.focusWidget(), box);
}

TEST_P(FinderResultTest, NoColumnsAskedForHandsBackNothing)
{
    finder::Finder finder = lookup("Items");
    whenOpen([](finder::FinderDialog& dialog) { chooseRow(dialog, 0); });
    finder.find();
    EXPECT_TRUE(finder.returnFieldValues().isEmpty());
    // The single value is an empty text here rather than a read past the end of an empty list.
    EXPECT_EQ(finder.returnFieldValue(), "");
}

TEST_P(FinderResultTest, WithoutAConnectionOnlyTheMessageIsShown)
{
    finder::Finder finder;
    finder.setDataMember("Items");
    // One field is asked for, so one empty text comes back although no dialog was opened.
    finder.setReturnFieldIds(0);
    finder.find();
    EXPECT_EQ(prompts().messages(), QStringList({"Connection has not been set."}));
    EXPECT_EQ(prompts().calls().front().title, "Finder");
    EXPECT_EQ(finder.returnFieldValues(), QStringList({""}));
}

// Whether Qt's modality blocks a window now.
class BlockWatch : public QObject {
public:
    // Qt tells a window of a change only, so the watch has to be in place before the dialog opens;
    // until the first event `blocked` stays false.
    explicit BlockWatch(QWidget& window) { window.installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        // Returning false passes the event on, so watching a window does not change how it
        // behaves.
        return false;
    }
};

TEST_P(FinderResultTest, IsModalToItsOwnerWindowOnly)
{
    QWidget owner;
    QWidget other;
    owner.show();
    other.show();
    BlockWatch ownerBlocked(owner);
    BlockWatch otherBlocked(other);
    finder::Finder finder = lookup("Items");
    finder.setReturnFieldIds(1);
    finder.setOwnerForm(&owner);
    // A separate finder with the same owner: the busy state is looked up by owner window, not by
    // finder.
    finder::Finder second = lookup("Items");
    second.setReturnFieldIds(1);
    second.setOwnerForm(&owner);
    // The checks run while the first lookup is open. The second find() must return without a
    // dialog of its own, since nothing is queued that would close one; it leaves the first dialog
    // active and its own value empty.
    whenOpen([&](finder::FinderDialog& dialog) {
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(finder::OwnerModal::isBusy(owner));
        EXPECT_FALSE(finder::OwnerModal::isBusy(other));
        EXPECT_TRUE(ownerBlocked.blocked);
        EXPECT_FALSE(otherBlocked.blocked);
        // A second lookup from the same owner returns at once.
        second.find();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        chooseRow(dialog, 2);
    });
    finder.find();
    EXPECT_EQ(finder.returnFieldValue(), "CD-100");
    EXPECT_EQ(second.returnFieldValue(), "");
    // The owner must be released by the time find() returns, or its next lookup would be refused.
    EXPECT_FALSE(finder::OwnerModal::isBusy(owner));
    EXPECT_FALSE(ownerBlocked.blocked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Qt's window modality normally reaches up from the parent to its own parents and their other
// windows. The lookup has to stop at its owner, so the main window and the sibling are watched as
// well.
TEST_P(FinderResultTest, AnOwnerWithAParentWindowBlocksNeitherTheParentNorItsOtherWindows)
{
    QWidget main;
    main.show();
    auto* owner = new QWidget(&main, Qt::Window);
    auto* sibling = new QWidget(&main, Qt::Window);
    owner->show();
    sibling->show();
    BlockWatch mainBlocked(main);
    BlockWatch ownerBlocked(*owner);
    BlockWatch siblingBlocked(*sibling);
    finder::Finder finder = lookup("Items");
    finder.setOwnerForm(owner);
    whenOpen([&](finder::FinderDialog& dialog) {
        EXPECT_TRUE(ownerBlocked.blocked);
        EXPECT_FALSE(mainBlocked.blocked);
        EXPECT_FALSE(siblingBlocked.blocked);
        dialog.reject();
    });
    finder.find();
    EXPECT_FALSE(ownerBlocked.blocked);
    // The owner must still belong to the main window after the lookup, as that link keeps it
    // stacked above it.
    EXPECT_EQ(owner->windowHandle()->transientParent(), main.windowHandle());
}

TEST_P(FinderResultTest, OpensCentredOnItsOwnerAtItsFinalSize)
{
    // The shell's screens are dialogs of its main window.
    QWidget main;
    main.setGeometry(0, 0, 1000, 760);
    main.show();
    auto* owner = new QWidget(&main, Qt::Dialog);
    owner->setGeometry(100, 100, 600, 500);
    owner->show();
    finder::Finder finder = lookup("Items");
    finder.setOwnerForm(owner);
    whenOpen([&](finder::FinderDialog& dialog) {
        const QRect frame = dialog.frameGeometry();
        const QPoint offset = frame.center() - owner->frameGeometry().center();
        // The centres may differ by a pixel or so each way, since halving an odd width or height
        // rounds.
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        // The size is given in design units and converted for this dialog; it must already be
        // final when the queued call runs, or the centring would be off.
        EXPECT_EQ(dialog.size(), widgets::DesignUnits(&dialog).size(8550, 5235));
        dialog.reject();
    });
    finder.find();
    EXPECT_EQ(owner->windowHandle()->transientParent(), main.windowHandle());
}

TEST_P(FinderResultTest, AFailedLoadLeavesTheOwnerFree)
{
    QWidget owner;
    owner.show();
    finder::Finder finder = lookup("NoSuchTable");
    finder.setOwnerForm(&owner);
    finder.setReturnFieldIds(0);
    // The load fails before any dialog waits, so nothing is queued. One message is shown, and the
    // owner must not stay marked as busy.
    finder.find();
    EXPECT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(finder.returnFieldValue(), "");
    EXPECT_FALSE(finder::OwnerModal::isBusy(owner));
}

TEST_P(FinderResultTest, ALookupIntoABoxPutsTheChoiceThereAndMovesTheFocusAsAsked)
{
    using finder::FocusAfter;
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    auto* other = new QLineEdit(&screen);
    screen.show();
    finder::Finder finder;
    // The bound filter ItemID > 1 leaves out AB-100, so row 0 of the list is AB-200.
    const finder::Lookup lookup{"Items", "Items", "ItemID > ?", {1}, 1, {}, 1, &screen};
    // Box moves the focus to the box after a choice and after a cancel, BoxWhenChosen after a
    // choice only, and Stays in neither case.
    const struct {
        FocusAfter focus;
        bool choose;
        bool boxFocused;
    } cases[] = {
        {FocusAfter::Box, true, true},           {FocusAfter::Box, false, true},
        {FocusAfter::BoxWhenChosen, true, true}, {FocusAfter::BoxWhenChosen, false, false},
        {FocusAfter::Stays, true, false},        {FocusAfter::Stays, false, false},
    };
    for (const auto& c : cases) {
        // Text and focus are set back for each case, so that no result can come from the case
        // before.
        box->setText("typed");
        other->setFocus();
        whenOpen([&](finder::FinderDialog& dialog) {
            if (c.choose)
                chooseRow(dialog, 0);
            else
                dialog.reject();
        });
        // The return value tells a choice from a cancel; on a cancel the typed text is kept.
        EXPECT_EQ(finder::lookUpInto(box, finder, &connection(), lookup, c.focus), c.choose);
        EXPECT_EQ(box->text(), c.choose ? "AB-200" : "typed");
        EXPECT_EQ(screen.focusWidget() == box, c.boxFocused) << int(c.focus) << c.choose;
    }
}

TEST_P(FinderResultTest, ALookupIntoABoxWithoutAConnectionOpensNothing)
{
    QLineEdit box("typed");
    finder::Finder finder;
    // Unlike find() on a finder without a connection, this shows no message: it returns false and
    // leaves the box as it was.
    EXPECT_FALSE(finder::lookUpInto(&box, finder, nullptr, {"Items", "Items"}));
    EXPECT_EQ(box.text(), "typed");
    EXPECT_TRUE(prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(FinderResultTest);

}  // namespace
