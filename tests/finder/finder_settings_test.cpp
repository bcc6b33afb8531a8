/*
 * Checks what the lookup dialog remembers between openings: column widths and order, filter
 * choices, size and place, kept apart for each source. arrange() sets up a layout and closes the
 * dialog, which stores it, and expectArranged() looks for the same numbers in a new dialog, so the
 * two must be changed together. Other tests cover the grid's keys and menu, and a settings file
 * that cannot be read.
 */
#include "lookup_test.h"

#include "platform/settings/config_paths.h"
#include "widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTableView>

namespace {

class FinderLayoutTest : public LookupTest {
protected:
    static QHeaderView* header(finder::FinderDialog& dialog)
    {
        return dialog.findChild<QTableView*>("lstFinder")->horizontalHeader();
    }
    // Leaves a layout of its own on the dialog and closes it.
    static void arrange(finder::FinderDialog& dialog)
    {
        header(dialog)->resizeSection(1, 210);
        // moveSection() takes positions on screen, so column 2 is first looked up by where it
        // stands now.
        header(dialog)->moveSection(header(dialog)->visualIndex(2), 0);
        combo(dialog, "cboFilterby")->setCurrentIndex(2);
        combo(dialog, "cboFilterType")->setCurrentIndex(1);
        combo(dialog, "cboFilterby2")->setCurrentIndex(3);
        dialog.setGeometry(30, 45, 720, 420);
        // Closing by reject() stores the layout too; no row has to be chosen.
        dialog.reject();
    }
    static void expectArranged(finder::FinderDialog& dialog)
    {
        EXPECT_EQ(header(dialog)->sectionSize(1), 210);
        EXPECT_EQ(header(dialog)->visualIndex(2), 0);
        EXPECT_EQ(combo(dialog, "cboFilterby")->currentIndex(), 2);
        EXPECT_EQ(combo(dialog, "cboFilterType")->currentIndex(), 1);
        EXPECT_EQ(combo(dialog, "cboFilterby2")->currentIndex(), 3);
        EXPECT_EQ(dialog.geometry(), QRect(30, 45, 720, 420));
    }
};

TEST_P(FinderLayoutTest, IsRememberedPerSource)
{
    const QString statement = "SELECT Code, Name, Price, Vendor FROM Items WHERE Price > 1";
    for (const QString& source : {QString("Items"), statement}) {
        SCOPED_TRACE(source.toStdString());
        // The dialog is a temporary and is gone at the end of this line, so the next one can take
        // the layout only from the settings.
        arrange(*open(request(source)));
        expectArranged(*open(request(source)));
    }
    // The statement differs from the one above only by its missing WHERE, yet it counts as a
    // source of its own and opens with the defaults.
    auto other = open(request("SELECT Code, Name, Price, Vendor FROM Items"));
    EXPECT_EQ(combo(*other, "cboFilterby")->currentIndex(), 0);
    EXPECT_EQ(combo(*other, "cboFilterType")->currentIndex(), 0);
    EXPECT_EQ(header(*other)->visualIndex(2), 2);
    EXPECT_EQ(other->geometry(), QRect(QPoint(0, 0), widgets::DesignUnits(&*other).size(8550, 5235)));
}

TEST_P(FinderLayoutTest, OpensCentredOnItsOwnerUntilTheUserMovesIt)
{
    QWidget owner;
    owner.setGeometry(60, 40, 700, 520);
    owner.show();
    const auto openOver = [&] {
        auto dialog = std::make_unique<finder::FinderDialog>(request("Items"), &owner);
        EXPECT_TRUE(dialog->load());
        dialog->show();
        return dialog;
    };
    // Nothing is stored yet, so the first dialog is centred on the owner. Once it has been moved
    // and closed, the stored place wins over centring.
    auto first = openOver();
    EXPECT_LE((first->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    first->move(40, 60);
    first->reject();
    EXPECT_EQ(openOver()->pos(), QPoint(40, 60));
}

TEST_P(FinderLayoutTest, ASearchReturnsTheColumnsToTheStoredLayout)
{
    arrange(*open(request("Items")));
    auto dialog = open(request("Items"));
    // These changes are not stored, as the dialog stays open. The search has to drop them and
    // return to width 210 with column 2 in front.
    header(*dialog)->resizeSection(1, 150);
    header(*dialog)->moveSection(header(*dialog)->visualIndex(3), 0);
    setRow(*dialog, 1, "Code", finder::MatchKind::StartsWith, "AB");
    dialog->search();
    EXPECT_EQ(dialog->model().rowCount(), 2);
    EXPECT_EQ(header(*dialog)->sectionSize(1), 210);
    EXPECT_EQ(header(*dialog)->visualIndex(2), 0);
}

// Picks a command of the grid's pop-up menu.
void chooseFromGridMenu(finder::FinderDialog& dialog, const QString& command)
{
    // Queued before the menu is asked for, because the menu runs its own event loop. `command`
    // must include the ampersand, as text() returns it.
    QTimer::singleShot(0, [command] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (action->text() == command)
                action->trigger();
        // Triggering an action from code does not close the menu, so it is closed here.
        popup->close();
    });
    auto* grid = dialog.findChild<QTableView*>("lstFinder");
    // Sends the signal that a right click would cause, without needing a real mouse event.
    emit grid->customContextMenuRequested(QPoint(5, 5));
}

TEST_P(FinderLayoutTest, TheGridsKeysAndMenuCommands)
{
    auto dialog = open(request("Items"));
    auto* grid = dialog->findChild<QTableView*>("lstFinder");
    grid->setCurrentIndex(dialog->model().index(2, 1));
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(grid, &end);
    EXPECT_EQ(grid->currentIndex().row(), 4);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(grid, &home);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    chooseFromGridMenu(*dialog, "&Copy");
    // The current cell is now row 0, column 1, which is the code of the first item.
    EXPECT_EQ(QApplication::clipboard()->text(), "AB-100");

    header(*dialog)->resizeSection(2, 222);
    header(*dialog)->moveSection(header(*dialog)->visualIndex(4), 0);
    chooseFromGridMenu(*dialog, "Restore Defaults");
    for (int column = 0; column < dialog->model().columnCount(); ++column)
        EXPECT_EQ(header(*dialog)->visualIndex(column), column);
    // Restore Defaults puts the columns back in order but leaves their widths as the user set
    // them.
    EXPECT_EQ(header(*dialog)->sectionSize(2), 222);
}

TEST_P(FinderLayoutTest, ASpoiltSettingsFileLeavesTheDefaultsAndTheLookupWorks)
{
    // A section header that is never closed, control characters and an open quote make the file
    // unreadable as settings.
    const QByteArray spoilt = "[Finder\n\x01\x02=\"open\n[]\n";
    QFile file(platform::userSettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(spoilt);
    file.close();

    auto dialog = open(request("Items"));
    EXPECT_EQ(dialog->geometry(), QRect(QPoint(0, 0), widgets::DesignUnits(&*dialog).size(8550, 5235)));
    // Gives the dialog a change it would normally store on closing. The file must still hold the
    // same bytes afterwards, so a file that cannot be read is not written over.
    header(*dialog)->resizeSection(1, 210);
    EXPECT_NO_THROW(dialog->reject());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), spoilt);
}

KESTRIX_BOTH_BACKENDS(FinderLayoutTest);

}  // namespace
