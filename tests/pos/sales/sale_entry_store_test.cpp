/*
 * Drives the sale entry screen against a real database through widgets and keystrokes, then checks
 * both what the screen shows and what the tables hold. SetUp adds the rows a cash sale needs. The
 * tests open a new or a stored sale, type lines with typeLine and, where they save, go through
 * saveReceiving, which answers the modal payment dialog from a timer while the click on Save is
 * still running. Tests that load a sale back delete host_ first, so that the values come from the
 * tables and not from the earlier screen. Prompt answers are queued before the click that raises
 * the prompt.
 */
#include "sale_entry_screen_fixture.h"

#include "database/sales_detail_tax.h"
#include "pos/payment/payment_dialog.h"
#include "support/builders/payment_mode.h"

namespace {

using pos::SaleEntryScreen;

// The sale screen on the sale store: what it saves it loads back, edits and
// deletes, with the payment dialog answered as a salesman would.
class SaleEntryStoreTest : public SaleEntryScreenTest {
protected:
    void SetUp() override
    {
        SaleEntryScreenTest::SetUp();
        // A skip or a fatal failure in the base ends just that function, not this one, so it is
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertTransactionType("CASH", "Cash sale", 0);
        insertCollectionType(collectionType(3, "CASH", ""));
        // The 1 is the code saveReceiving types into the payment grid for a sale that has no
        // stored payment line.
        testsupport::addPaymentMode(connection(), 3, 1, "Cash", 0);
    }

    // Types a line of the item into the grid's new row and keeps it.
    static void typeLine(SaleEntryScreen* screen, const QString& qty, const QString& rate)
    {
        widgets::DataGrid* grid = screen->grdDetail;
        grid->setFocus();
        // The last row is the grid's empty new row, so a second call adds a line below the first.
        // A failed ASSERT returns from this helper alone; the calling test goes on and its own
        // checks then show the missing line.
        ASSERT_TRUE(grid->setCurrentCell(grid->model()->rowCount() - 1, pos::ColItemCode));
        typeCell(grid, pos::ColItemCode, kScreenTea);
        typeCell(grid, pos::ColQty, qty);
        typeCell(grid, pos::ColRate, rate);
        ASSERT_TRUE(grid->commitRow());
    }

    // Clicks Save; the payment dialog takes the amount in cash, handed over exactly.
    void saveReceiving(SaleEntryScreen* screen, const QString& cash)
    {
        // Set once the dialog has been dealt with; it keeps later timer ticks out and tells at the
        // end whether the dialog came up at all.
        bool answered = false;
        // The dialog is modal: it is answered from the event loop it runs.
        QTimer poll;
        // The click on cmdSave below does not return while the dialog is open, so the timer must
        // be running before it. The locals captured by reference outlive the timer's use of them,
        // because poll ends with this function.
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<pos::PaymentDialog*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is shown and active do nothing, since keystrokes
            // sent then could go to another window.
            if (!dialog || !dialog->isActiveWindow() || answered)
                return;
            // Marked before the typing starts: driving the widgets can process events, and a
            // further tick would otherwise begin answering the same dialog again.
            answered = true;
            auto* grdPaym = uidriver::child<widgets::DataGrid>(dialog, "grdPaym");
            grdPaym->setFocus();
            // An edited sale's stored cash line is changed, else one is typed.
            const bool stored = grdPaym->model()->rowCount() > 1;
            // The grid counts its new row. A new sale has one row, so the index is 0 and the code
            // is typed; an edited sale with one stored line has two, and row 0 is that line, whose
            // code stays.
            if (grdPaym->setCurrentCell(stored ? 0 : grdPaym->model()->rowCount() - 1, 0)) {
                if (!stored)
                    uidriver::type("1");
                if (grdPaym->setCurrentCell(grdPaym->currentRow(), 4)) {
                    uidriver::type(cash);
                    grdPaym->commitRow();
                }
            }
            uidriver::type(dialog, "txtCashRcvd", cash);
            uidriver::click(dialog, "cmdSave");
            // A dialog that did not accept the payment is closed here, so that the click on
            // cmdSave returns and the checks fail instead of the test hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        // Answers the message box that follows the save, which also comes up inside the click.
        prompts().answer(platform::MessageAnswer::Ok);
        click(screen->cmdSave);
        EXPECT_TRUE(answered);
    }

    // A new cash sale at location 3, untaxed; nullptr when it did not open.
    SaleEntryScreen* openCashSale()
    {
        SaleEntryScreen* screen = openSale(false);
        if (!screen)
            return nullptr;
        // With the box off the bill is quantity times rate, so 2 at 500 gives 1,000.00 with no tax
        // added.
        screen->chkInclTax->setChecked(false);
        keyIn(screen->txtLocID, "3");
        keyIn(screen->txtTypeID, "CASH");
        return screen;
    }

    // Opens the stored sale docNo of location 3; nullptr when the screen did not open. The
    // location is keyed before the number because a sale is found by both.
    SaleEntryScreen* loadSale(int docNo)
    {
        SaleEntryScreen* screen = openSale(true);
        if (!screen)
            return nullptr;
        screen->chkInclTax->setChecked(false);
        keyIn(screen->txtLocID, "3");
        keyIn(screen->txtDocNo, QString::number(docNo));
        return screen;
    }
};

// Takes one sale through save, load, edit and delete. The edit must change the stored rows and not
// add new ones, and the delete must clear the receipt along with the sale.
TEST_P(SaleEntryStoreTest, ACashSaleIsSavedLoadedEditedAndDeleted)
{
    SaleEntryScreen* screen = openCashSale();
    ASSERT_NE(screen, nullptr);
    screen->txtNarration->setText("Counter");
    typeLine(screen, "2", "500");
    EXPECT_EQ(screen->txtBillAmt->text(), "1,000.00");
    saveReceiving(screen, "1000");
    // The receipt number is read from the table, as the message quotes it. It is used again after
    // the edit to show that the same receipt is still there.
    const int recId = count("SELECT RecID FROM PSPYRECH WHERE LocID = 3");
    EXPECT_EQ(prompts().messages().last(),
              QString("Document No. 1 has successfully saved.\rPayment Receipt No. %1").arg(recId));
    EXPECT_EQ(screen->txtBillAmt->text(), "0.00");
    // After a save the screen is cleared and offers the next number for a new sale.
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    delete host_;

    screen = loadSale(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtTypeID->text(), "CASH");
    EXPECT_EQ(screen->txtNarration->text(), "Counter");
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColItemCode).toString(), kScreenTea);
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColQty).value<core::Decimal>(), core::Decimal(2));
    EXPECT_EQ(screen->txtBillAmt->text(), "1,000.00");
    ASSERT_TRUE(screen->cmdSave->isEnabled());
    ASSERT_TRUE(screen->cmdDelete->isEnabled());

    screen->grdDetail->setFocus();
    ASSERT_TRUE(screen->grdDetail->setCurrentCell(0, pos::ColQty));
    typeCell(screen->grdDetail, pos::ColQty, "3");
    ASSERT_TRUE(screen->grdDetail->commitRow());
    EXPECT_EQ(screen->txtBillAmt->text(), "1,500.00");
    saveReceiving(screen, "1500");
    // The stored text is parsed first, so amounts are compared and not the way they are written.
    EXPECT_EQ(core::Decimal::parse(value("SELECT totamt FROM PSSALEH WHERE LocID = 3 AND DocNo = 1").toString()),
              core::Decimal(1500));
    // Still one header after the second save: the edit updated document 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE RecID = ?", {recId}), 1);

    delete host_;

    screen = loadSale(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColQty).value<core::Decimal>(), core::Decimal(3));
    prompts().answer(platform::MessageAnswer::Yes);
    click(screen->cmdDelete);
    const platform::PromptCall& question = prompts().calls().last();
    EXPECT_EQ(question.text, "Are you sure you want to delete?");
    EXPECT_EQ(question.title, "Delete");
    EXPECT_EQ(question.icon, platform::MessageIcon::Question);
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(screen->grdDetail->model()->rowCount(), 1);  // the new row alone
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    // Focus may arrive through the event loop after the click has returned, hence the wait.
    EXPECT_TRUE(uidriver::waitUntil([&] { return QApplication::focusWidget() == screen->txtDocNo; },
                                    "the focus in the number box"));
    for (const char* table : {"PSSALEH", "PSSALED", "PSPYRECH", "PSPYRECD"})
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
}

// Each box the user fills is clicked, its text replaced key by key (Ctrl+A,
// then the keys) and left by Tab: it keeps what was typed, the totals
// follow, and the save stores it.
TEST_P(SaleEntryStoreTest, ASaleTypedKeyByKeyIsShownTotalledAndSavedAsTyped)
{
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    // Clicked, where other tests set the box directly, since this test works the screen as a user
    // does.
    click(screen->chkInclTax);
    ASSERT_FALSE(screen->chkInclTax->isChecked());
    // Hides the fixture's keyIn for this test and adds a check that the box keeps its text. The
    // call inside needs the :: because the plain name there would mean the lambda itself.
    const auto keyIn = [](QLineEdit* box, const QString& text) {
        ::keyIn(box, text);
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
    };
    keyIn(screen->txtLocID, "3");
    EXPECT_EQ(screen->txtLocName->text(), "Gulberg");
    keyIn(screen->txtTypeID, "CASH");
    EXPECT_EQ(screen->txtTypeDes->text(), "Cash sale");
    keyIn(screen->txtOGP, "OGP-7");
    keyIn(screen->txtNarration, "Counter sale");
    typeLine(screen, "2", "500");
    typeLine(screen, "1", "250.5");
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColAmount).value<core::Decimal>(), core::Decimal(1000));
    EXPECT_EQ(screen->grdDetail->value(1, pos::ColAmount).value<core::Decimal>(), *core::Decimal::parse("250.5"));
    // 2 and 1 make 3.00; 2 x 500 plus 1 x 250.5 makes 1,250.50.
    EXPECT_EQ(screen->txtTotalQty->text(), "3.00");
    EXPECT_EQ(screen->txtTotalAmt->text(), "1,250.50");
    EXPECT_EQ(screen->txtBillAmt->text(), "1,250.50");

    // A box has to be on the current tab before it can be clicked and typed into.
    screen->SSTab1->setCurrentIndex(3);
    keyIn(screen->txtCommSpecial, "15");
    keyIn(screen->txtCommBonus, "2.5");
    // The two commission values are stored with the sale but leave the bill as it was.
    EXPECT_EQ(screen->txtBillAmt->text(), "1,250.50");
    screen->SSTab1->setCurrentIndex(2);
    keyIn(screen->txtInvNo, "INV-9");
    keyIn(screen->txtNarr1, "Gift wrap");
    screen->SSTab1->setCurrentIndex(0);

    saveReceiving(screen, "1250.5");
    EXPECT_EQ(prompts().calls().last().title, "Save");
    db::Query stored(connection(), "SELECT OGP, Narration, TotalQty, totamt, CommSpecial, CommBonus, InvNo, Narr1"
                                   " FROM PSSALEH WHERE LocID = 3 AND DocNo = 1");
    stored.exec();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.text("OGP"), "OGP-7");
    EXPECT_EQ(stored.text("Narration"), "Counter sale");
    EXPECT_EQ(stored.decimal("TotalQty"), core::Decimal(3));
    EXPECT_EQ(stored.decimal("totamt"), *core::Decimal::parse("1250.5"));
    EXPECT_EQ(stored.decimal("CommSpecial"), core::Decimal(15));
    EXPECT_EQ(stored.decimal("CommBonus"), *core::Decimal::parse("2.5"));
    EXPECT_EQ(stored.text("InvNo"), "INV-9");
    EXPECT_EQ(stored.text("Narr1"), "Gift wrap");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALED WHERE LocID = 3 AND DocNo = 1"), 2);
}

// Two ways a deletion leaves the sale in place: the question answered No, and a statement that
// fails after Yes. They differ in what becomes of the Delete button.
TEST_P(SaleEntryStoreTest, ADeleteAnsweredNoOrFailingKeepsTheSale)
{
    SaleEntryScreen* screen = openCashSale();
    ASSERT_NE(screen, nullptr);
    typeLine(screen, "2", "500");
    saveReceiving(screen, "1000");
    delete host_;

    screen = loadSale(1);
    ASSERT_NE(screen, nullptr);
    prompts().answer(platform::MessageAnswer::No);
    click(screen->cmdDelete);
    EXPECT_EQ(prompts().calls().last().text, "Are you sure you want to delete?");
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColItemCode).toString(), kScreenTea);
    EXPECT_FALSE(screen->cmdDelete->isEnabled());  // every deletion needs a fresh load
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 1);
    delete host_;

    // A statement the database refuses rolls the deletion back.
    screen = loadSale(1);
    ASSERT_NE(screen, nullptr);
    // With the table renamed, the deletion's statement on it fails, even though this cash sale has
    // no instalments. The name is put back straight after the click, before the checks.
    run("ALTER TABLE PSINSTLD RENAME TO PSINSTLD_GONE");
    // Two answers are queued in order: Yes for the question, then Ok for the error message.
    prompts().answer(platform::MessageAnswer::Yes).answer(platform::MessageAnswer::Ok);
    click(screen->cmdDelete);
    run("ALTER TABLE PSINSTLD_GONE RENAME TO PSINSTLD");
    const platform::PromptCall& failure = prompts().calls().last();
    EXPECT_EQ(failure.title, "Delete Error");
    EXPECT_EQ(failure.icon, platform::MessageIcon::Critical);
    // Unlike after No, the button stays enabled, so the deletion can be tried again without a new
    // load.
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColItemCode).toString(), kScreenTea);
    for (const char* table : {"PSSALEH", "PSSALED", "PSPYRECH"})
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(table)), 1) << table;
}

// A line of an item of two tax classes: its parts leave the two tax
// accounts what the bill charges as tax, to the cent.
TEST_P(SaleEntryStoreTest, ALinesTaxPartsAddUpToTheTaxItsBillCharges)
{
    run("UPDATE TXSALE SET RefundableAcc = '21-100-0001' WHERE ClassID = 'A'");
    run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('B', 'Further', 3, '21-100-0002')");
    // The item now carries a second class next to its first. The total of 20% less the 3% of B
    // leaves 17% for A.
    run("UPDATE ICITEM SET Stax1 = 'B' WHERE ItemID = ?", {kScreenTea});
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    // With this box off, the bill is the goods plus the tax of the two classes: 33.33 + 6.67 =
    // 40.00.
    screen->chkWHTax->setChecked(false);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "CASH");
    // 20% of 33.33 is 6.67, of which the further 3% is 1.00.
    typeLine(screen, "3", "11.11");
    EXPECT_EQ(screen->txtInclTax->text(), "6.67");
    EXPECT_EQ(screen->txtBillAmt->text(), "40.00");
    saveReceiving(screen, "40");
    const auto stored = [&](const char* sql) { return core::Decimal::parse(value(sql).toString()); };
    EXPECT_EQ(stored("SELECT TaxAmt FROM PSSALED WHERE LocID = 3 AND DocNo = 1"), dec("6.67"));
    EXPECT_EQ(stored("SELECT tax FROM PSSALEH WHERE LocID = 3 AND DocNo = 1"), dec("6.67"));
    EXPECT_EQ(stored("SELECT totamt FROM PSSALEH WHERE LocID = 3 AND DocNo = 1"), dec("40"));
    const std::vector<database::SalesDetailTax> taxes = database::sp_GetSalesDetailTax(connection(), 3, 1);
    ASSERT_EQ(taxes.size(), 2u);
    EXPECT_EQ(taxes[0].payableAcc, "21-100-0001");
    // 17% of 33.33 is 5.6661, so 5.67, and 3% is 0.9999, so 1.00; together they give the 6.67
    // stored on the line and the header.
    EXPECT_EQ(taxes[0].taxAmt, dec("5.67"));
    EXPECT_EQ(taxes[1].payableAcc, "21-100-0002");
    EXPECT_EQ(taxes[1].taxAmt, dec("1.00"));
}

// The plan made on the instalment tab must come back from the tables with the same terms and the
// same rows.
TEST_P(SaleEntryStoreTest, AHireSalesPlanIsSavedAndLoadedBack)
{
    // The customer number keyed below, 42, needs this account row.
    run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('20-100-0003', 42, 'Bilal')");
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    screen->chkInclTax->setChecked(false);
    keyIn(screen->txtLocID, "3");
    keyIn(screen->txtTypeID, "HIRE");
    keyIn(screen->txtCustID, "42");
    typeLine(screen, "1", "900");
    screen->SSTab1->setCurrentIndex(1);
    screen->txtAdvance->setText("100");
    screen->txtHireCharges->setText("200");
    screen->txtInsNos->setText("3");
    // 900 + 200 charges - 100 advance leaves 1,000.00 net. Over 3 instalments that is 333.33,
    // which rounding to 50 makes 350.00, the amount checked in the first row after loading.
    screen->txtNearRound->setText("50");
    screen->cmdCreate->click();
    ASSERT_EQ(screen->grdInst->model()->rowCount(), 3);
    // The cash taken at the sale is the advance of 100; the rest is left to the instalments.
    saveReceiving(screen, "100");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSINSTLD WHERE LocID = 3 AND DocID = 1"), 3);
    delete host_;

    screen = loadSale(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtCustID->text(), "42");
    EXPECT_EQ(screen->txtAdvance->text(), "100");
    EXPECT_EQ(screen->txtInsNos->text(), "3");
    EXPECT_EQ(screen->txtNet->text(), "1,000.00");
    ASSERT_EQ(screen->grdInst->model()->rowCount(), 3);
    EXPECT_EQ(screen->grdInst->value(0, 4).toString(), "350.00");
}

// An order of 10 with 6 already sold brings a line of 4, at the order's rate of 100, so 400.00.
TEST_P(SaleEntryStoreTest, AnOrderBringsItsOutstandingLines)
{
    // Type and narration are set on the order and not keyed on the screen, so finding them there
    // shows that they were copied from it.
    run("INSERT INTO PSOrdH (LocID, DocNo, TypeID, CustID, PriceList, Narration)"
        " VALUES (3, 12, 'CASH', 0, '', 'From order 12')");
    run("INSERT INTO PSOrdD (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate) VALUES (12, 3, ?, 'Pack', 1, 10, 100)",
        {kScreenTea});
    // A sale from the order has taken 6 of the 10.
    run("INSERT INTO PSSALEH (LocID, DocNo, OrdNo) VALUES (3, 1, 12)");
    // Counted against the order through OrdNo 12 on its header. Unit and conversion match the
    // order line, so 6 can be taken straight from 10.
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Unit, conver, Qty) VALUES (1, 3, ?, 'Pack', 1, 6)", {kScreenTea});
    SaleEntryScreen* screen = openSale(false);
    ASSERT_NE(screen, nullptr);
    screen->chkInclTax->setChecked(false);
    keyIn(screen->txtLocID, "3");
    screen->txtOrdNo->setText("12");
    screen->cmdRef->click();
    EXPECT_EQ(screen->txtTypeID->text(), "CASH");
    EXPECT_EQ(screen->txtNarration->text(), "From order 12");
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColItemCode).toString(), kScreenTea);
    EXPECT_EQ(screen->grdDetail->value(0, pos::ColQty).value<core::Decimal>(), core::Decimal(4));
    EXPECT_EQ(screen->txtTotalAmt->text(), "400.00");
}

// TEST_P bodies run once for each parameter given to the suite; this supplies the backends.
KESTRIX_BOTH_BACKENDS(SaleEntryStoreTest);

}  // namespace
