/*
 * Opens the sales invoice screen with its prints recorded and checks two things: what each choice
 * of format hands to the report launcher, and what the previewed report draws. printed() clicks
 * the button and turns the recorded launch into one line of text; preview() then draws that same
 * launch over the fixture's sales.
 */
#include "sales_report_test.h"

#include "pos/reports/sales_invoice_dialog.h"

#include <QComboBox>


namespace {

class SalesInvoiceTest : public SalesReportTest {
};

TEST_P(SalesInvoiceTest, TheFromBoxesFillTheToBoxesAndEveryFormatIsATaxInvoice)
{
    run("UPDATE GLSetup SET Address1 = 'Mall Road', Address2 = ''");
    // The SREG parameter expected below is this row's slregno.
    run("INSERT INTO TXSALE (ClassID, classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc, PayableAcc)"
        " VALUES ('A', 'Standard', '12-34', 17, 0, '', '')");
    auto* d = openRecording<pos::SalesInvoiceDialog>("QvPSRPTS.ctlPSSLINV", "SALES INVOICE");
    ASSERT_TRUE(d);
    const auto expected = [](const char* file, const char* docs, const char* locs) {
        return QString("%1 | Sales Tax Invoice | ADDRESS1=Mall Road:QString, ADDRESS2=:QString, SREG=12-34:QString, %2, %3 | own")
            .arg(file, docs, locs);
    };
    EXPECT_EQ(printed(d->cmdPrint), expected("PSINV.rpt", "FROMDOC=0:int, TODOC=999999:int", "FROMLOC=0:int, TOLOC=99999:int"));

    uidriver::typeAndLeave(d->txtDocNo[0], "15");
    EXPECT_EQ(d->txtDocNo[1]->text(), "15");
    uidriver::typeAndLeave(d->txtLocID[0], "2");
    d->cboRpt->setCurrentIndex(1);
    EXPECT_EQ(printed(d->cmdPrint), expected("PSINV1.rpt", "FROMDOC=15:int, TODOC=15:int", "FROMLOC=2:int, TOLOC=2:int"));

    // The filling runs one way: a To typed by hand leaves From at 15, and the reversed range 15 to
    // 9 is passed on as typed.
    uidriver::typeAndLeave(d->txtDocNo[1], "9");
    EXPECT_EQ(d->txtDocNo[0]->text(), "15");
    d->cboRpt->setCurrentIndex(2);
    EXPECT_EQ(printed(d->cmdPrint), expected("PSINV2.rpt", "FROMDOC=15:int, TODOC=9:int", "FROMLOC=2:int, TOLOC=2:int"));

    retype(d->txtDocNo[1], "");
    expectStopped(d->cmdPrint, "Type mismatch", "SALES INVOICE");
}

TEST_P(SalesInvoiceTest, EachFormatPrintsTheSaleOfTheTypedDocument)
{
    auto* d = openRecording<pos::SalesInvoiceDialog>("QvPSRPTS.ctlPSSLINV", "SALES INVOICE");
    ASSERT_TRUE(d);
    // Document 2 of location 1 holds rice alone; soap is on 1-1 and corn oil on 2-1, so either
    // name in the drawing means the range was not applied.
    uidriver::typeAndLeave(d->txtLocID[0], "1");
    uidriver::typeAndLeave(d->txtDocNo[0], "2");
    for (int format = 0; format < 3; ++format) {
        d->cboRpt->setCurrentIndex(format);
        ASSERT_NE(printed(d->cmdPrint), "no print");
        const QString drawn = preview(launches_.back()).join(u'|');
        EXPECT_TRUE(drawn.contains("Basmati Rice")) << format << ": " << drawn;
        EXPECT_FALSE(drawn.contains("Soap") || drawn.contains("Corn Oil")) << format << ": " << drawn;
    }
}

KESTRIX_BOTH_BACKENDS(SalesInvoiceTest);

}  // namespace
