/*
 * Drives the payment dialog through its widgets, typing into the grid and boxes and clicking its
 * buttons. The fixture's payment record carries the sale and its bounds into the dialog, and the
 * outcome is read back from that same record. Message boxes are answered by the prompts object, so
 * an answer has to be queued before the click that raises the message.
 */
#include "pos/payment/payment.h"
#include "pos/payment/payment_dialog.h"
#include "pos/pos_database_test.h"
#include "support/builders/payment_mode.h"
#include "support/widget_driver.h"

#include "widgets/data_grid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using core::Decimal;

class PaymentDialogTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Location 1 gets a cash mode of type 0 and a card mode of type 1. Mode 9, used further
        // down, deliberately doesn't exist.
        for (const auto& [id, descp, type] : {std::tuple{1, "Cash", 0}, {2, "Visa", 1}})
            testsupport::addPaymentMode(connection(), 1, id, descp, type);
        payment_.connection = &connection();
        payment_.saleLocId = 1;
        payment_.saleDocNo = 4;
    }
    void TearDown() override
    {
        // The dialog works on the fixture's connection, so it has to go before the base class
        // tears down.
        dialog_.reset();
        PosDatabaseTest::TearDown();
    }
    // Bounds must be set before the dialog is built, because it is constructed from the record.
    // Both texts must parse as numbers, as the result is dereferenced unchecked. A second call
    // replaces the earlier dialog.
    pos::PaymentDialog& open(const char* least, const char* most)
    {
        payment_.minReceivable = *Decimal::parse(least);
        payment_.maxReceivable = *Decimal::parse(most);
        dialog_ = std::make_unique<pos::PaymentDialog>(payment_);
        EXPECT_TRUE(uidriver::showActive(*dialog_));
        return *dialog_;
    }
    widgets::DataGrid* grid() { return uidriver::child<widgets::DataGrid>(dialog_.get(), "grdPaym"); }
    QString box(const char* name) { return uidriver::text(dialog_.get(), name); }
    // Types a line into the grid's new row and leaves it.
    bool addLine(const char* mode, const char* amount)
    {
        widgets::DataGrid* grdPaym = grid();
        grdPaym->setFocus();
        // The last row is the blank one for new entries. Column 0 takes the mode number and column
        // 4 the amount.
        if (!grdPaym->setCurrentCell(grdPaym->model()->rowCount() - 1, 0))
            return false;
        uidriver::type(mode);
        if (!grdPaym->setCurrentCell(grdPaym->currentRow(), 4))
            return false;
        uidriver::type(amount);
        // Returns false if the dialog refuses the line, which a test can expect as well as a
        // failed cell move.
        return grdPaym->commitRow();
    }
    void save() { uidriver::click(dialog_.get(), "cmdSave"); }

    // Declared before the dialog that refers to it, so it also outlives it on destruction.
    pos::Payment payment_;
    std::unique_ptr<pos::PaymentDialog> dialog_;
};

TEST_P(PaymentDialogTest, CashHandedOverShowsTheChangeAndMustCoverTheCashLines)
{
    open("1000", "1000");
    EXPECT_EQ(box("txtReceivable"), "1,000.00");
    EXPECT_EQ(box("txtCashRcvd"), "0");
    ASSERT_TRUE(addLine("1", "1000"));
    EXPECT_EQ(grid()->value(0, 1).toString(), "Cash");
    EXPECT_EQ(grid()->model()->index(0, 5).data().toString(), "Cash");
    EXPECT_EQ(box("txtTotalAmt"), "1,000.00");
    EXPECT_EQ(box("txtCashR"), "1,000.00");

    uidriver::type(dialog_.get(), "txtCashRcvd", "900");
    // The cash lines come to 1000, so 900 in hand is too little and one message has to be
    // answered.
    prompts().answer(platform::MessageAnswer::Ok);
    save();
    EXPECT_EQ(prompts().messages(), QStringList({"You are receiving less can than cash receivable."}));
    EXPECT_FALSE(payment_.saved);

    uidriver::type(dialog_.get(), "txtCashRcvd", "1200");
    // The balance is receivable minus received, 1000 - 1200 = -200, so a negative figure is the
    // change to give back.
    EXPECT_EQ(box("txtBalance"), "-200.00");
    save();
    EXPECT_TRUE(payment_.saved);
    // What is handed back is the total of the lines, not the 1200 that the customer gave.
    EXPECT_EQ(payment_.amountReceived, Decimal(1000));
    ASSERT_EQ(payment_.payModes.size(), 1);
    EXPECT_EQ(payment_.payModes.at(0).payModeId(), 1);
    EXPECT_EQ(prompts().calls().at(0).title, "Payment Received");
}

TEST_P(PaymentDialogTest, TotalsOutsideTheBoundsAreRefused)
{
    // With bounds of -500, a total of -400 is refused and -500 passes. Bounds of 0 and 0 set no
    // upper limit, so 77 is accepted, and a lower bound of 0 lets a save without lines through.
    const struct {
        const char* least;
        const char* most;
        const char* amount;
        const char* message;
    } cases[] = {
        {"5000", "12000", "4000", "You are receiving less amount than total amount to be received."},
        {"0", "800", "900", "You are receiving more amount than total amount to be received."},
        {"-500", "-500", "-400", "You are receiving less can than cash receivable."},
        {"-500", "-500", "-500", ""},
        {"0", "0", "77", ""},
        {"0", "800", "", ""},
    };
    for (const auto& c : cases) {
        open(c.least, c.most);
        if (QString(c.amount) != "")
            ASSERT_TRUE(addLine("2", c.amount)) << c.amount;
        if (QString(c.message) != "")
            prompts().answer(platform::MessageAnswer::Ok);
        // Messages pile up over the loop, so only those after this count belong to the current
        // case.
        const int before = prompts().messages().size();
        save();
        const QStringList shown = prompts().messages().mid(before);
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.first(), c.message) << c.least << " " << c.amount;
        EXPECT_EQ(payment_.saved, QString(c.message).isEmpty()) << c.least << " " << c.amount;
    }
}

TEST_P(PaymentDialogTest, ALineNeedsAModeOfTheLocationAndTakesNoLetters)
{
    open("0", "800");
    widgets::DataGrid* grdPaym = grid();
    prompts().answer(platform::MessageAnswer::Ok);
    // The x is dropped while typing, so 1x0 becomes 10. Mode 9 isn't found, which leaves type -1
    // in column 5 and makes the commit fail.
    EXPECT_FALSE(addLine("9", "1x0"));
    EXPECT_EQ(prompts().messages(), QStringList({"Payment Mode can't be blank."}));
    EXPECT_EQ(grdPaym->value(5).toInt(), -1);
    EXPECT_EQ(grdPaym->text(4), "10");
}

TEST_P(PaymentDialogTest, AnEditedSaleOpensWithItsLinesAndADeleteEmptiesThem)
{
    run("INSERT INTO PSPYRECH (RecID, LocID, DocNo) VALUES (3, 1, 4)");
    for (const int amount : {100, 200, 300})
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, 3, 1, ?)", {amount});
    payment_.editing = true;
    open("0", "800");
    EXPECT_EQ(dialog_->lines().size(), 3);
    EXPECT_EQ(box("txtTotalAmt"), "600.00");
    grid()->setFocus();
    ASSERT_TRUE(grid()->setCurrentCell(1, 2));
    // Deleting the middle row removes all three lines, not just that one, and the totals fall to
    // zero with them.
    ASSERT_TRUE(grid()->deleteCurrentRow());
    EXPECT_EQ(dialog_->lines().size(), 0);
    EXPECT_EQ(box("txtTotalAmt"), "0.00");
    EXPECT_EQ(box("txtBalance"), "0.00");
}

TEST_P(PaymentDialogTest, CancelHandsBackNothing)
{
    open("0", "800");
    ASSERT_TRUE(addLine("1", "50"));
    // The line of 50 was already committed to the grid, yet the record stays untouched because
    // only a save hands it over.
    uidriver::click(dialog_.get(), "cmdCancel");
    EXPECT_FALSE(payment_.saved);
    EXPECT_EQ(payment_.amountReceived, Decimal(0));
    EXPECT_EQ(uidriver::child<QPushButton>(dialog_.get(), "cmdSave")->text(), "&Save && Print");
}

KESTRIX_BOTH_BACKENDS(PaymentDialogTest);

}  // namespace
