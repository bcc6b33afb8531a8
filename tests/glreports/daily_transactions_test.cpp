/*
 * Checks the daily transactions dialog in two stages: the launch it builds from its choices, and
 * the report drawn when that launch is previewed. The fixture gives vouchers a saving date that
 * differs from the document date for book JV and equals it for book CP, so a report selecting by
 * the wrong date shows the wrong vouchers. Clicks on the dialog add to launches_, and preview()
 * turns a recorded launch into the texts drawn.
 */
#include "gl/reports/daily_transactions_dialog.h"
#include "ledger_fixture.h"

#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The fixture's vouchers saved on the first of the next month, and one of
// O'Brien's in the cash book saved the day it is dated.
class DailyTransactionsTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only leaves that function, so it is tested
        // here before more rows are inserted.
        LedgerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertBook("CP", "Cash Payment");
        insertVoucher("CP", 1, QDate(2026, 1, 10), "O'Brien",
                      {{"40-100-0001", 0, amount(30)}, {"10-100-0001", 0, amount(-30)}});
        // All four JV vouchers get the same saving date, although their document dates run from
        // December 2025 to April 2026.
        run("UPDATE GLTRH SET SysDate = '20260201' WHERE BookID = 'JV'");
        run("UPDATE GLTRH SET SysDate = '20260110' WHERE BookID = 'CP'");
    }
    gl::DailyTransactionsDialog* openAs(const QString& user)
    {
        return openRecording<gl::DailyTransactionsDialog>("QvGLRPTS.ctlTrans", "DAILY TRANSACTIONS", user);
    }
};

TEST_P(DailyTransactionsTest, TheChoicesBuildTheSelection)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboBookID->count(), 3);
    EXPECT_EQ(dialog->cboUser->itemText(2), "O'Brien");
    // The voucher count button is hidden from an ordinary user; the test opened as admin sees it.
    EXPECT_FALSE(dialog->cmdVchCnt->isVisible());
    // Status 0 adds no condition, 1 asks for posted and 2 for unposted vouchers. Basis 0 selects
    // by DocDate and 1 by SysDate. ALL adds no condition for its field, and the quote in O'Brien
    // is doubled inside the formula's string. The hide flag travels as the SUMONLY parameter and
    // leaves the formula alone.
    const struct {
        const char* book;
        int status;
        int basis;
        const char* user;
        bool hide;
        const char* formula;
    } cases[] = {
        {"ALL", 0, 0, "ALL", false, "{GLTRV.DocDate} IN {?FROMDATE} TO {?TODATE}"},
        {"CP", 2, 1, "O'Brien", true,
         "{GLTRV.SysDate} IN {?FROMDATE} TO {?TODATE} and {GLTRV.BookID}='CP' and {GLTRV.Posted}=False"
         " and {GLTRV.AuditUser}='O''Brien'"},
        {"JV", 1, 0, "ALL", false, "{GLTRV.DocDate} IN {?FROMDATE} TO {?TODATE} and {GLTRV.BookID}='JV'"
                                   " and {GLTRV.Posted}=True"},
    };
    for (const auto& c : cases) {
        // The same dialog serves each case, so every choice is set again and nothing carries over
        // from the case before.
        dialog->cboBookID->setCurrentText(c.book);
        dialog->cboType->setCurrentIndex(c.status);
        dialog->cboDispType->setCurrentIndex(c.basis);
        dialog->cboUser->setCurrentText(c.user);
        dialog->chkSum->setChecked(c.hide);
        launches_.clear();
        click(dialog->cmdPrint);
        ASSERT_EQ(launches_.size(), 1u);
        const common::ReportLaunch& launch = launches_.front();
        EXPECT_EQ(launch.reportSource, "GLTRAN.rpt");
        EXPECT_EQ(launch.reportTitle, "Transactions");
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        EXPECT_EQ(parameters(launch), QStringList({"FROMDATE=" + today + ":QDate", "TODATE=" + today + ":QDate",
                                                   QString("SUMONLY=%1:int").arg(c.hide ? 1 : 0),
                                                   QString("DISPTYPE=%1:int").arg(c.basis)}));
        EXPECT_EQ(launch.selection, common::ReportLaunch::Selection::Replace);
        EXPECT_EQ(launch.selectionFormula, c.formula);
    }
}

TEST_P(DailyTransactionsTest, BuiltInUsersCountTheVouchers)
{
    auto* dialog = openAs("admin");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->cmdVchCnt->isVisible());
    dialog->dtpFromDate->setDate(QDate(2026, 1, 1));
    dialog->dtpToDate->setDate(QDate(2026, 3, 31));
    click(dialog->cmdVchCnt);
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_.front().reportSource, "glvchcnt.rpt");
    EXPECT_EQ(launches_.front().reportTitle, "Vouchers Count");
    EXPECT_EQ(parameters(launches_.front()), QStringList({"FROMDATE=2026-01-01:QDate", "TODATE=2026-03-31:QDate"}));
    const QStringList texts = preview(launches_.front());
    // The three figures are posted, unposted and total. JV counts 1, 1 and 2 because only JV-2
    // (posted) and JV-3 (unposted) are dated in the quarter; by saving date all four would count.
    EXPECT_TRUE(texts.join('|').contains("CP|Cash Payment|0|1|1|JV|General Ledger|1|1|2")) << texts.join('|').toStdString();
}

TEST_P(DailyTransactionsTest, TheReportSelectsByTheDateChosenAndAQuotedName)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->dtpFromDate->setDate(QDate(2026, 2, 1));
    dialog->dtpToDate->setDate(QDate(2026, 2, 1));
    dialog->cboDispType->setCurrentIndex(1);
    click(dialog->cmdPrint);
    const QString bySystemDate = preview(launches_.back()).join('|');
    // JV-1 is dated 20 December and JV-3 5 February, yet both appear under 1 February, the day
    // they were saved. CP-1 was saved on 10 January and stays out.
    EXPECT_TRUE(bySystemDate.contains("01/02/2026|JV-1")) << bySystemDate.toStdString();
    EXPECT_TRUE(bySystemDate.contains("01/02/2026|JV-3"));
    EXPECT_FALSE(bySystemDate.contains("CP-1"));

    dialog->dtpFromDate->setDate(QDate(2026, 1, 1));
    dialog->dtpToDate->setDate(QDate(2026, 1, 31));
    dialog->cboDispType->setCurrentIndex(0);
    dialog->cboUser->setCurrentText("O'Brien");
    dialog->chkSum->setChecked(true);
    click(dialog->cmdPrint);
    const QString byName = preview(launches_.back()).join('|');
    // With chkSum ticked the voucher's heading is followed directly by its total, with no account
    // lines between them.
    EXPECT_TRUE(byName.contains("10/01/2026|CP-1|Cash Payment|Unposted|O'Brien|Voucher Total|30.00|30.00"))
        << byName.toStdString();
    // JV-2 has the same document date as CP-1, so only the user's name keeps it out.
    EXPECT_FALSE(byName.contains("JV-2"));
    EXPECT_TRUE(prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(DailyTransactionsTest);

}  // namespace
