#include "sales_report_test.h"

#include "pos/reports/sales_invoice_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using uidriver::click;
using uidriver::press;
using uidriver::type;

namespace {

class SalesInvoiceTest : public SalesReportTest {
protected:
    QString printed(pos::SalesInvoiceDialog* d)
    {
        const std::size_t before = launches_.size();
        click(d->cmdPrint);
        if (launches_.size() != before + 1)
            return QStringLiteral("no print");
        const common::ReportLaunch& l = launches_.back();
        EXPECT_EQ(l.selection, common::ReportLaunch::Selection::FileOwn);
        return l.reportSource + " | " + l.reportTitle + " | " + testsupport::launchParameters(l).join(", ");
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        type(text);
        press(Qt::Key_Tab);
    }
};

TEST_P(SalesInvoiceTest, TheFromBoxesFillTheToBoxesAndEveryFormatIsATaxInvoice)
{
    run("UPDATE GLSetup SET Address1 = 'Mall Road', Address2 = ''");
    run("INSERT INTO TXSALE (ClassID, classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc, PayableAcc)"
        " VALUES ('A', 'Standard', '12-34', 17, 0, '', '')");
    auto* d = openRecording<pos::SalesInvoiceDialog>("QvPSRPTS.ctlPSSLINV", "SALES INVOICE");
    ASSERT_TRUE(d);
    const auto expected = [](const char* file, const char* docs, const char* locs) {
        return QString("%1 | Sales Tax Invoice | ADDRESS1=Mall Road:QString, ADDRESS2=:QString, SREG=12-34:QString, %2, %3")
            .arg(file, docs, locs);
    };
    EXPECT_EQ(printed(d), expected("PSINV.rpt", "FROMDOC=0:int, TODOC=999999:int", "FROMLOC=0:int, TOLOC=99999:int"));

    typeInto(d->txtDocNo[0], "15");
    EXPECT_EQ(d->txtDocNo[1]->text(), "15");
    typeInto(d->txtLocID[0], "2");
    d->cboRpt->setCurrentIndex(1);
    EXPECT_EQ(printed(d), expected("PSINV1.rpt", "FROMDOC=15:int, TODOC=15:int", "FROMLOC=2:int, TOLOC=2:int"));

    typeInto(d->txtDocNo[1], "9");
    EXPECT_EQ(d->txtDocNo[0]->text(), "15");
    d->cboRpt->setCurrentIndex(2);
    EXPECT_EQ(printed(d), expected("PSINV2.rpt", "FROMDOC=15:int, TODOC=9:int", "FROMLOC=2:int, TOLOC=2:int"));

    d->txtDocNo[1]->setFocus();
    d->txtDocNo[1]->selectAll();
    press(Qt::Key_Backspace);
    prompts().answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(printed(d), "no print");
    ASSERT_FALSE(prompts().calls().empty());
    EXPECT_EQ(prompts().calls().back().text, "Type mismatch");
    EXPECT_EQ(prompts().calls().back().title, "SALES INVOICE");
}

KESTRIX_BOTH_BACKENDS(SalesInvoiceTest);

}  // namespace
