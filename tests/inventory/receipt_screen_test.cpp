/*
 * Drives the receipt screen through its boxes, grid, menu and buttons, and checks both what it
 * shows and what reaches the database. The fixture opens the screen on a host window; a test seeds
 * rows or types a document, then reads the outcome from the widgets or by SQL. Lookups, the
 * calculator and the grid menu hold up the call that opens them, so the helpers queue a zero-delay
 * timer first and trigger the window afterwards. Answers to prompts are likewise queued before the
 * step that raises the prompt, and the teardown fails on a prompt nobody expected.
 */
#include "receipt_store_fixture.h"

#include "addon/calculator_window.h"
#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "inventory/receipts/receipt_grid.h"
#include "inventory/receipts/receipt_screen.h"
#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "support/builders/location.h"
#include "support/settings_database_test.h"
#include "support/widget_driver.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/host_window.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace receipts_test {

namespace {

using inventory::receipts::ReceiptScreen;
namespace col = inventory::receipts;

// Keeps one host window at a time. Changes to the setup tables go in before open, so that the
// screen finds them. A test that opens several screens in turn deletes host_ before the next open,
// which overwrites the pointer without deleting what it held.
class ReceiptScreenTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp, so it has to be
        // looked at here before rows are written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertReceiptCompany(connection());
        // STORE is the user that open takes by default, and the test that moves on to location 2
        // after a load runs as that user.
        testsupport::grantLocation(connection(), "STORE", 2);
    }

    void TearDown() override
    {
        // The window goes first, so that nothing of the screen is left when the base takes down
        // what it set up.
        delete host_;
        EXPECT_EQ(prompts().unexpected(), QStringList());
        SettingsDatabaseTest::TearDown();
    }

    // Opened as the dispatcher opens it: by ProgID on a host window.
    ReceiptScreen* open(DocumentType type, bool allowEdit, const QString& user = "STORE")
    {
        host_ = new widgets::HostWindow;
        // The cast gives null when the ProgID yields no control or one of another class; the tests
        // stop on that null before they touch the screen.
        auto* screen = qobject_cast<ReceiptScreen*>(host_->addControl("QvICREC.ctlICREC"));
        if (!screen)
            return nullptr;
        // The properties are written before the window is shown. The variant carries only the
        // address of the test's connection, and the screen opens a connection of its own from it.
        screen->setHostProperty("Connection", QVariant::fromValue(&connection()));
        screen->setHostProperty("User", user);
        screen->setHostProperty("DocumentType", int(type));
        // With false the screen hands out the next document number once the location is known;
        // with true it takes a typed number and loads that document.
        screen->setHostProperty("AllowEdit", allowEdit);
        // The helpers work by keyboard focus, which needs an active window. If showing it fails,
        // host_ still holds the window and the teardown deletes it.
        if (!uidriver::showActive(*host_))
            return nullptr;
        return screen;
    }

    // Receipt 1 of location 1, of 10 March 2026: 4 Pcs of soap, and 2 Ltr of oil when asked.
    void storeReceipt(int freight, bool withOil)
    {
        // Written straight to the tables, so that the screen's own save has no part in what a load
        // finds. The header is given no totals: 4.00 or 6.00 pieces seen after a load were added
        // up from the lines.
        run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, Freight) VALUES"
            " (1, 1, ?, '02-001-0001', 1, ?)",
            {QDate(2026, 3, 10), freight});
        run("INSERT INTO ICRECD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
            " (1, 1, '01-01-01-0001', 'Pcs', 1, 4, 5, 20)");
        if (withOil)
            run("INSERT INTO ICRECD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount) VALUES"
                " (1, 1, '01-01-01-0002', 'Ltr', 1, 2, 5, 10)");
    }

    // The editing screen with that receipt loaded.
    ReceiptScreen* openStoredReceipt()
    {
        ReceiptScreen* screen = open(DocumentType::Receipt, true);
        if (screen) {
            // The location goes in first because document numbers are counted within a location.
            // Leaving the number box is what loads the document.
            enter(screen->txtLocID, "1");
            enter(screen->txtDocNo, "1");
        }
        return screen;
    }

    // Puts the text into a box and leaves it, as Tab does.
    static void enter(QLineEdit* box, const QString& text)
    {
        // setText replaces the whole text at once and emits no textEdited, so this suits tests
        // where only the leaving of the box matters. The focus must be in the box first, or Tab
        // would leave some other widget.
        box->setFocus();
        box->setText(text);
        uidriver::press(Qt::Key_Tab);
    }

    // Types into a box key by key, over what it showed, and leaves it by Tab.
    static void keyIn(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // The selection lets the first key replace the old text. Unlike setText in enter, the keys
        // then pass through any validator or input handling the box has.
        box->selectAll();
        uidriver::type(text);
        uidriver::press(Qt::Key_Tab);
    }

    // Types a line's cells into the grid's new row key by key, each left by Tab.
    static void keyInLine(ReceiptScreen* screen, const std::vector<std::pair<int, QString>>& cells)
    {
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        // The last row of the model is the one for a new line. A line not yet written is still
        // that last row, so a second call goes on with the same line: the item's code can be typed
        // and checked first, and the other cells added after.
        const int row = grid->model()->rowCount() - 1;
        for (const auto& [column, text] : cells) {
            // A failed ASSERT returns from this helper only, not from the test, which then goes on
            // to its own checks.
            ASSERT_TRUE(grid->setCurrentCell(row, column));
            uidriver::type(text);
            uidriver::press(Qt::Key_Tab);
        }
    }

    // Types a line into the grid's new row, key by key: the item's code, its
    // quantity and, when given, its rate; the line is left unwritten.
    static void typeLine(ReceiptScreen* screen, const QString& item, const QString& quantity,
                         const QString& rate = {})
    {
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        const int row = grid->model()->rowCount() - 1;
        for (const auto& [column, text] : {std::pair{col::ItemCode, item}, std::pair{col::Quantity, quantity},
                                           std::pair{col::Rate, rate}}) {
            // An empty text leaves the cell as the screen filled it, as for the return lines that
            // are typed without a rate.
            if (text.isEmpty())
                continue;
            ASSERT_TRUE(grid->setCurrentCell(row, column));
            uidriver::type(text);
            uidriver::press(Qt::Key_Tab);
        }
    }

    // The registered vendor Karim Traders, typed and left.
    static void enterVendor(ReceiptScreen* screen)
    {
        // The account goes in before the sub ledger, whose numbers belong to an account. No Tab is
        // needed here: enter moves the focus to the next box, and that leaves this one.
        screen->txtAccountID->setFocus();
        screen->txtAccountID->setText("02-001-0001");
        enter(screen->txtSubAccID, "1");
    }

    // "+" in the current cell opens the calculator; its keys are pressed
    // while it is up. True when it opened.
    static bool plusWithCalculator(const QStringList& keys)
    {
        bool opened = false;
        // Queued before the key is sent, because the calculator is modal and the call that types
        // "+" does not come back until it is closed. The timer fires inside the calculator's own
        // event loop.
        QTimer::singleShot(0, [&] {
            // With no modal window, or another one, nothing is pressed and opened stays false,
            // which the caller checks.
            if (QApplication::activeModalWidget() != &addon::CalculatorWindow::instance())
                return;
            opened = true;
            // The last key has to be one that closes the calculator, such as "&Paste", or the
            // typing call below would not return.
            for (const QString& key : keys)
                addon::CalculatorWindow::instance().press(key);
        });
        uidriver::type("+");
        return opened;
    }

    // What a lookup showed before a row was chosen. Without a lookup rows stays at -1, which
    // cannot be taken for a lookup that opened with an empty list.
    struct FinderSeen {
        QString caption;
        int rows = -1;
    };

    // Runs what opens a lookup and selects the row the lookup opened on.
    static FinderSeen selectInFinder(const std::function<void()>& opening)
    {
        FinderSeen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<finder::FinderDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The caption and the row count are read before the click, since the click closes the
            // dialog.
            seen.caption = dialog->windowTitle();
            seen.rows = dialog->model().rowCount();
            uidriver::click(dialog, "cmdSelect");
        });
        // This returns once the lookup has closed again, so seen is filled by the time it is
        // handed back.
        opening();
        return seen;
    }

    // Opens the grid's pop-up menu and picks the entry. True when it was offered.
    static bool pickFromGridMenu(ReceiptScreen* screen, const QString& entry)
    {
        bool picked = false;
        QTimer::singleShot(0, [&] {
            // A menu is a popup and not a modal window, so it is found by another call than the
            // lookups and the calculator.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The entry is compared by its whole text, so callers must spell it exactly as the
            // menu does.
            for (QAction* action : menu->actions())
                if (action->text() == entry) {
                    picked = true;
                    action->trigger();
                }
            // Closed even when the entry was not there, as the menu would otherwise stay open and
            // hold up the signal below.
            menu->close();
        });
        emit screen->grdDetail->customContextMenuRequested(QPoint(5, 5));
        return picked;
    }

    // Becomes null by itself when the window is deleted, so the tests that delete it and the
    // teardown never delete it twice.
    QPointer<widgets::HostWindow> host_;
};

TEST_P(ReceiptScreenTest, AReturnForAUserWithoutRightsShowsNoCostsAndNoVoucherPrint)
{
    ReceiptScreen* screen = open(DocumentType::Return, false, "CLERK");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(host_->windowTitle(), "I/C Returns");
    EXPECT_TRUE(screen->frmRec->isVisible());
    EXPECT_FALSE(screen->cmdPrintGLVoucher->isVisible());
    QStringList shown;
    // The visible headings are gathered in column order and compared as one list, so a column that
    // appears, vanishes or moves fails the test. Rate and amount are the ones missing here, while
    // quantities stay.
    for (int c = 0; c < col::ReceiptColumnCount; ++c)
        if (!screen->grdDetail->isColumnHidden(c))
            shown << screen->grdDetail->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"Item Code", "Description", "Unit", "Conversion", "Qty.", "Serial No.",
                                  "Engine No.", "Bags."}));
    for (QLineEdit* money : {screen->txtTotalAmt, screen->txtInclTax, screen->txtFreight, screen->txtWHTax,
                             screen->txtBillAmt})
        EXPECT_FALSE(money->isVisible()) << money->objectName().toStdString();
    EXPECT_TRUE(screen->txtTotalQty->isVisible());
}

TEST_P(ReceiptScreenTest, TwoTypedLinesAreSavedAsAReceipt)
{
    ReceiptScreen* screen = open(DocumentType::Receipt, false, "ADMIN");  // sees rates and amounts
    ASSERT_NE(screen, nullptr);
    enter(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main Store");
    // Nothing is stored at location 1 yet, so the first number offered is 1.
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    screen->txtAccountID->setFocus();
    screen->txtAccountID->setText("02-001-0001");
    enter(screen->txtSubAccID, "1");
    EXPECT_EQ(screen->txtAccName->text(), "Vendors");
    EXPECT_EQ(screen->txtSubAccName->text(), "Karim Traders");
    // A vendor's name of two dozen letters shows whole.
    EXPECT_GT(screen->txtSubAccName->width(),
              screen->txtSubAccName->fontMetrics().horizontalAdvance(QStringLiteral("Atlas Wholesale Supplies")));
    EXPECT_TRUE(screen->chkReg->isChecked());

    screen->grdDetail->setFocus();
    for (const char* item : {"01-01-01-0001", "01-01-01-0002"}) {
        const int row = screen->grdDetail->model()->rowCount() - 1;  // the new row
        ASSERT_TRUE(screen->grdDetail->setCurrentCell(row, col::ItemCode));
        uidriver::type(item);
        uidriver::press(Qt::Key_Tab);  // "Unit": the item's stock unit
        uidriver::press(Qt::Key_Tab);  // "Qty."
        uidriver::press(Qt::Key_Tab);  // "Rate"
        uidriver::type("2.5x");        // a letter never reaches the cell
        // The cell holds 2.5 now, the x being dropped. Going back one cell leads from the rate to
        // the quantity, so the 3 pasted by the calculator lands there and not in the rate.
        uidriver::press(Qt::Key_Backtab);
        EXPECT_TRUE(plusWithCalculator({"C", "3", "&Paste"}));  // the line is written with 3
        ASSERT_TRUE(uidriver::waitUntil([&] { return !screen->grdDetail->isRowDirty(); }, "the line to be written"));
    }
    // Each line is 3 at 2.5, which is 7.50; two lines give 6.00 pieces and 15.00 in money.
    EXPECT_EQ(screen->txtTotalQty->text(), "6.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "15.00");

    uidriver::click(screen, "cmdSave");
    ASSERT_TRUE(uidriver::waitUntil([&] { return value("SELECT COUNT(*) FROM ICRECD").toInt() == 2; },
                                    "the lines to be saved"));
    EXPECT_EQ(value("SELECT CAST(TotalQty AS INTEGER) FROM ICRECH WHERE LocID = 1 AND DocNo = 1").toInt(), 6);
    EXPECT_EQ(value("SELECT Unit FROM ICRECD WHERE ItemID = '01-01-01-0002'").toString(), "Ltr");
    // After the save the screen is emptied and goes on to the next number of the location.
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_EQ(screen->txtTotalQty->text(), "0.00");
}

TEST_P(ReceiptScreenTest, AfterALoadALocationChangeDisablesDelete)
{
    storeReceipt(25, false);
    ReceiptScreen* screen = openStoredReceipt();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtTotalQty->text(), "4.00");
    EXPECT_EQ(screen->txtFreight->text(), "25.00");

    // Receipt 1 belongs to location 1. Under another location it is no longer the document on the
    // screen, so its totals and freight go back to zero and it can no longer be deleted from here.
    enter(screen->txtLocID, "2");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->txtTotalQty->text(), "0.00");
    EXPECT_EQ(screen->txtFreight->text(), "0.00");
    // The click on the disabled button must do nothing: the one stored line is still there
    // afterwards.
    uidriver::click(screen, "cmdDelete");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD").toInt(), 1);
}

TEST_P(ReceiptScreenTest, TheGridMenuMarksFoundDescriptionsAndSortsTheLoadedLines)
{
    storeReceipt(0, true);
    ReceiptScreen* screen = openStoredReceipt();
    ASSERT_NE(screen, nullptr);
    const auto description = [&](int row) {
        return screen->grdDetail->model()->index(row, col::Description).data().toString();
    };
    const auto colour = [&](int row) {
        return screen->grdDetail->model()->index(row, col::Description).data(Qt::ForegroundRole).value<QColor>();
    };
    ASSERT_EQ(description(0), "Soap");

    // The search text is queued before the menu entry that asks for it. Its odd mix of capitals
    // shows that the search finds "Oil" whatever the case.
    prompts().enterText("oIL");
    ASSERT_TRUE(pickFromGridMenu(screen, "Search by Desciption"));
    EXPECT_EQ(screen->property("m_search").toString(), "oIL");
    EXPECT_EQ(colour(1), QColor(Qt::red));
    // A row that was not found gives no colour at all, so the value read is an invalid QColor and
    // not black.
    EXPECT_FALSE(colour(0).isValid());

    ASSERT_TRUE(pickFromGridMenu(screen, "Sort by Description"));
    EXPECT_TRUE(screen->property("m_Sort").toBool());
    EXPECT_EQ(description(0), "Oil");
    // The mark belongs to the line and not to the row number: oil moves from row 1 to row 0 and
    // stays red.
    EXPECT_EQ(colour(0), QColor(Qt::red));
    ASSERT_TRUE(pickFromGridMenu(screen, "Sort by Item Code"));
    // By code soap comes first again, as 01-01-01-0001 sorts before 01-01-01-0002.
    EXPECT_EQ(description(0), "Soap");
}

TEST_P(ReceiptScreenTest, UnderCurrentDateOnlyAReturnTakeLeavesTheDate)
{
    run("UPDATE ICSETUP SET CDateOnly = 1");
    storeReceipt(0, false);
    ReceiptScreen* screen = open(DocumentType::Return, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->dtpDocDate->isEnabled());
    enter(screen->txtLocID, "1");
    screen->txtRecDocNo->setText("1");
    // Takes the lines and the vendor of receipt 1 into the return. The number was put in by
    // setText and the box is left only by this click.
    uidriver::click(screen, "cmdRefRec");
    EXPECT_EQ(screen->txtTotalQty->text(), "4.00");
    EXPECT_EQ(screen->txtAccountID->text(), "02-001-0001");
    // The receipt is dated 10 March 2026. That date is not taken over with the lines; the return
    // keeps today's, which the user cannot change while the date box is locked.
    EXPECT_EQ(screen->dtpDocDate->date(), QDate::currentDate());
}

TEST_P(ReceiptScreenTest, WritingTheConnectionOpensOneOfItsOwn)
{
    ReceiptScreen* screen = open(DocumentType::Receipt, false);
    ASSERT_NE(screen, nullptr);
    db::Connection* own = screen->connection();
    ASSERT_NE(own, nullptr);
    // Another object with the same connection string: the screen reaches the same database but
    // shares no connection with the test.
    EXPECT_NE(own, &connection());
    EXPECT_EQ(own->connectionString(), connection().connectionString());
    enter(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main Store");

    screen->setHostProperty("Connection", QVariant::fromValue(&connection()));
    // Writing the property again replaces the screen's connection. The old one may be gone by now,
    // so own is only compared here and not read through.
    EXPECT_NE(screen->connection(), own);
    EXPECT_NE(screen->connection(), &connection());
}

TEST_P(ReceiptScreenTest, TheSubLedgerLookupListsTheEntriesOfTheVendorAccount)
{
    ReceiptScreen* screen = open(DocumentType::Receipt, false);
    ASSERT_NE(screen, nullptr);
    // Set without leaving the box; the lookup still takes the account from the box's text.
    screen->txtAccountID->setText("02-001-0001");
    const FinderSeen seen = selectInFinder([&] { uidriver::click(screen, "cmdSLFind"); });
    EXPECT_EQ(seen.caption, "Finder - Sub Ledgers");
    // The account has two entries. The lookup opens on the first of them, so Select brings back
    // sub ledger 1.
    EXPECT_EQ(seen.rows, 2);
    EXPECT_EQ(screen->txtSubAccID->text(), "1");
    // The focus may come back only after the dialog's closing events are handled, so it is waited
    // for.
    EXPECT_TRUE(uidriver::waitUntil([&] { return QApplication::focusWidget() == screen->txtSubAccID; },
                                    "the focus back in the box"));
}

TEST_P(ReceiptScreenTest, TheItemCellLookupFillsTheLineFromTheChosenItem)
{
    ReceiptScreen* screen = open(DocumentType::Receipt, false);
    ASSERT_NE(screen, nullptr);
    screen->grdDetail->setFocus();
    // In an empty grid row 0 is the row for a new line, and the chosen item goes into the current
    // row.
    ASSERT_TRUE(screen->grdDetail->setCurrentCell(0, col::ItemCode));
    // Emits what the button in the item cell would send, so no mouse position has to be worked
    // out.
    const FinderSeen seen = selectInFinder([&] { emit screen->grdDetail->buttonClicked(col::ItemCode); });
    EXPECT_EQ(seen.caption, "Finder - Items");
    EXPECT_EQ(seen.rows, 3);
    EXPECT_EQ(screen->grdDetail->text(col::ItemCode), "01-01-01-0001");
    EXPECT_EQ(screen->grdDetail->text(col::Description), "Soap");
    EXPECT_EQ(screen->grdDetail->text(col::Unit), "Pcs");
}

TEST_P(ReceiptScreenTest, ItNeverShrinksBelowItsDesignSize)
{
    ReceiptScreen* screen = open(DocumentType::Opening, false);
    ASSERT_NE(screen, nullptr);
    // The expected size is already raised to the hint where the hint is larger. The comparison
    // below therefore holds only if the hint is at least the design size both ways.
    const QSize design = widgets::DesignUnits(screen).size(11385, 7620).expandedTo(screen->minimumSizeHint());
    EXPECT_EQ(screen->minimumSizeHint(), design);
    // The window is 40 too narrow and 30 too tall. The screen keeps its design width, even though
    // it is then wider than its window, and follows the height.
    host_->resize(design.width() - 40, design.height() + 30);
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->size() == QSize(design.width(), design.height() + 30); },
                                    "the taller screen"));
    // The other way round: the width follows the window by 20 more, and the height stops at the
    // design height though the window asks for 10.
    host_->resize(design.width() + 20, 10);
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->size() == QSize(design.width() + 20, design.height()); },
                                    "the wider screen"));
}

TEST_P(ReceiptScreenTest, TypedFreightIsFormattedOnlyOnceTheBoxIsLeftAndIsSavedAsTyped)
{
    // Two rounds leave the box by Tab and check its formatted text. The last one goes straight to
    // Save, so its shown text is empty and is not compared; what counts there is the stored 1234.
    const struct {
        const char* typed;
        bool leaveByTab;  // else Save is clicked with the focus still in the box
        const char* shown;
        int stored;
    } cases[] = {
        {"25", true, "25.00", 25},
        {"1234", true, "1,234.00", 1234},
        {"1234", false, "", 1234},
    };
    // The receipts of earlier rounds stay in the database, so the three rounds save under the
    // numbers 1, 2 and 3.
    int docNo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.leaveByTab ? " and Tab" : " and Save"));
        ReceiptScreen* screen = open(DocumentType::Receipt, false, "ADMIN");
        ASSERT_NE(screen, nullptr);
        enter(screen->txtLocID, "1");
        enterVendor(screen);
        typeLine(screen, "01-01-01-0001", "4", "5");
        ASSERT_TRUE(screen->grdDetail->commitRow());
        // 4 pieces at 5 make 20.00, before freight is typed.
        EXPECT_EQ(screen->txtBillAmt->text(), "20.00");

        screen->txtFreight->setFocus();
        QCoreApplication::processEvents();  // the box selects its text once it has the focus
        ASSERT_EQ(screen->txtFreight->selectedText(), "0.00");
        QString typedSoFar;
        for (const QChar key : QString(c.typed)) {
            uidriver::type(key);
            // Never rewritten while typed in; the totals wait.
            typedSoFar += key;
            EXPECT_EQ(screen->txtFreight->text(), typedSoFar);
        }
        EXPECT_EQ(screen->txtFreight->text(), c.typed);
        // Without the Tab the click on Save has to take the value from a box that still has the
        // focus and holds unformatted text.
        if (c.leaveByTab) {
            uidriver::press(Qt::Key_Tab);
            EXPECT_EQ(screen->txtFreight->text(), c.shown);
        }
        uidriver::click(screen, "cmdSave");
        ++docNo;
        ASSERT_TRUE(uidriver::waitUntil(
            [&] { return value("SELECT COUNT(*) FROM ICRECH WHERE DocNo = ?", {docNo}).toInt() == 1; },
            "the receipt to be saved"));
        // Both sides are compared as decimals, because the database may hand the number back with
        // trailing zeros.
        EXPECT_EQ(core::Decimal::parse(value("SELECT Freight FROM ICRECH WHERE DocNo = ?", {docNo}).toString()),
                  core::Decimal(c.stored));
        // The window must go before the next round, as open would otherwise lose track of it.
        delete host_;
    }
}

TEST_P(ReceiptScreenTest, AnOpeningHidesTheVendorsLabelsWithItsBoxes)
{
    const QStringList vendorLabels{"Account Code:", "Sub Ledger ID:", "Bill Number:", "Bill Date:"};
    for (const DocumentType type : {DocumentType::Opening, DocumentType::Receipt, DocumentType::Return}) {
        ReceiptScreen* screen = open(type, false);
        ASSERT_NE(screen, nullptr);
        QStringList shown;
        // findChildren also returns labels that are hidden or nested deeper, so visibility is
        // asked for each one.
        for (const QLabel* label : screen->findChildren<QLabel*>())
            if (vendorLabels.contains(label->text()) && label->isVisible())
                shown << label->text();
        // Both lists are sorted, since the order in which the labels are found says nothing about
        // what is shown.
        shown.sort();
        QStringList expected = type == DocumentType::Opening ? QStringList() : vendorLabels;
        expected.sort();
        EXPECT_EQ(shown, expected) << int(type);
        EXPECT_EQ(screen->txtAccountID->isVisible(), type != DocumentType::Opening);
        delete host_;
    }
}

TEST_P(ReceiptScreenTest, ASubLedgerBoxLeftWithoutANumberChecksNothing)
{
    for (const char* typed : {"0", "", "x"}) {
        ReceiptScreen* screen = open(DocumentType::Receipt, false);
        ASSERT_NE(screen, nullptr);
        enterVendor(screen);
        // The vendor has already been accepted at this point, so the box is entered a second time
        // and left again.
        screen->txtSubAccID->setFocus();
        screen->txtSubAccID->selectAll();
        uidriver::type(typed);
        uidriver::press(Qt::Key_Tab);
        // The focus has moved on and no message has come up: leaving the box was neither refused
        // nor remarked on.
        EXPECT_NE(QApplication::focusWidget(), screen->txtSubAccID) << typed;
        EXPECT_EQ(prompts().messages(), QStringList()) << typed;
        EXPECT_TRUE(screen->chkReg->isChecked()) << typed;  // Karim Traders' stays
        delete host_;
    }
}

TEST_P(ReceiptScreenTest, AReturnLineBeyondTheStockIsRefusedWhenWrittenAndAtTheSaveByItsLine)
{
    run("UPDATE ICSETUP SET AllowNegative = 0");
    storeReceipt(0, true);  // 4 Pcs of soap and 2 Ltr of oil at location 1
    const QString noStock = "Item has not in balance and Negative Inventory not allowed.";
    ReceiptScreen* screen = open(DocumentType::Return, false);
    ASSERT_NE(screen, nullptr);
    enter(screen->txtLocID, "1");
    enterVendor(screen);
    // Oil is written first so that soap becomes the second line. The refusal at the save can then
    // be seen to name the right line and not just the first.
    typeLine(screen, "01-01-01-0002", "1");
    ASSERT_TRUE(screen->grdDetail->commitRow());

    typeLine(screen, "01-01-01-0001", "5");
    // 5 pieces against 4 in stock will be refused. The answer is queued first, because the message
    // comes up while commitRow is still running.
    prompts().answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(screen->grdDetail->commitRow());
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().last().text, noStock);
    EXPECT_EQ(prompts().calls().last().title, "I/C Returns");
    EXPECT_EQ(prompts().calls().last().icon, platform::MessageIcon::Critical);
    // The refused line stays open with what was typed, so the quantity can be corrected in place.
    EXPECT_TRUE(screen->grdDetail->isRowDirty());
    // Row 1 is the soap line, still unwritten; 3 of the 4 pieces are accepted.
    ASSERT_TRUE(screen->grdDetail->setCurrentCell(1, col::Quantity));
    uidriver::type("3");
    uidriver::press(Qt::Key_Tab);
    ASSERT_TRUE(screen->grdDetail->commitRow());
    // A second line of soap counts with the first.
    typeLine(screen, "01-01-01-0001", "2");
    // Together with the 3 already written, these 2 make 5 against a stock of 4.
    prompts().answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(screen->grdDetail->commitRow());
    EXPECT_EQ(prompts().calls().last().text, noStock);
    // Drops the refused third line, so that the save has only the oil and the first soap line to
    // check.
    screen->grdDetail->cancelRowEdits();

    // Another station takes soap back from the receipt meanwhile.
    run("UPDATE ICRECD SET Qty = 2 WHERE ItemID = '01-01-01-0001'");
    // The stock is now 2 while the line, accepted earlier, still asks for 3. The save has to check
    // against the database again and not rely on the check made when the line was written.
    prompts().answer(platform::MessageAnswer::Ok);
    uidriver::click(screen, "cmdSave");
    EXPECT_EQ(prompts().calls().last().text, "Line 2, 01-01-01-0001: " + noStock);
    EXPECT_EQ(screen->grdDetail->currentRow(), 1);
    // No header is left behind either, though the oil line by itself would have passed.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETH").toInt(), 0);
}

TEST_P(ReceiptScreenTest, PrintVoucherShowsTheLinkedVoucherOfAWholeVoucherId)
{
    QDir().mkpath(reportsFolder());
    // QFile::copy does not overwrite, so this also fails if the reports folder already holds the
    // file.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/reports/GLVCH.rpt",
                            reportsFolder() + "/GLVCH.rpt"));
    // The voucher's date, 10 March 2026, lies within the fiscal year set here.
    run("UPDATE GLSetup SET CompanyName = 'Kestrix Traders', Sign1 = 'Prepared', Sign2 = 'Checked', Sign3 = 'Approved',"
        " Sign4 = 'Posted', Sign5 = 'Cashier', Sign6 = 'Receiver', FiscalStartDate = ?, FiscalEndDate = ?,"
        " Seg1Name = 'Region', Seg2Name = 'Branch'",
        {QDate(2025, 7, 1), QDate(2026, 6, 30)});
    // 5,000,000,001 cut to 32 bits is 705,032,705, another database's voucher.
    const struct {
        // The cut number is 5,000,000,001 less 4,294,967,296. A second voucher sits exactly there,
        // so an id that lost its upper bits would print the wrong narration instead of finding
        // nothing.
        long long detId;
        int docNo;
        const char* narration;
    } vouchers[] = {{5000000001LL, 7, "Soap from Karim"}, {705032705LL, 8, "Another database's voucher"}};
    for (const auto& v : vouchers) {
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, Posted) VALUES (?, 'PR', 0, ?, 3, ?, 1)",
            {v.detId, v.docNo, QDate(2026, 3, 10)});
        // Each voucher has a single line, so the voucher's id serves as the line's id too.
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount) VALUES (?, ?, '02-001-0001', 1, ?, 20)",
            {v.detId, v.detId, v.narration});
    }
    storeReceipt(0, false);
    run("UPDATE ICRECH SET LinkDetID = ? WHERE DocNo = 1", {vouchers[0].detId});
    ReceiptScreen* screen = open(DocumentType::Receipt, true, "ADMIN");
    ASSERT_NE(screen, nullptr);
    enter(screen->txtLocID, "1");
    enter(screen->txtDocNo, "1");
    ASSERT_TRUE(screen->cmdPrintGLVoucher->isEnabled());
    uidriver::click(screen, "cmdPrintGLVoucher");
    QPointer<common::ReportViewer> viewer;
    // The report opens in a window of its own, outside the screen, so it is looked for among the
    // top-level windows. The cast is unchecked and relies on the object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmReport"))
            viewer = static_cast<common::ReportViewer*>(w);
    ASSERT_TRUE(viewer);
    const QStringList texts = viewer->pageView()->document()->pageTexts(0);
    // The texts are copied out beforehand. The viewer is deleted before the checks, as it does not
    // belong to host_ and the teardown would not remove it.
    delete viewer.data();
    EXPECT_TRUE(texts.contains("Soap from Karim")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Another database's voucher"));
}

TEST_P(ReceiptScreenTest, EveryBoxTypedKeyByKeyShowsItsValueFeedsTheTotalsAndIsSaved)
{
    ReceiptScreen* screen = open(DocumentType::Receipt, false, "ADMIN");
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main Store");
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    // Only digits are typed; the box puts in the dashes of the account code.
    keyIn(screen->txtAccountID, "020010001");
    EXPECT_EQ(screen->txtAccountID->text(), "02-001-0001");
    EXPECT_EQ(screen->txtAccName->text(), "Vendors");
    keyIn(screen->txtSubAccID, "1");
    EXPECT_EQ(screen->txtSubAccName->text(), "Karim Traders");
    EXPECT_TRUE(screen->chkReg->isChecked());
    const struct {
        QLineEdit* box;
        const char* typed;
    } header[] = {{screen->txtNarration, "March goods"}, {screen->txtIGPNo, "G-12"}, {screen->txtBillNo, "B-9"},
                  {screen->txtOrdNo, "12"}};
    for (const auto& h : header) {
        keyIn(h.box, h.typed);
        EXPECT_EQ(h.box->text(), h.typed) << h.box->objectName().toStdString();
    }

    // A typed unit, quantity and rate give the amount; a typed amount gives the rate.
    keyInLine(screen, {{col::ItemCode, "01-01-01-0001"}});
    EXPECT_EQ(screen->grdDetail->text(col::Unit), "Pcs");
    // A Ctn holds 12 Pcs and the rate is for one piece, so the amount is 4 x 12 x 5 = 240.
    keyInLine(screen, {{col::Unit, "Ctn"}, {col::Quantity, "4"}, {col::Rate, "5"}});
    EXPECT_EQ(screen->grdDetail->text(col::Conversion), "12");
    EXPECT_EQ(screen->grdDetail->text(col::Amount), "240");
    ASSERT_TRUE(screen->grdDetail->commitRow());
    EXPECT_EQ(screen->txtTotalAmt->text(), "240.00");
    keyInLine(screen, {{col::ItemCode, "01-01-01-0002"}, {col::Quantity, "2"}, {col::Amount, "30"},
                       {col::SerialNo, "S-1"}, {col::EngineNo, "E-1"}, {col::Bags, "3"}});
    // Tab from the last cell wrote the line.
    EXPECT_EQ(screen->grdDetail->model()->index(1, col::Rate).data().toString(), "15");
    // Quantities are added as typed, 4 Ctn and 2 Ltr, without the conversion to pieces; the
    // amounts are 240 and 30.
    EXPECT_EQ(screen->txtTotalQty->text(), "6.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "270.00");
    EXPECT_EQ(screen->txtInclTax->text(), "0.00");
    EXPECT_EQ(screen->txtWHTax->text(), "0.00");

    keyIn(screen->txtFreight, "12");
    EXPECT_EQ(screen->txtFreight->text(), "12.00");
    EXPECT_EQ(screen->txtBillAmt->text(), "270.00");  // freight stays out of what the vendor bills

    uidriver::click(screen, "cmdSave");
    ASSERT_TRUE(uidriver::waitUntil([&] { return value("SELECT COUNT(*) FROM ICRECD").toInt() == 2; },
                                    "the lines to be saved"));
    // Reads one column of the saved header as text. Amounts are parsed to decimals by the checks,
    // so that differences in how the database writes a number do not matter.
    const auto stored = [&](const char* column) {
        return value(QString("SELECT %1 FROM ICRECH WHERE LocID = 1 AND DocNo = 1").arg(column)).toString();
    };
    EXPECT_EQ(stored("AccountID"), "02-001-0001");
    EXPECT_EQ(stored("SubAccID").toInt(), 1);
    EXPECT_EQ(stored("Narration"), "March goods");
    EXPECT_EQ(stored("IGPNo"), "G-12");
    EXPECT_EQ(stored("BillNo"), "B-9");
    EXPECT_EQ(stored("ordno").toInt(), 12);
    EXPECT_EQ(core::Decimal::parse(stored("Freight")), core::Decimal(12));
    EXPECT_EQ(core::Decimal::parse(stored("TotalQty")), core::Decimal(6));
    EXPECT_EQ(core::Decimal::parse(stored("TotalAmt")), core::Decimal(270));
    EXPECT_EQ(core::Decimal::parse(stored("BillAmt")), core::Decimal(270));
    const auto line = [&](const char* column) {
        return value(QString("SELECT %1 FROM ICRECD WHERE ItemID = '01-01-01-0002'").arg(column)).toString();
    };
    EXPECT_EQ(value("SELECT Unit FROM ICRECD WHERE ItemID = '01-01-01-0001'").toString(), "Ctn");
    EXPECT_EQ(line("Unit"), "Ltr");
    EXPECT_EQ(core::Decimal::parse(line("Rate")), core::Decimal(15));
    EXPECT_EQ(core::Decimal::parse(line("Amount")), core::Decimal(30));
    EXPECT_EQ(line("SrNo"), "S-1");
    EXPECT_EQ(line("EngNo"), "E-1");
    EXPECT_EQ(core::Decimal::parse(line("Bags")), core::Decimal(3));
    EXPECT_EQ(screen->txtDocNo->text(), "2");
}

TEST_P(ReceiptScreenTest, ADocumentNumberTypedKeyByKeyLoadsItsDocument)
{
    storeReceipt(25, true);
    ReceiptScreen* screen = open(DocumentType::Receipt, true, "ADMIN");
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "1");
    // Leaving the box loads the document with its vendor and lines: 4 and 2 make 6.00, 20 and 10
    // make 30.00.
    keyIn(screen->txtDocNo, "1");
    EXPECT_EQ(screen->txtAccountID->text(), "02-001-0001");
    EXPECT_EQ(screen->txtSubAccName->text(), "Karim Traders");
    EXPECT_EQ(screen->grdDetail->model()->index(1, col::Description).data().toString(), "Oil");
    EXPECT_EQ(screen->txtTotalQty->text(), "6.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "30.00");
    EXPECT_EQ(screen->txtFreight->text(), "25.00");
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    EXPECT_TRUE(screen->cmdDelete->isEnabled());

    // There is no document 9, and the message about it comes up while the box is being left, so
    // its answer is queued first.
    prompts().answer(platform::MessageAnswer::Ok);
    keyIn(screen->txtDocNo, "9");
    EXPECT_EQ(prompts().messages(), QStringList{"Document not found."});
    // The focus returns to the number for another try, and the document loaded before is cleared,
    // so its lines cannot be taken for those of number 9.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtDocNo);
    EXPECT_EQ(screen->txtTotalQty->text(), "0.00");
}

TEST_P(ReceiptScreenTest, AReceiptNumberTypedKeyByKeyTakesItsLinesIntoAReturnThatIsSaved)
{
    storeReceipt(0, true);
    ReceiptScreen* screen = open(DocumentType::Return, false, "ADMIN");
    ASSERT_NE(screen, nullptr);
    keyIn(screen->txtLocID, "1");
    EXPECT_TRUE(screen->cmdRefRec->isEnabled());
    keyIn(screen->txtRecDocNo, "1");
    EXPECT_EQ(screen->txtRecDocNo->text(), "1");
    uidriver::click(screen, "cmdRefRec");
    EXPECT_EQ(screen->txtAccountID->text(), "02-001-0001");
    EXPECT_EQ(screen->txtSubAccName->text(), "Karim Traders");
    EXPECT_EQ(screen->grdDetail->model()->index(1, col::Description).data().toString(), "Oil");
    EXPECT_EQ(screen->txtTotalQty->text(), "6.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "30.00");
    // The receipt has been taken, so it cannot be taken a second time into the same return.
    EXPECT_FALSE(screen->cmdRefRec->isEnabled());

    uidriver::click(screen, "cmdSave");
    ASSERT_TRUE(uidriver::waitUntil([&] { return value("SELECT COUNT(*) FROM ICRETD").toInt() == 2; },
                                    "the return's lines to be saved"));
    // The return remembers the receipt it came from. Its own number is 1 as well, since returns
    // are numbered apart from receipts.
    EXPECT_EQ(value("SELECT recDocNo FROM ICRETH WHERE LocID = 1 AND DocNo = 1").toInt(), 1);
    EXPECT_EQ(screen->txtTotalQty->text(), "0.00");
}

// TEST_P only defines the tests; without an instantiation for their parameter none of them would
// run.
KESTRIX_BOTH_BACKENDS(ReceiptScreenTest);

}  // namespace

}  // namespace receipts_test
