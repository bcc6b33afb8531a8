/*
 * Drives the voucher printing dialog and checks what it hands over for printing. Launches gather
 * in launches_, where a test compares file, title and typed parameters after the clicks. Vouchers
 * have to be inserted before the dialog opens, because its year box is filled from them; without
 * vouchers it stays empty and printing ends in a message.
 */
#include "gl/reports/voucher_printing_dialog.h"
#include "report_dialog_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class VoucherPrintingDialogTest : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertFullSetup();
        insertBook("CP", "Cash Payment");
        insertBook("BR", "Bank Receipt");
        insertAccount("10-100-0001");
        // Gives the CP book a configuration of its own; choosing Cash Payment must then enable
        // txtConfigID, which starts disabled.
        run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID) VALUES ('CP', 3, '10-100-0001')");
    }
    gl::VoucherPrintingDialog* openDialog()
    {
        return openRecording<gl::VoucherPrintingDialog>("QvGLRPTS.ctlGLVch", "VOUCHER PRINTING");
    }
    void choose(QComboBox* box, const QString& entry)
    {
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand to reach the dialog's handler.
        box->setCurrentIndex(box->findText(entry));
        emit box->activated(box->currentIndex());
    }
};

TEST_P(VoucherPrintingDialogTest, PrintSendsTheBookPeriodAndRange)
{
    // The vouchers lie in two years, and the year box must open on the later one, 2025.
    insertVoucher("JV", 1, QDate(2024, 5, 2), "ayesha", {});
    insertVoucher("CP", 1, QDate(2025, 7, 9), "ayesha", {});
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboBookID->count(), 3);
    EXPECT_EQ(dialog->cboBookID->itemText(1), "Bank Receipt");
    EXPECT_EQ(dialog->cboYear->currentText(), "2025");
    EXPECT_EQ(dialog->txtConfigID->text(), "0");
    EXPECT_FALSE(dialog->txtConfigID->isEnabled());
    // The first print goes out with the month the dialog opens on, which is the current one.
    const QString month = QString::number(QDate::currentDate().month());

    click(dialog->cmdPrint);
    choose(dialog->cboBookID, "Cash Payment");
    EXPECT_TRUE(dialog->txtConfigID->isEnabled());
    EXPECT_EQ(dialog->txtConfigID->text(), "0");
    dialog->txtConfigID->setText("3");
    // The document boxes are read by their leading digits: 12abc is sent as 12 and an empty box as
    // 0, without a message.
    dialog->txtDoc[0]->setText("12abc");
    dialog->txtDoc[1]->setText("");
    choose(dialog->cboMonth, "12-December");
    click(dialog->cmdPrint);

    // Fatal on purpose, since the loop below indexes both launches.
    ASSERT_EQ(launches_.size(), 2u);
    const QString signs = "|SIGN1=Prepared:QString|SIGN2=:QString|SIGN3=:QString|SIGN4=:QString|SIGN5=:QString"
                          "|SIGN6=:QString";
    const struct {
        const char* title;
        // The type after each colon is compared too: the numbers of the range go as double, MONTH
        // as short and YEARNO as int.
        QString parameters;
    } expected[] = {
        {"General Ledger", "BOOKID=JV:QString|CONFIGID=0:double|FROMDOC=1:double|TODOC=999999:double"
                           "|CMP=Kestrel:QString|MONTH=" + month + ":short|YEARNO=2025:int" + signs},
        {"Cash Payment", "BOOKID=CP:QString|CONFIGID=3:double|FROMDOC=12:double|TODOC=0:double"
                         "|CMP=Kestrel:QString|MONTH=12:short|YEARNO=2025:int" + signs},
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(launches_[i].reportSource, "GLVCH.rpt");
        EXPECT_EQ(launches_[i].reportTitle, expected[i].title);
        EXPECT_EQ(parameters(launches_[i]).join('|'), expected[i].parameters);
        EXPECT_EQ(launches_[i].selection, common::ReportLaunch::Selection::FileOwn);
    }
}

TEST_P(VoucherPrintingDialogTest, WithoutVouchersPrintSaysTheYearIsNoNumber)
{
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboYear->count(), 0);
    // The answer has to be queued before the click, as the message comes up while the click is
    // being handled.
    prompts().answer(platform::MessageAnswer::Ok);
    click(dialog->cmdPrint);
    EXPECT_TRUE(launches_.empty());
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls().front().text, "Type mismatch");
    EXPECT_EQ(prompts().calls().front().title, "VOUCHER PRINTING");
    EXPECT_EQ(prompts().calls().front().icon, platform::MessageIcon::Critical);
}

KESTRIX_BOTH_BACKENDS(VoucherPrintingDialogTest);

}  // namespace
