/*
 * Drives the payment receipt screen as its host and user would and checks the boxes, the prompts
 * and the stored rows. Two host flags put the screen into new entry, editing or the cashier's
 * completion; openWith() passes them on, and the helpers then fill boxes and the payment grid by
 * focus and key presses, because leaving a box with Tab is what makes the screen look up and
 * recalculate. Answers to prompts are queued before the click that raises them. Tests that open
 * several screens delete the shared host between them.
 */
#include "pos/receipts/receipt_printing.h"
#include "pos/receipts/receipt_screen.h"
#include "pos/pos_database_test.h"
#include "support/builders/collection_type.h"
#include "support/builders/inventory_options.h"
#include "support/builders/payment_mode.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/twips.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::MessageAnswer;

// Location 1 fixed by the inventory options, a hire type "HP" and a cash
// type "CS" there, customer 3 under the control account.
class ReceiptScreenTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // The base set-up can skip or fail without leaving this function, and the inserts below
        // need its database.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertLocation(1, "Mall Road");
        insertFullSetup();
        testsupport::InventoryOptions().costingMethod(2).allowLocId(0).insert(connection());
        insertTransactionType("HP", "Hire purchase", 0);
        insertTransactionType("CS", "Cash sale", 1);
        insertAccount("20-100-0001", true, false, "Customers");
        insertParty("20-100-0001", 3, "Corner Store");
        // These rows tie both types to location 1 and the control account. Some tests later set
        // surcharge terms on the HP row, and a location without such a row refuses the type.
        testsupport::CollectionType(1, "HP", "20-100-0001").hireSale().insert(connection());
        testsupport::CollectionType(1, "CS", "20-100-0001").insert(connection());
        // Cash, number 1, is the one mode of the location; a test below relies on mode 9 being
        // absent.
        testsupport::addPaymentMode(connection(), 1, 1, "Cash", 0);
    }

    // The host sets the flags in the order given, then the user.
    pos::ReceiptScreen* openWith(const testsupport::HostProperties& flags, const QString& user = "ayesha",
                                 const QString& caption = "Payment Receipt")
    {
        // The flags arrive as a const reference, so they are copied before the user is appended
        // behind them.
        testsupport::HostProperties properties = flags;
        properties.emplace_back("User", user);
        // The cast yields nullptr when the opened widget is not a receipt screen, so callers
        // assert the result before using it.
        return qobject_cast<pos::ReceiptScreen*>(
            testsupport::openHostedScreen(host_, "QvPYREC.ctlPYRec", caption, connection(), properties));
    }

    // Stores a cash sale receipt with one cash line. The line takes the whole total unless another
    // amount is given, so header and line agree by default.
    void storeReceipt(int recId, const char* total, int status, const char* cash = nullptr)
    {
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, SurchAmt,"
            " ServiceChrgs, Status) VALUES (?, 1, ?, 1, 'CS', 3, 0, ?, 0, 0, ?)",
            {recId, QDate(2026, 3, 1), total, status});
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, ?, 1, ?)", {recId, cash ? cash : total});
    }

    // setText() replaces the old content at once and does not count as an edit by the user; the
    // Tab then leaves the box and sets off the screen's reaction. Tests that depend on single key
    // strokes type them instead.
    static void enter(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text);
        uidriver::press(Qt::Key_Tab);
    }

    // A payment line typed key by key into a row of the grid: the mode, left
    // by Tab, then the amount, written by Enter. The mode's name as shown.
    static QString typePaymentLine(pos::ReceiptScreen* screen, int row, const char* mode, const char* amount)
    {
        screen->grdPaym->setFocus();
        screen->grdPaym->setCurrentCell(row, 0);
        uidriver::type(mode);
        uidriver::press(Qt::Key_Tab);
        // The name is read before the amount is typed, so it shows the lookup made when the mode
        // cell was left, not one made when the row was written.
        const QString name = screen->grdPaym->text(1);
        screen->grdPaym->setCurrentCell(row, 4);
        uidriver::type(amount);
        uidriver::press(Qt::Key_Return);
        return name;
    }

    // A new receipt of customer 3, who owes a cash sale of 1,250, with a
    // written cash line of 250; nullptr when the screen did not open.
    pos::ReceiptScreen* openWithCashLine()
    {
        // This sale gives the customer a balance of 1,250, so the cash line of 250 stays within
        // what he owes.
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, totamt) VALUES (1, 9, ?, 'CS', 3, 1250)",
            {QDate(2026, 3, 1)});
        pos::ReceiptScreen* screen = openWith({});
        if (!screen)
            return nullptr;
        enter(screen->txtCustLocID, "1");
        enter(screen->txtTypeID, "CS");
        enter(screen->txtCustID, "3");
        typePaymentLine(screen, 0, "1", "250");
        // The total may follow the written line through the event loop, so it is awaited rather
        // than read straight away.
        EXPECT_TRUE(uidriver::waitUntil([&] { return screen->txtRec->text() == "250.00"; }, "the received total"));
        return screen;
    }
};

TEST_P(ReceiptScreenTest, EachModeHasItsFieldSetWhateverOrderTheFlagsComeIn)
{
    // One flag can stand for several widgets: cashEnabled covers the cash box and the status list,
    // customerEnabled the customer boxes, the discount, the post-dated tick and the date.
    struct FieldSet {
        bool numberEnabled;
        QString number;
        bool customerEnabled;
        bool cashEnabled;
        QString saveCaption;
        bool saveEnabled;
    };
    // A new entry already carries number 1, the first on an empty table, and cannot change it. The
    // other two modes start with an empty number box and keep Save off until a receipt is loaded.
    const FieldSet entry{false, "1", true, false, "&Add", true};
    const FieldSet editing{true, "", true, false, "&Save", false};
    const FieldSet cashier{true, "", false, true, "&Save", false};
    // Both flag orders must end in the same state: a flag that arrives first must not be undone or
    // half applied by the second. Entry is the mode with neither flag set.
    const struct {
        const char* what;
        testsupport::HostProperties flags;
        FieldSet expected;
    } cases[] = {
        {"entry", {}, entry},
        {"editing, the cashier flag first", {{"OnlyStatusUpdate", false}, {"AllowEdit", true}}, editing},
        {"editing, the cashier flag last", {{"AllowEdit", true}, {"OnlyStatusUpdate", false}}, editing},
        {"cashier, its flag first", {{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, cashier},
        {"cashier, its flag last", {{"AllowEdit", false}, {"OnlyStatusUpdate", true}}, cashier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pos::ReceiptScreen* screen = openWith(c.flags);
        ASSERT_NE(screen, nullptr);
        const FieldSet& e = c.expected;
        EXPECT_EQ(screen->txtRecID->isEnabled(), e.numberEnabled);
        EXPECT_EQ(screen->txtRecID->text(), e.number);
        // Find and New exclude each other: a mode that lets the user type a number offers Find,
        // entry offers New.
        EXPECT_EQ(screen->cmdFindRec->isVisible(), e.numberEnabled);
        EXPECT_EQ(screen->cmdNewDoc->isVisible(), !e.numberEnabled);
        // The list needs its element type spelled out, as the boxes, the tick and the date picker
        // are different widget classes.
        for (QWidget* field : std::initializer_list<QWidget*>{screen->txtCustLocID, screen->txtTypeID,
                                                              screen->txtCustID, screen->txtDisc, screen->chkPDC,
                                                              screen->dtpDocDate})
            EXPECT_EQ(field->isEnabled(), e.customerEnabled) << field->objectName().toStdString();
        EXPECT_EQ(screen->txtCashRcvd->isEnabled(), e.cashEnabled);
        EXPECT_EQ(screen->cboStatus->isEnabled(), e.cashEnabled);
        EXPECT_EQ(screen->cboStatus->currentText(), "Open");
        EXPECT_EQ(screen->cmdSave->text(), e.saveCaption);
        EXPECT_EQ(screen->cmdSave->isEnabled(), e.saveEnabled);
        EXPECT_FALSE(screen->cmdDelete->isEnabled());
        EXPECT_EQ(screen->txtLocID->text(), "1");
        EXPECT_FALSE(screen->txtLocID->isEnabled());
        // The next case needs a new host, as the flags are given while the screen is being opened.
        delete host_;
    }
}

TEST_P(ReceiptScreenTest, RightsUnlockTheSurchargeDiscountAndDeferredAmountOutsideTheCashiersMode)
{
    // ADMIN holds the rights that the default user ayesha lacks; the last part of the test opens
    // the same mode without them.
    pos::ReceiptScreen* entry = openWith({}, "ADMIN");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->txtSurchAmt->isReadOnly());
    EXPECT_FALSE(entry->txtDisc->isReadOnly());
    // isHidden() asks about the box itself. isVisible() would also be false for a box on a tab
    // page that is not in front.
    EXPECT_FALSE(entry->txtDeffAmt->isHidden());
    delete host_;

    // The mode outweighs the rights: the same ADMIN finds the boxes locked here.
    pos::ReceiptScreen* cashier = openWith({{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, "ADMIN");
    ASSERT_NE(cashier, nullptr);
    EXPECT_TRUE(cashier->txtSurchAmt->isReadOnly());
    EXPECT_TRUE(cashier->txtDisc->isReadOnly());
    EXPECT_FALSE(cashier->txtDeffAmt->isEnabled());
    delete host_;

    pos::ReceiptScreen* plain = openWith({});
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->txtSurchAmt->isReadOnly());
    EXPECT_TRUE(plain->txtDisc->isReadOnly());
    EXPECT_TRUE(plain->txtDeffAmt->isHidden());
}

TEST_P(ReceiptScreenTest, TheCashierCompletesALoadedReceipt)
{
    storeReceipt(5, "500", 0);
    pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, "ayesha",
                                          "Final Payment Receipt");
    ASSERT_NE(screen, nullptr);
    // Leaving the number box loads the receipt, which fills the customer and the totals and turns
    // Save on.
    enter(screen->txtRecID, "5");
    EXPECT_EQ(screen->txtCustName->text(), "-Corner Store");
    EXPECT_EQ(screen->txtRec->text(), "500.00");
    EXPECT_EQ(screen->txtCashR->text(), "500.00");
    EXPECT_TRUE(screen->cmdSave->isEnabled());

    // The answer must be waiting before the click, because the prompt opens inside it.
    prompts().answer(MessageAnswer::Ok);
    screen->cmdSave->click();
    EXPECT_EQ(prompts().messages().last(), "Document can't be saved while [Status] is Open.");

    screen->cboStatus->setCurrentIndex(1);
    // Qt emits activated() for a choice by the user but not for setCurrentIndex(), so the signal
    // is sent by hand. It is what fills in the completion number, 1 here as no receipt has one
    // yet.
    emit screen->cboStatus->activated(1);
    EXPECT_EQ(screen->txtComNo->text(), "1");
    // One cent below the 500.00 receivable is already too little, and the refused save must leave
    // the stored status at 0.
    screen->txtCashRcvd->setText("499.99");
    prompts().answer(MessageAnswer::Ok);
    screen->cmdSave->click();
    EXPECT_EQ(prompts().messages().last(), "You are receiving less cash than cash receivable.");
    EXPECT_EQ(value("SELECT Status FROM PSPYRECH WHERE RecID = 5").toInt(), 0);

    // Exactly the receivable amount is enough. No answer is queued, as this save is expected to go
    // through without a question.
    screen->txtCashRcvd->setText("500.00");
    screen->cmdSave->click();
    EXPECT_EQ(value("SELECT Status FROM PSPYRECH WHERE RecID = 5").toInt(), 1);
    EXPECT_EQ(value("SELECT ComNo FROM PSPYRECH WHERE RecID = 5").toInt(), 1);
    // A completed receipt is cleared from the screen, ready for the next number, so a second click
    // cannot complete it again.
    EXPECT_EQ(screen->txtRecID->text(), "");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(ReceiptScreenTest, ACompletionOfAReceiptDeletedMeanwhileSaysSo)
{
    storeReceipt(5, "500", 0);
    pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, "ayesha",
                                          "Final Payment Receipt");
    ASSERT_NE(screen, nullptr);
    // Slip printing is switched on so that the flag below has something to guard: a failed
    // completion must not reach the printer.
    setUserValue("SlipPrinter", "1");
    bool printed = false;
    screen->setReportPrinter([&](db::Connection&, const std::vector<pos::ReceiptReport>&) { printed = true; });
    enter(screen->txtRecID, "5");
    // The header vanishes after the load, so the screen still holds a receipt that the save no
    // longer finds.
    run("DELETE FROM PSPYRECH WHERE RecID = 5");
    screen->cboStatus->setCurrentIndex(1);
    screen->txtCashRcvd->setText("500");
    prompts().answer(MessageAnswer::Ok);
    screen->cmdSave->click();
    EXPECT_EQ(prompts().messages().last(), "Receipt number not found.");
    // The refused receipt stays on the screen; a successful completion would have emptied the
    // number.
    EXPECT_EQ(screen->txtRecID->text(), "5");
    EXPECT_FALSE(printed);
}

TEST_P(ReceiptScreenTest, EditingDeletesAFreeReceiptButNotACompletedOne)
{
    storeReceipt(5, "300", 0);
    storeReceipt(6, "300", 1);
    pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", false}, {"AllowEdit", true}}, "ayesha",
                                          "Payment Receipt Editing");
    ASSERT_NE(screen, nullptr);
    // The completed receipt is loaded first, so the open one also shows that the buttons come back
    // on after having been locked.
    enter(screen->txtRecID, "6");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    enter(screen->txtRecID, "5");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    // Yes confirms the question the delete asks.
    prompts().answer(MessageAnswer::Yes);
    screen->cmdDelete->click();
    // The lines must go together with the header.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECH WHERE RecID = 5").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECD WHERE RecID = 5").toInt(), 0);
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

TEST_P(ReceiptScreenTest, AHireCustomersLateInstalmentCarriesItsSurchargeAndTheReceiptIsSplit)
{
    // These terms apply to the hire type alone; the surcharge expected below rests on them and on
    // the 5 days of grace.
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE TypeID = 'HP'");
    run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, ServiceAmt, InsType, CustID, TypeID)"
        " VALUES (1, 20, 1000, 200, 200, 0, 3, 3, 'HP')");
    // The first instalment has 1000 - 400 = 600 left and is due on 1 March; the second is
    // untouched and due on 1 June.
    run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, InsAmt, RecAmt) VALUES (1, 20, 1, ?, 1000, 400),"
        " (1, 20, 2, ?, 1000, 0)",
        {QDate(2026, 3, 1), QDate(2026, 6, 1)});
    pos::ReceiptScreen* screen = openWith({});
    ASSERT_NE(screen, nullptr);
    // The date is fixed before the customer is entered, since lateness is judged against it: on 20
    // April the first instalment is 50 days overdue and the second not yet due.
    screen->dtpDocDate->setDate(QDate(2026, 4, 20));
    enter(screen->txtCustLocID, "1");
    enter(screen->txtTypeID, "hp");
    EXPECT_EQ(screen->txtTypeID->text(), "HP");
    enter(screen->txtCustID, "3");
    // The late 600 and the surcharge of 200 make 800 to be received now. The most he can pay adds
    // the second instalment: 600 + 1000 + 200 = 1,800.
    EXPECT_EQ(screen->txtSurchAmt->text(), "200.00");
    EXPECT_EQ(screen->txtDueAmt->text(), "600.00");
    EXPECT_EQ(screen->txtToBeRec->text(), "800.00");
    EXPECT_EQ(screen->txtMaxAmt->text(), "1,800.00");

    // Late red, not due yet in the window's colours; widths never stored.
    QAbstractItemModel* rows = screen->grdInst->model();
    EXPECT_EQ(rows->data(rows->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(rows->data(rows->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
              screen->palette().color(QPalette::Base));
    // With no stored layout the nine columns fall back to 1000 twips each. A layout left behind by
    // another test would show up here.
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(screen->grdInst->columnWidthTwips(col), 1000) << col;

    EXPECT_EQ(typePaymentLine(screen, 0, "1", "800"), "Cash");
    // The save works from the received total, so the test waits until the line has reached it.
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->txtRec->text() == "800.00"; }, "the received total"));
    screen->cmdSave->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECH").toInt(), 1);
    // The surcharge comes off first: 800 - 200 = 600. That splits into 480 and 120, the same 4 to
    // 1 as the bill less its advance (1000 - 200 = 800) to the hire amount (200). Reading through
    // text and double makes 480 and 480.00 equal.
    EXPECT_EQ(value("SELECT PrAmt FROM PSPYRECH WHERE RecID = 1").toString().toDouble(), 480);
    EXPECT_EQ(value("SELECT RtAmt FROM PSPYRECH WHERE RecID = 1").toString().toDouble(), 120);
    EXPECT_EQ(value("SELECT SurchAmt FROM PSPYRECH WHERE RecID = 1").toString().toDouble(), 200);
    // The screen moves on to the next number with Save off, unlike a newly opened entry, where it
    // is on.
    EXPECT_EQ(screen->txtRecID->text(), "2");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(ReceiptScreenTest, AnotherTypeOwesHisBalanceAndAnotherLocationChecksTheTypeAgain)
{
    // Location 2 has no collection type rows, which is what the last check relies on.
    insertLocation(2, "Gulberg");
    run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, totamt) VALUES (1, 9, ?, 'CS', 3, 1250)",
        {QDate(2026, 3, 1)});
    pos::ReceiptScreen* screen = openWith({});
    ASSERT_NE(screen, nullptr);
    enter(screen->txtCustLocID, "1");
    enter(screen->txtTypeID, "CS");
    enter(screen->txtCustID, "3");
    // A cash sale has no instalments, so nothing is due by date; the whole open balance of 1,250
    // is both the most and the amount to be received.
    EXPECT_EQ(screen->txtDueAmt->text(), "0.00");
    EXPECT_EQ(screen->txtMaxAmt->text(), "1,250.00");
    EXPECT_EQ(screen->txtToBeRec->text(), "1,250.00");
    // A new date reloads the instalments: he has none, and still owes his balance.
    screen->dtpDocDate->setDate(screen->dtpDocDate->date().addDays(1));
    EXPECT_EQ(screen->txtMaxAmt->text(), "1,250.00");

    // Changing the location checks the type already entered once more. Comparing the complete list
    // shows that the change raised exactly one prompt.
    prompts().answer(MessageAnswer::Ok);
    enter(screen->txtCustLocID, "2");
    EXPECT_EQ(screen->txtCustLocName->text(), "Gulberg");
    EXPECT_EQ(prompts().messages(), QStringList{"Transaction type must exist in collection types setup for [2] location."});
}

TEST_P(ReceiptScreenTest, AFailedSaveOffersRetryAndCancelLeavesTheScreenAsItWas)
{
    pos::ReceiptScreen* screen = openWithCashLine();
    ASSERT_NE(screen, nullptr);
    // The views go before the table, because a database that tracks dependencies refuses to drop a
    // table they still use. With the lines table gone, the save of this receipt cannot succeed.
    run("DROP VIEW PSPYRECDV");
    run("DROP VIEW PYREC");  // the receipt reports stand on the lines
    run("DROP TABLE PSPYRECD");
    // Retry runs the save again, which fails again and asks a second time; Cancel then ends it.
    // That makes the two calls counted below.
    prompts().answer(MessageAnswer::Retry).answer(MessageAnswer::Cancel);
    screen->cmdSave->click();
    ASSERT_EQ(prompts().calls().size(), 2);
    EXPECT_EQ(prompts().calls()[0].buttons, platform::MessageButtons::RetryCancel);
    EXPECT_EQ(prompts().calls()[0].title, "Payment Receipt");
    // A header must not remain when its lines could not be written, and the user's entries stay
    // for another try.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECH").toInt(), 0);
    EXPECT_EQ(screen->txtRec->text(), "250.00");
    EXPECT_EQ(screen->txtCustID->text(), "3");
}

TEST_P(ReceiptScreenTest, APaymentLineTheRowCheckRefusesStopsTheSave)
{
    pos::ReceiptScreen* screen = openWithCashLine();
    ASSERT_NE(screen, nullptr);
    // A second line of a mode the location does not have, left unwritten.
    screen->grdPaym->setCurrentCell(1, 0);
    uidriver::type("9");
    uidriver::press(Qt::Key_Tab);
    // Enter is never pressed, so the row stays pending with its 100 outside the total.
    screen->grdPaym->setCurrentCell(1, 4);
    uidriver::type("100");
    prompts().answer(MessageAnswer::Ok);
    // The save first tries to write the pending row. The row check refuses mode 9, and the save
    // has to stop there instead of storing the receipt with the cash line alone.
    screen->cmdSave->click();
    EXPECT_EQ(prompts().messages(), QStringList{"Payment Mode can't be blank."});
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECH").toInt(), 0);
    // The refused row is still open for correction, and the total still counts just the written
    // 250.
    EXPECT_TRUE(screen->grdPaym->isRowDirty());
    EXPECT_EQ(screen->txtRec->text(), "250.00");
}

TEST_P(ReceiptScreenTest, EnterInANumberBoxMovesOnOnceAsTabDoes)
{
    pos::ReceiptScreen* screen = openWith({});
    ASSERT_NE(screen, nullptr);
    screen->txtCustLocID->setFocus();
    // Tab sets the reference: the widget it reaches is where Enter must end up from the same box.
    uidriver::press(Qt::Key_Tab);
    QWidget* afterTab = QApplication::focusWidget();
    screen->txtCustLocID->setFocus();
    uidriver::press(Qt::Key_Return);
    ASSERT_TRUE(uidriver::waitUntil([&] { return QApplication::focusWidget() != screen->txtCustLocID; }, "a move"));
    // A second move might still be queued after the first; letting it run makes a double step show
    // as a different focus widget.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), afterTab)
        << QApplication::focusWidget()->objectName().toStdString() << " / " << afterTab->objectName().toStdString();
}

TEST_P(ReceiptScreenTest, APostDatedChequeTakesNoChargesAndTheWidthsAreKeptWhenTheFocusLeaves)
{
    pos::ReceiptScreen* screen = openWith({}, "ADMIN");
    ASSERT_NE(screen, nullptr);
    // A charge entered beforehand shows that the tick clears the boxes as well as disabling them.
    screen->txtServiceChrgs->setText("10");
    screen->chkPDC->click();
    for (QLineEdit* box : {screen->txtSurchAmt, screen->txtDisc, screen->txtDeffAmt, screen->txtServiceChrgs}) {
        EXPECT_EQ(box->text(), "0") << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    // Taking the tick away opens the boxes again.
    screen->chkPDC->click();
    EXPECT_TRUE(screen->txtServiceChrgs->isEnabled());
    EXPECT_TRUE(screen->txtSurchAmt->isEnabled());

    // Moving the focus into a box and then clearing it makes the screen lose focus, the moment at
    // which the widths are written. The wait matters because there must be a focus to lose.
    screen->grdInst->setColumnWidthTwips(2, 1500);
    screen->txtCustLocID->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->txtCustLocID->hasFocus(); }, "the focus"));
    QApplication::focusWidget()->clearFocus();
    // The layout is read back from the store itself, for nine columns, so the check does not
    // depend on the grid still being open.
    EXPECT_EQ(widgets::GridLayoutStore(widgets::GridLayoutStore::kestrixKey("POSInstCols")).load(9).at(2), 1500);
}

TEST_P(ReceiptScreenTest, ACompletionPrintsItsSlipsWhenTheWorkstationPrintsSlips)
{
    run("INSERT INTO PSCOLL (LocID, TypeID, AccountID, HireSale) VALUES (1, 'HIRE', '20-100-0001', 1)");
    insertTransactionType("HIRE", "Hire purchase", 0);
    // The workstation setting decides whether anything prints; a surcharge above zero adds the
    // second slip.
    const struct {
        const char* slipPrinter;
        const char* surcharge;
        QStringList printed;
    } cases[] = {
        {"1", "25", {"PSPySlipN.rpt", "PSPySlipO.rpt"}},
        {"1", "0", {"PSPySlipN.rpt"}},
        {"0", "25", {}},
    };
    int recId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slipPrinter << " " << c.surcharge);
        setUserValue("SlipPrinter", c.slipPrinter);
        // The receipt gets a header but no payment lines, so there is no cash to receive and the 0
        // entered below is enough to complete it.
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, SurchAmt,"
            " ServiceChrgs, Status) VALUES (?, 1, ?, 1, 'HIRE', 3, 0, 300, ?, 0, 0)",
            {++recId, QDate(2026, 3, 1), c.surcharge});
        pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, "ayesha",
                                              "Final Payment Receipt");
        ASSERT_NE(screen, nullptr);
        QStringList printed;
        // The hook collects file names in place of real printing. It refers to a local of this
        // loop pass, so the screen must be gone before the pass ends, which the delete at the
        // bottom sees to.
        screen->setReportPrinter([&](db::Connection&, const std::vector<pos::ReceiptReport>& reports) {
            for (const pos::ReceiptReport& report : reports)
                printed << report.file;
        });
        enter(screen->txtRecID, QString::number(recId));
        screen->cboStatus->setCurrentIndex(1);
        screen->txtCashRcvd->setText("0");
        screen->cmdSave->click();
        EXPECT_EQ(value("SELECT Status FROM PSPYRECH WHERE RecID = ?", {recId}).toInt(), 1);
        EXPECT_EQ(printed, c.printed);
        delete host_;
    }
}

// Each box typed key by key and left by Tab: what it shows, the totals it
// moves and what the save stores.
TEST_P(ReceiptScreenTest, EveryBoxTypedKeyByKeyMovesTheTotalsAndIsSaved)
{
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE TypeID = 'HP'");
    run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, ServiceAmt, InsType, CustID, TypeID)"
        " VALUES (1, 20, 1000, 200, 200, 0, 3, 3, 'HP')");
    // The opening position is 600 overdue plus a surcharge of 200, thus 800 at least and 1,800 at
    // most.
    run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, InsAmt, RecAmt) VALUES (1, 20, 1, ?, 1000, 400),"
        " (1, 20, 2, ?, 1000, 0)",
        {QDate(2026, 3, 1), QDate(2026, 6, 1)});
    pos::ReceiptScreen* screen = openWith({}, "ADMIN");
    ASSERT_NE(screen, nullptr);
    screen->dtpDocDate->setDate(QDate(2026, 4, 20));
    // Ctrl+A selects the old content so that the first key replaces it; otherwise the keys would
    // be added to the amount already there.
    const auto typeInto = [](QLineEdit* box, const QString& keys) {
        box->setFocus();
        uidriver::press(Qt::Key_A, Qt::ControlModifier);
        uidriver::type(keys);
        uidriver::press(Qt::Key_Tab);
    };
    typeInto(screen->txtCustLocID, "1");
    typeInto(screen->txtTypeID, "hp");
    typeInto(screen->txtCustID, "3");
    EXPECT_EQ(screen->txtCustName->text(), "-Corner Store");
    EXPECT_EQ(screen->txtSurchAmt->text(), "200.00");

    // The charge boxes sit on the second tab page, and a widget on a page that is not shown cannot
    // take the focus or keys.
    screen->SSTab1->setCurrentIndex(1);
    // The steps build on each other. Charges of 10 raise both limits to 810 and 1,810, and a
    // discount of 20 lowers both. Deferring 100 lowers the minimum to 690 but leaves the maximum
    // at 1,790, as the amount is still owed. Cutting the surcharge from 200 to 150 takes 50 off
    // both.
    const struct {
        QLineEdit* box;
        const char* keys;
        const char* minimum;
        const char* maximum;
    } steps[] = {
        {screen->txtServiceChrgs, "10", "810.00", "1,810.00"},
        {screen->txtDisc, "20", "790.00", "1,790.00"},
        {screen->txtDeffAmt, "100", "690.00", "1,790.00"},
        {screen->txtSurchAmt, "150", "640.00", "1,740.00"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.box->objectName().toStdString());
        typeInto(step.box, step.keys);
        // The box keeps the keys as typed, without decimals, while the totals are formatted.
        EXPECT_EQ(step.box->text(), step.keys);
        EXPECT_EQ(screen->txtMinAmt->text(), step.minimum);
        EXPECT_EQ(screen->txtMaxAmt->text(), step.maximum);
        EXPECT_EQ(screen->txtToBeRec->text(), step.minimum);
    }
    EXPECT_EQ(screen->txtDueAmt->text(), "600.00");

    screen->SSTab1->setCurrentIndex(0);
    // 700 lies between the limits of 640 and 1,740, so the save has nothing to ask, as the empty
    // prompt list confirms.
    EXPECT_EQ(typePaymentLine(screen, 0, "1", "700"), "Cash");
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen->txtRec->text() == "700.00"; }, "the received total"));
    EXPECT_EQ(screen->txtCashR->text(), "700.00");
    screen->cmdSave->click();
    EXPECT_EQ(prompts().messages(), QStringList{});
    const auto money = [](const char* text) { return *core::Decimal::parse(text); };
    // A column that is null or unreadable becomes -1, which matches none of the expected amounts,
    // so the check fails cleanly instead of reading an empty optional.
    const auto stored = [&](const char* column) {
        return core::Decimal::parse(value(QString("SELECT %1 FROM PSPYRECH WHERE RecID = 1").arg(column)).toString())
            .value_or(core::Decimal(-1));
    };
    EXPECT_EQ(stored("DueAmt"), money("600"));
    EXPECT_EQ(stored("ServiceChrgs"), money("10"));
    EXPECT_EQ(stored("Disc"), money("20"));
    EXPECT_EQ(stored("DeffAmt"), money("100"));
    EXPECT_EQ(stored("SurchAmt"), money("150"));
    EXPECT_EQ(stored("TotalAmt"), money("700"));
    // Service charges and surcharge come off the payment before the split: 700 - 10 - 150 = 540.
    EXPECT_EQ(stored("PrAmt") + stored("RtAmt"), money("540"));
    EXPECT_EQ(value("SELECT Amount FROM PSPYRECD WHERE RecID = 1").toString().toDouble(), 700);
}

TEST_P(ReceiptScreenTest, TheCashierTypesTheCashReceivedKeyByKey)
{
    storeReceipt(5, "500", 0);
    pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", true}, {"AllowEdit", false}}, "ayesha",
                                          "Final Payment Receipt");
    ASSERT_NE(screen, nullptr);
    screen->txtRecID->setFocus();
    uidriver::type("5");
    uidriver::press(Qt::Key_Tab);
    ASSERT_EQ(screen->txtCashR->text(), "500.00");
    screen->cboStatus->setCurrentIndex(1);
    emit screen->cboStatus->activated(1);
    screen->txtCashRcvd->setFocus();
    uidriver::press(Qt::Key_A, Qt::ControlModifier);
    uidriver::type("520");
    EXPECT_EQ(screen->txtCashRcvd->text(), "520");
    // The balance is read before the Tab, so it has to follow the key strokes: 500 - 520 = -20.
    // More cash than receivable does not block the completion.
    EXPECT_EQ(screen->txtBalance->text(), "-20.00");
    uidriver::press(Qt::Key_Tab);
    screen->cmdSave->click();
    EXPECT_EQ(value("SELECT Status FROM PSPYRECH WHERE RecID = 5").toInt(), 1);
}

// A loaded receipt shows the same whatever the screen showed before it.
TEST_P(ReceiptScreenTest, AReceiptLoadsTheSameAfterAnother)
{
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE TypeID = 'HP'");
    run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, ServiceAmt, InsType, CustID, TypeID)"
        " VALUES (1, 20, 1000, 200, 200, 0, 3, 3, 'HP')");
    // Neither instalment has been paid, so 2000 is open on the plan.
    run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, InsAmt, RecAmt) VALUES (1, 20, 1, ?, 1000, 0),"
        " (1, 20, 2, ?, 1000, 0)",
        {QDate(2026, 1, 1), QDate(2026, 6, 1)});
    // The three receipts differ in what could linger on the screen: 5 is open with charges, 6 is
    // completed and post-dated, 7 is of the cash type without a plan. The stored 900 due differs
    // from the 1000 that the overdue instalment alone would give.
    run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, DueAmt, TotalAmt, SurchAmt,"
        " ServiceChrgs, Disc, PDC, Status) VALUES (5, 1, ?, 1, 'HP', 3, 0, 900, 300, 15, 5, 0, 0, 0),"
        " (6, 1, ?, 1, 'HP', 3, 0, 250, 250, 0, 0, 0, 1, 1), (7, 1, ?, 1, 'CS', 3, 0, 0, 80, 0, 0, 0, 0, 0)",
        {QDate(2026, 3, 1), QDate(2026, 3, 5), QDate(2026, 3, 9)});
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, 5, 1, 300), (1, 6, 1, 250), (1, 7, 1, 80)");
    // The snapshot prefixes amounts with the box's name, so a mismatch tells which box differs and
    // a single one can be filtered out.
    const auto shown = [](pos::ReceiptScreen* screen) {
        QStringList boxes;
        for (QLineEdit* box : {screen->txtDueAmt, screen->txtSurchAmt, screen->txtServiceChrgs, screen->txtMinAmt,
                               screen->txtMaxAmt, screen->txtToBeRec, screen->txtLedPr, screen->txtLedBal, screen->txtRec})
            boxes << box->objectName() + "=" + box->text();
        boxes << QString("PDC=%1").arg(screen->chkPDC->isChecked()) << screen->cboStatus->currentText();
        return boxes;
    };
    // Loads the receipts one after another on a new screen and returns the state after the last.
    // The texts are copied before the host is deleted.
    const auto loaded = [&](std::initializer_list<int> receipts) {
        pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", false}, {"AllowEdit", true}}, "ADMIN");
        if (!screen)
            return QStringList{};
        for (int recId : receipts)
            enter(screen->txtRecID, QString::number(recId));
        QStringList boxes = shown(screen);
        delete host_;
        return boxes;
    };
    // A receipt loaded alone sets the standard, then it is loaded after each of the three, itself
    // included, which covers a reload too.
    for (int recId : {5, 6, 7}) {
        SCOPED_TRACE(recId);
        const QStringList alone = loaded({recId});
        ASSERT_FALSE(alone.isEmpty());
        for (int before : {5, 6, 7})
            EXPECT_EQ(loaded({before, recId}), alone) << "after " << before;
    }
    // An open receipt shows its stored due amount and surcharge, not newly calculated ones. Its
    // maximum is the open plan plus its charges: 2000 + 15 + 5 = 2,020. The completed receipt 6
    // stays at its own 250.
    EXPECT_EQ(loaded({5}).filter("txtDueAmt").value(0), "txtDueAmt=900.00");
    EXPECT_EQ(loaded({5}).filter("txtSurchAmt").value(0), "txtSurchAmt=15");
    EXPECT_EQ(loaded({5}).filter("txtMaxAmt").value(0), "txtMaxAmt=2,020.00");
    EXPECT_EQ(loaded({6}).filter("txtMaxAmt").value(0), "txtMaxAmt=250.00");
}

// Every change of a stored receipt that is refused tells why, the same way.
TEST_P(ReceiptScreenTest, ASaveOrDeleteOfAReceiptGoneOrCompletedMeanwhileIsRefused)
{
    const QString deleted = "DELETE FROM PSPYRECH WHERE RecID = 5";
    const QString completed = "UPDATE PSPYRECH SET Status = 1 WHERE RecID = 5";
    const QString caption = "Payment Receipt Editing";
    const QString locked = "The receipt has been completed and can no longer be changed.";
    struct Refusal {
        QString meanwhile;
        bool remove;
        std::pair<QString, QString> told;  // text, title
    };
    // Saving a receipt that is gone is the odd one out: it gives the general save error under the
    // title "Save", while the other three refusals carry the screen's caption.
    const Refusal cases[] = {
        {deleted, false, {"Error found while saving payment receipt.", "Save"}},
        {completed, false, {locked, caption}},
        {deleted, true, {"Receipt number not found.", caption}},
        {completed, true, {locked, caption}},
    };
    // He owes more than the receipt, so its save asks no prepayment question.
    run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, totamt) VALUES (1, 9, ?, 'CS', 3, 5000)",
        {QDate(2026, 3, 1)});
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.meanwhile.toStdString() + (c.remove ? ", delete" : ", save"));
        // Earlier passes leave the receipt deleted or completed, so it is stored afresh as an open
        // one.
        run("DELETE FROM PSPYRECD");
        run("DELETE FROM PSPYRECH");
        storeReceipt(5, "300", 0);
        pos::ReceiptScreen* screen = openWith({{"OnlyStatusUpdate", false}, {"AllowEdit", true}}, "ayesha", caption);
        ASSERT_NE(screen, nullptr);
        enter(screen->txtRecID, "5");
        ASSERT_TRUE(screen->cmdSave->isEnabled());
        // The change happens behind the loaded screen, whose buttons are still enabled from the
        // earlier state.
        run(c.meanwhile);
        // A delete asks for confirmation first, so Yes has to be queued ahead of the Ok for the
        // refusal.
        if (c.remove)
            prompts().answer(MessageAnswer::Yes);
        prompts().answer(MessageAnswer::Ok);
        (c.remove ? screen->cmdDelete : screen->cmdSave)->click();
        ASSERT_FALSE(prompts().calls().isEmpty());
        // The last call is the refusal; on a delete the question stands before it.
        EXPECT_EQ(prompts().calls().last().text, c.told.first);
        EXPECT_EQ(prompts().calls().last().title, c.told.second);
        EXPECT_EQ(screen->txtRecID->text(), "5");
        // The payment line is still there, so the refused action did not remove part of the
        // receipt.
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECD WHERE RecID = 5").toInt(), 1);
        delete host_;
    }
}

TEST_P(ReceiptScreenTest, ANewReceiptAfterAPostDatedChequeTakesChargesAgain)
{
    pos::ReceiptScreen* screen = openWith({}, "ADMIN");
    ASSERT_NE(screen, nullptr);
    screen->chkPDC->click();
    // Without this check the test would also pass if the tick had never disabled anything.
    ASSERT_FALSE(screen->txtServiceChrgs->isEnabled());
    // New has to undo the tick together with its effect on the boxes; clearing the tick alone
    // would leave them disabled.
    screen->cmdNewDoc->click();
    EXPECT_FALSE(screen->chkPDC->isChecked());
    for (QLineEdit* box : {screen->txtSurchAmt, screen->txtDisc, screen->txtDeffAmt, screen->txtServiceChrgs})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
}

// The suite is instantiated here; without that the TEST_P cases above would not run.
KESTRIX_BOTH_BACKENDS(ReceiptScreenTest);

}  // namespace
