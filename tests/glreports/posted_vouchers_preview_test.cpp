/*
 * Runs the accounts report dialogs from opening to drawn page, with no recorded launch in between.
 * A test opens a dialog, sets its period or choices and calls printed(), which clicks Print and
 * returns the texts of the report held by the dialog's launcher. The checks look for a few names
 * and amounts from the sub-ledger fixture, enough to show that its posted vouchers reach each
 * report.
 */
#include "sub_ledger_fixture.h"

#include "gl/reports/account_listings_dialog.h"
#include "gl/reports/ageing_dialog.h"
#include "gl/reports/daily_transactions_dialog.h"
#include "gl/reports/ledger_dialog.h"
#include "gl/reports/sub_ledger_dialog.h"
#include "gl/reports/trial_balance_dialog.h"
#include "gl/reports/voucher_printing_dialog.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Each accounts report dialog printed for real over the sub-ledger
// fixture's posted vouchers, whose ids lie in the band of a company's
// database id, past what a decimal holds; the debtors' account holds
// customers.
class PostedVouchersPreviewTest : public SubLedgerFixture {
protected:
    void SetUp() override
    {
        SubLedgerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Marks the debtors' account as one of customers, the kind the ageing lists on its
        // debtors' side. Without it the ageing test would not find its customer.
        run("UPDATE GLAMF SET SLType = 2 WHERE AccountID = '13-100-0001'");
    }

    // Clicks Print and returns what the report drew; a box shown instead
    // fails the test with its text.
    template <class Dialog>
    QStringList printed(Dialog* dialog)
    {
        click(dialog->cmdPrint);
        // A box is reported with ADD_FAILURE because the ASSERT macros cannot be used in a
        // function that returns a value. The function then carries on and returns whatever was
        // drawn.
        for (const auto& call : prompts().calls())
            ADD_FAILURE() << call.title.toStdString() << ": " << call.text.toStdString();
        common::VReport* report = dialog->launcher().report();
        // No report or no document gives an empty list, so the callers' checks for expected texts
        // fail without reading a null pointer.
        if (!report || !report->document())
            return {};
        previews_->keep(report->viewer());
        return report->document()->allTexts();
    }

    // The first quarter printed from a fresh dialog, its texts joined by "|".
    template <class Dialog>
    QString printedQuarter(const QString& progId, const QString& caption)
    {
        auto* dialog = open<Dialog>(progId, caption);
        if (!dialog)
            return QStringLiteral("no dialog");
        // Both template arguments used here must be dialogs with dtpFromDate and dtpToDate; the
        // ageing dialog has only a To date and sets it in its own test.
        setPeriod(dialog->dtpFromDate, dialog->dtpToDate);
        return printed(dialog).join(u'|');
    }

    static void setPeriod(widgets::DatePicker* from, widgets::DatePicker* to)
    {
        from->setDate(QDate(2026, 1, 1));
        to->setDate(QDate(2026, 3, 31));
    }
};

TEST_P(PostedVouchersPreviewTest, TheGeneralLedgerShowsThePostedLines)
{
    for (const bool otherSides : {false, true}) {
        // Each round opens a new dialog, so the second print does not start from the first one's
        // state.
        auto* dialog = open<gl::LedgerDialog>("QvGLRPTS.ctlLedger", "GENERAL LEDGER");
        ASSERT_NE(dialog, nullptr);
        setPeriod(dialog->dtpFromDate, dialog->dtpToDate);
        dialog->Check1->setChecked(otherSides);
        const QStringList texts = printed(dialog);
        EXPECT_TRUE(texts.contains("JV-2")) << otherSides;
        EXPECT_TRUE(texts.contains("Cash in hand")) << otherSides;
        // The debtors' own group, then beside each of cash's and sales' lines.
        EXPECT_EQ(texts.count("Debtors"), otherSides ? 3 : 1) << otherSides;
    }
}

TEST_P(PostedVouchersPreviewTest, EverySubLedgerKindShowsTheParty)
{
    auto* dialog = open<gl::SubLedgerDialog>("QvGLRPTS.ctlSubLed", "SUB LEDGERS PRINT");
    ASSERT_NE(dialog, nullptr);
    setPeriod(dialog->dtpFromDate, dialog->dtpToDate);
    dialog->txtAccountID[0]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[0]->hasFocus(); }, "the first account's focus"));
    press(Qt::Key_Home);
    // Only the digits are typed; the mask supplies the dashes, giving 13-100-0001.
    type("131000001");
    dialog->txtSubAccID[0]->setText("5");
    // The loop follows the combo box's own count, so a kind added to the list is tested as well.
    for (int kind = 0; kind < dialog->cboRpt->count(); ++kind) {
        dialog->cboRpt->setCurrentIndex(kind);
        const QStringList texts = printed(dialog);
        // The name is searched in the joined texts, so it may be part of a longer text, while the
        // amount must be a text of its own.
        EXPECT_TRUE(texts.join(u'|').contains("Hamid Traders")) << kind;
        EXPECT_TRUE(texts.contains("300.00")) << kind;
    }
}

TEST_P(PostedVouchersPreviewTest, TheAgeingShowsTheCustomer)
{
    auto* dialog = open<gl::AgeingDialog>("QvGLRPTS.ctlGLAGRpt", "ACCOUNTS AGING");
    ASSERT_NE(dialog, nullptr);
    dialog->dtpToDate->setDate(QDate(2026, 3, 31));
    const QStringList texts = printed(dialog);
    EXPECT_TRUE(texts.contains("Hamid Traders"));
    EXPECT_TRUE(texts.contains("300.00"));
    // Cash has a balance but no parties, so the ageing must leave it out.
    EXPECT_FALSE(texts.contains("Cash in hand"));
}

TEST_P(PostedVouchersPreviewTest, TheDailyTransactionsAndTheTrialBalanceShowTheAccounts)
{
    // Both reports are printed while the list is built, before the first check runs.
    for (const QString& drawn :
         {printedQuarter<gl::DailyTransactionsDialog>("QvGLRPTS.ctlTrans", "DAILY TRANSACTIONS"),
          printedQuarter<gl::TrialBalanceDialog>("QvGLRPTS.ctlTrial", "TRIAL BALANCE")}) {
        // The bars on both sides require the account name to be a whole drawn text, not part of
        // another.
        EXPECT_TRUE(drawn.contains("|Sales|")) << drawn.toStdString();
        EXPECT_TRUE(drawn.contains("|Cash in hand|")) << drawn.toStdString();
    }
}

TEST_P(PostedVouchersPreviewTest, TheVoucherPrintShowsTheMonthsVouchers)
{
    auto* dialog = open<gl::VoucherPrintingDialog>("QvGLRPTS.ctlGLVch", "VOUCHER PRINTING");
    ASSERT_NE(dialog, nullptr);
    dialog->cboYear->setCurrentText("2026");
    // The month list starts at January, so index 0 selects the month of voucher 2, dated 10
    // January.
    dialog->cboMonth->setCurrentIndex(0);
    const QString drawn = printed(dialog).join(u'|');
    EXPECT_TRUE(drawn.contains("Voucher No:|2|Date:|10-Jan-2026")) << drawn.toStdString();
    // The cash line has an empty party and its 200.00 in the first amount column; the customer's
    // line names party 5 and has its 200.00 in the second.
    EXPECT_TRUE(drawn.contains("10-100-0001||n||200.00||13-100-0001|5|n|||200.00")) << drawn.toStdString();
}

TEST_P(PostedVouchersPreviewTest, TheListingsShowTheChartAndTheParties)
{
    auto* dialog = open<gl::AccountListingsDialog>("QvGLRPTS.ctlCOARpt", "ACCOUNT LISTINGS");
    ASSERT_NE(dialog, nullptr);
    // Entry 0 lists the chart of accounts and entry 1 the parties, both printed from the same
    // dialog.
    for (int entry = 0; entry < 2; ++entry) {
        dialog->cboRpt->setCurrentIndex(entry);
        EXPECT_TRUE(printed(dialog).contains(entry == 0 ? "Cash in hand" : "Hamid Traders")) << entry;
    }
}

KESTRIX_BOTH_BACKENDS(PostedVouchersPreviewTest);

}  // namespace
