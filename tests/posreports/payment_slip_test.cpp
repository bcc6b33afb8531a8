/*
 * Checks the payment slip, whose figures and item lines are worked out from a receipt's customer
 * and passed as parameters. SetUp adds a sale, two plans and the receipt to the base rows and then
 * opens the one screen the tests share through screen_. A test types location and receipt number,
 * prints, and compares the launch as text or looks into the drawn slip. When SetUp fails or skips,
 * the test body does not run, so the tests use screen_ without checking it again.
 */
#include "sales_report_test.h"

#include "pos/reports/payment_slip_dialog.h"

#include <QComboBox>

namespace {

// Receipt 5 at location 1 of customer 8 (HIRE): his two sales hold five
// lines, one of them a return, and each has a plan.
class PaymentSlipTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Customer 8 already has sale 2 with one line in the base rows. A second sale makes the
        // slip gather lines from more than one document.
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID) VALUES (1, 4, ?, 'HIRE', 8)",
            {QDate(2026, 3, 20)});
        // The items are deliberately out of code order, so the expected text shows them as
        // entered, after the line of sale 2. Oil appears twice, and its return of -1 stays a line
        // of its own instead of being netted against the 2.
        const char* lines[][2] = {{"01-02-01-0001", "2"}, {"03-01-01-0001", "1"}, {"01-01-01-0001", "1"},
                                  {"01-02-01-0001", "-1"}};
        for (const auto& [item, qty] : lines)
            run("INSERT INTO PSSALED (LocID, DocNo, ItemID, Qty) VALUES (1, 4, ?, ?)", {item, dec(qty)});
        // The slip adds up both plans: bills with hire (100 + 30) + (250 + 20) = 400, advances 10
        // + 50 = 60. The hire amounts 30 + 20, less the receipt of 25, leave the balance of 25.
        for (const auto& [docNo, bill, advance, hire] :
             {std::tuple{2, "100", "10", "30"}, std::tuple{4, "250", "50", "20"}})
            run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, CustID, TypeID, Inactive)"
                " VALUES (1, ?, ?, ?, ?, 8, 'HIRE', 0)",
                {docNo, dec(bill), dec(advance), dec(hire)});
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, Status)"
            " VALUES (5, 1, ?, 1, 'HIRE', 8, 0, 25, 1)",
            {QDate(2026, 3, 25)});
        screen_ = openRecording<pos::PaymentSlipDialog>("QvPSRPTS.ctlPySlip", "PAYMENT RECEIPT SLIP");
        ASSERT_TRUE(screen_);
    }

    pos::PaymentSlipDialog* screen_ = nullptr;
};

TEST_P(PaymentSlipTest, PrintSendsTheCustomersBalancePlansAndLines)
{
    pos::PaymentSlipDialog* d = screen_;
    // The list shows the file name in capitals, while the launch names it PSPySlip.rpt.
    EXPECT_EQ(d->cboRpt->currentText(), "PSPYSLIP.RPT");
    retype(d->txtLocID, "1");
    retype(d->txtRecID, "5");
    // Hire charges 50 less the receipt of 25; bills with their hire amounts.
    const QString values = "CURBAL=25.0000:core::Decimal, LOCID=1:qlonglong, RECID=5:qlonglong,"
                           " BILLAMT=400.0000:core::Decimal, ADVANCE=60.0000:core::Decimal,"
                           " ITEM=Basmati Rice\r\nCorn Oil\r\nSoap\r\nBasmati Rice\r\nCorn Oil:QString,"
                           " QTY=1\r\n2\r\n1\r\n1\r\n-1:QString | own";
    EXPECT_EQ(printed(d->cmdPrint), "PSPySlip.rpt | Payment Receipt Slip | " + values);
    d->cboRpt->setFocus();
    d->cboRpt->setCurrentIndex(1);
    // Another slip layout changes only the file; title and values stay the same.
    EXPECT_EQ(printed(d->cmdPrint), "PSPySlipN.rpt | Payment Receipt Slip | " + values);
    d->cboRpt->setCurrentIndex(2);
    // Fourteen characters take in the space after the name, so a longer file name would not pass.
    EXPECT_EQ(printed(d->cmdPrint).left(14), "PSPySlipO.rpt ");
}

TEST_P(PaymentSlipTest, ABoxThatIsNoNumberStopsThePrint)
{
    pos::PaymentSlipDialog* d = screen_;
    // Each case spoils one box and leaves the other valid, so either box alone must stop the
    // print.
    for (const auto& [loc, rec] : {std::pair{"1", ""}, std::pair{"x", "5"}}) {
        retype(d->txtLocID, loc);
        retype(d->txtRecID, rec);
        expectStopped(d->cmdPrint, "Type mismatch", "PAYMENT RECEIPT SLIP");
    }
}

// A receipt that is not at the location is no error: its slip shows
// totals 0 and no lines.
TEST_P(PaymentSlipTest, AReceiptThatIsNotThereGivesASlipOfZeros)
{
    pos::PaymentSlipDialog* d = screen_;
    // Receipt 5 exists but at location 1, and location 1 has no receipt 6: both halves of the key
    // have to match.
    for (const auto& [loc, rec] : {std::pair{"2", "5"}, std::pair{"1", "6"}}) {
        retype(d->txtLocID, loc);
        retype(d->txtRecID, rec);
        EXPECT_EQ(printed(d->cmdPrint), QString("PSPySlip.rpt | Payment Receipt Slip | CURBAL=0.0000:core::Decimal,"
                                                " LOCID=%1:qlonglong, RECID=%2:qlonglong, BILLAMT=0.0000:core::Decimal,"
                                                " ADVANCE=0.0000:core::Decimal, ITEM=:QString, QTY=:QString | own")
                                            .arg(loc, rec));
    }
}

// The slip with the plan totals and the lines, drawn over the fixture.
TEST_P(PaymentSlipTest, TheSlipShowsTheReceiptAndItsValues)
{
    pos::PaymentSlipDialog* d = screen_;
    retype(d->txtLocID, "1");
    retype(d->txtRecID, "5");
    d->cboRpt->setCurrentIndex(1);
    uidriver::click(d->cmdPrint);
    // back() needs a launch, so a print that produced none ends the test here.
    ASSERT_FALSE(launches_.empty());
    const QString drawn = preview(launches_.back()).join(u'|');
    EXPECT_TRUE(drawn.contains("Corn Oil")) << drawn;
    EXPECT_TRUE(drawn.contains("400.00")) << drawn;
}

KESTRIX_BOTH_BACKENDS(PaymentSlipTest);

}  // namespace
