/*
 * Tests the trial balance dialog at three depths: launches that are only recorded, reports drawn
 * from a small ledger, and the repair of vouchers that do not add up to 0. The row chosen in
 * cboLevel, 0 to 10, is the kind of report; it decides which controls show, which file prints and
 * which parameters go with it. The two later fixtures derive from the first and insert their data
 * after its SetUp. Answers to message boxes are queued before the click that raises them.
 */
#include "database/trial_ledger.h"
#include "report_dialog_test.h"

#include "gl/reports/trial_balance_dialog.h"
#include "common/report_wrapper/vreport.h"
#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

using platform::MessageAnswer;

class TrialBalanceDialogTest : public ReportDialogTest {
protected:
    // Fixes the period to February 2026, so that expected parameters can be written as literals
    // and the period fits the test ledger. Returns null if the dialog did not open, which callers
    // assert on.
    gl::TrialBalanceDialog* openAs(const QString& user)
    {
        auto* dialog = openRecording<gl::TrialBalanceDialog>("QvGLRPTS.ctlTrial", "TRIAL BALANCE", user);
        if (dialog) {
            dialog->dtpFromDate->setDate(QDate(2026, 2, 1));
            dialog->dtpToDate->setDate(QDate(2026, 2, 28));
        }
        return dialog;
    }

    // Shown, shown, enabled: the repair box, the orientation frame, the zero
    // box and the sub-ledger boxes.
    static QString rules(gl::TrialBalanceDialog* d)
    {
        // One character per rule in the order F, O, Z, S, with a dash where it is off: "--ZS"
        // means the zero box is shown and the sub-ledger boxes are enabled. The first three are
        // read from visibility, the last from the enabled state, and only the lower sub-ledger box
        // is looked at.
        return QStringLiteral("%1%2%3%4")
            .arg(d->chkFix->isVisible() ? "F" : "-", d->Frame1->isVisible() ? "O" : "-",
                 d->chkZero->isVisible() ? "Z" : "-", d->txtSubAccID[0]->isEnabled() ? "S" : "-");
    }
};

TEST_P(TrialBalanceDialogTest, OpensOnLevelThreeWithTheDefaults)
{
    // Opened without openAs, which would overwrite the default dates checked below.
    auto* dialog = openRecording<gl::TrialBalanceDialog>("QvGLRPTS.ctlTrial", "TRIAL BALANCE", "ADMIN");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboLevel->count(), 11);
    EXPECT_EQ(dialog->cboLevel->currentItem()->text(), "Trial (Level 3)");
    // Even ADMIN sees no repair box here, because it belongs to kind 5 and the dialog opens on row
    // 2.
    EXPECT_EQ(rules(dialog), "-OZ-");
    EXPECT_FALSE(dialog->cmdFindDoc[1]->isEnabled());
    EXPECT_EQ(dialog->dtpFromDate->date(), QDate::currentDate());
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "99-999-9999");
    EXPECT_EQ(dialog->txtSubAccID[0]->text(), "0");
    EXPECT_EQ(dialog->txtSubAccID[1]->text(), "9999999");
    EXPECT_EQ(dialog->cboBalType->currentText(), "Both");
    // Index 1 is portrait and index 0 landscape, as the print test below uses them.
    EXPECT_TRUE(dialog->optRptType[1]->isChecked());
    EXPECT_FALSE(dialog->pBar->isVisible());
}

TEST_P(TrialBalanceDialogTest, KindsShowTheirFieldsAndTheRepairBoxToAdminAndOrmelOnly)
{
    // Indexed by the row in cboLevel. Only kind 5 has the repair box, and kinds 3, 4 and 6 enable
    // the sub-ledger boxes.
    const QStringList perKind{"-OZ-", "-OZ-", "-OZ-", "--ZS", "--ZS", "F---", "--ZS", "-OZ-", "--Z-", "----", "----"};
    // The near misses in case and spacing show that the user name is compared exactly: "admin" and
    // "ADMIN " get no repair box.
    for (const char* user : {"ADMIN", "ORMEL", "KESTRIX", "admin", "ADMIN ", "Ormel", " ORMEL", "ayesha"}) {
        SCOPED_TRACE(user);
        auto* dialog = openAs(user);
        ASSERT_NE(dialog, nullptr);
        const bool builtIn = QString(user) == "ADMIN" || QString(user) == "ORMEL";
        for (int kind = 0; kind < 11; ++kind) {
            dialog->cboLevel->setCurrentRow(kind);
            QString expected = perKind[kind];
            // For other users kind 5 is left with no control showing, "----".
            if (!builtIn)
                expected.replace(u'F', u'-');
            EXPECT_EQ(rules(dialog), expected) << kind;
        }
        // The next pass opens a dialog for another user, so this one's host goes first. The dialog
        // pointer is not used after this.
        delete host_;
    }
}

TEST_P(TrialBalanceDialogTest, EachKindAndBalanceTypePrintsItsFileParametersAndFormula)
{
    // Dates are sent as text with the day first, so 1 February is 01/02/2026.
    const QStringList range{"@FromDate=01/02/2026:QString", "@ToDate=28/02/2026:QString",
                            "@FromAccountID=__-___-____:QString", "@ToAccountID=99-999-9999:QString"};
    const QStringList subs{"@FromSubAccID=0:int", "@ToSubAccID=9999999:int"};
    // LEVEL is the row plus one for the kinds that use this helper: row 7 sends 8. Kind 6 sends
    // LEVEL=3 instead, in an order of its own.
    const auto levelFirst = [&](int level, int zb) {
        return QStringList{QStringLiteral("LEVEL=%1:short").arg(level), QStringLiteral("ZB=%1:short").arg(zb)} + range;
    };
    // ZB changes its sense between kinds. Up to kind 6, where it is sent, a ticked zero box gives
    // 0 and an unticked one 1; from kind 7 on, ticked gives 1 and unticked 0. Balance type 1 adds
    // a formula for amounts above 0 and type 2 for amounts below 0, but kinds 5 and 6 add none.
    // Landscape picks another file for kinds 1, 6 and 7, while kind 10 prints GLTrial21.rpt with
    // it set.
    const struct {
        int kind;
        bool landscape;
        int balanceType;
        bool zero;
        const char* file;
        const char* title;
        QStringList parameters;
        const char* formula;
    } cases[] = {
        {0, false, 0, false, "GLTrial.rpt", "Trial Balance", levelFirst(1, 1), ""},
        {1, true, 1, true, "GLTrial1.rpt", "Trial Balance", levelFirst(2, 0), "{TrialBalance.Amount}>0"},
        {2, false, 2, false, "GLTrial.rpt", "Trial Balance", levelFirst(3, 1), "{TrialBalance.Amount}<0"},
        {3, false, 2, true, "GLANL.rpt", "Ledger Analysis Report", range + subs + QStringList{"ZB=0:short"},
         "{sp_LedgerAnalysis;1.Cl}<0"},
        {4, false, 1, true, "GLCONS.rpt", "Month Wise Consolidated Trial", range + subs,
         "{sp_MonthlyTrial;1.Closing}>0"},
        {5, false, 1, false, "GLTrout.rpt", "Out of Balance Documents", {}, ""},
        {6, true, 1, false, "GLSubTrl1.rpt", "Sub Trial Balance",
         QStringList{"LEVEL=3:short", range[2], range[3]} + subs + QStringList{range[0], range[1], "ZB=1:short"}, ""},
        {6, false, 0, true, "GLSubTrl.rpt", "Sub Trial Balance",
         QStringList{"LEVEL=3:short", range[2], range[3]} + subs + QStringList{range[0], range[1], "ZB=0:short"}, ""},
        {7, false, 0, true, "GLTrial4.rpt", "Trial Balance", levelFirst(8, 1), ""},
        {7, true, 1, false, "GLTrial4A.rpt", "Trial Balance", levelFirst(8, 0), "{TrialBalance.Amount}>0"},
        {8, false, 2, true, "GLTrial2.rpt", "Trial Balance", levelFirst(9, 1), "{TrialBalance.Amount}<0"},
        {9, false, 1, false, "GLTrial20.rpt", "Trial Balance", levelFirst(10, 0), "{TrialBalance.Amount}>0"},
        {10, true, 2, true, "GLTrial21.rpt", "Trial Balance", levelFirst(11, 1), "{TrialBalance.Amount}<0"},
    };
    auto* dialog = openAs("ADMIN");
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialog->cboLevel->setCurrentRow(c.kind);
        // Set for each case, including kinds that hide the orientation frame, so no choice carries
        // over from the case before.
        dialog->optRptType[c.landscape ? 0 : 1]->setChecked(true);
        dialog->cboBalType->setCurrentIndex(c.balanceType);
        dialog->chkZero->setChecked(c.zero);
        launches_.clear();
        click(dialog->cmdPrint);
        ASSERT_EQ(launches_.size(), 1u);
        const common::ReportLaunch& launch = launches_.front();
        EXPECT_EQ(launch.reportSource, c.file);
        EXPECT_EQ(launch.reportTitle, c.title);
        EXPECT_EQ(parameters(launch), c.parameters);
        // An empty formula leaves the file's own selection in force. Any other replaces it, where
        // the sub-ledger dialog appends to it.
        EXPECT_EQ(launch.selection, *c.formula ? common::ReportLaunch::Selection::Replace
                                               : common::ReportLaunch::Selection::FileOwn);
        EXPECT_EQ(launch.selectionFormula, c.formula);
        EXPECT_TRUE(launch.formulas.empty());
    }
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(TrialBalanceDialogTest, ASubLedgerThatIsNoNumberStopsThePrint)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    // Kind 3 is one of those that send the sub-ledger numbers, so the text has to be converted for
    // the print.
    dialog->cboLevel->setCurrentRow(3);
    // The To box follows the From box, so From is set first; in the other order it could overwrite
    // "12ab".
    dialog->txtSubAccID[0]->setText("0");
    dialog->txtSubAccID[1]->setText("12ab");
    prompts().answer(MessageAnswer::Ok);
    click(dialog->cmdPrint);
    EXPECT_TRUE(launches_.empty());
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, "TRIAL BALANCE");
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    // "12ab" is refused here, whereas the sub-ledger dialog sends the number in front of the
    // letters.
    EXPECT_EQ(prompts().calls()[0].text, "Type mismatch");
}

TEST_P(TrialBalanceDialogTest, TheUpperBoxesFollowTheLowerOnes)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->txtAccountID[0]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[0]->hasFocus(); }, "the From box's focus"));
    press(Qt::Key_Home);
    type("12");
    // The upper account takes the lower one's digits and fills the open positions with nines, so
    // 12-___-____ becomes 12-999-9999 and the range covers everything under 12.
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "12-999-9999");
    type("3456789");
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "12-345-6789");
    // The link runs one way: changing the upper account leaves the lower one alone.
    dialog->txtAccountID[1]->setText("15-000-0000");
    EXPECT_EQ(dialog->txtAccountID[0]->text(), "12-345-6789");

    // The sub-ledger boxes are enabled for this kind. Their upper box takes the lower number as it
    // is, 15, with no filling up.
    dialog->cboLevel->setCurrentRow(3);
    dialog->txtSubAccID[0]->setText("15");
    EXPECT_EQ(dialog->txtSubAccID[1]->text(), "15");
}

TEST_P(TrialBalanceDialogTest, F5WithoutModifiersOpensTheAccountLookup)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->txtAccountID[1]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[1]->hasFocus(); }, "the To box's focus"));
    QStringList opened;
    // Notes the window's title and rejects it, so that the key press which opened the modal window
    // can return.
    const auto closeLookup = [&opened](QWidget* modal) {
        opened << modal->windowTitle();
        if (auto* box = qobject_cast<QDialog*>(modal))
            box->reject();
    };
    // Armed before the modified keys, so a lookup they opened by mistake would be noted and closed
    // instead of blocking the test.
    uidriver::onNextModal(closeLookup);
    press(Qt::Key_F5, Qt::ShiftModifier);
    press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    // If a modified F5 had used up the handler, a plain F5 would open a lookup that nothing
    // closes.
    if (opened.isEmpty()) {
        press(Qt::Key_F5);
        EXPECT_EQ(opened, QStringList({"Finder - Chart of Account"}));
    }
    // A rejected lookup leaves the box's text as it was.
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "99-999-9999");
}

// Over the ledger of February, with its chart and parties: prints previewed
// for real, and the lookups.
class TrialBalancePreviewTest : public TrialBalanceDialogTest {
protected:
    void SetUp() override
    {
        TrialBalanceDialogTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder();
        insertFullSetup();
        testsupport::insertTrialLedger(connection());
    }

    // Prints through the dialog and returns the drawn texts, or an empty list if no document was
    // made. An empty list satisfies a check that a name is absent, so tests pair such a check with
    // one for a name that must be there. The viewer is handed to previews_, which the base class
    // resets in TearDown.
    QStringList printed(gl::TrialBalanceDialog* dialog)
    {
        click(dialog->cmdPrint);
        common::VReport* report = dialog->launcher().report();
        if (!report || !report->document())
            return {};
        previews_->keep(report->viewer());
        return report->document()->allTexts();
    }
};

// Each print takes a wrapper of its own, so a balance type set for one kind
// never reaches the next.
TEST_P(TrialBalancePreviewTest, OnlyDebitThenSubTrialSendsNoFormulaToTheSecond)
{
    // Opened without the recorder, which would take the launch in place of the preview. The dates
    // are therefore set by hand.
    auto* dialog = open<gl::TrialBalanceDialog>("QvGLRPTS.ctlTrial", "TRIAL BALANCE", "ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->dtpFromDate->setDate(QDate(2026, 2, 1));
    dialog->dtpToDate->setDate(QDate(2026, 2, 28));
    // Type 1 keeps amounts above 0, so Cash in hand is drawn and Creditors is not.
    dialog->cboBalType->setCurrentIndex(1);
    QStringList texts = printed(dialog);
    EXPECT_TRUE(texts.contains("Cash in hand"));
    EXPECT_FALSE(texts.contains("Creditors"));

    // The balance type still stands at 1. Creditors must come back all the same, because kind 6
    // takes no formula.
    dialog->cboLevel->setCurrentRow(6);
    texts = printed(dialog);
    EXPECT_TRUE(texts.contains("Creditors"));
    EXPECT_TRUE(texts.contains("Sara Khan"));
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(TrialBalancePreviewTest, SubTrialLooksUpAccountsWithPartiesAndEveryParty)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->cboLevel->setCurrentRow(6);
    QStringList lookups;
    const auto listAndClose = [&lookups](QWidget* modal) {
        QStringList firstColumn;
        // The rows are read before the window is rejected. Without a table the entry would hold
        // the title and no ids, and the comparison would fail.
        if (auto* grid = modal->findChild<QTableView*>()) {
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                firstColumn << grid->model()->index(row, 0).data().toString();
        }
        lookups << modal->windowTitle() + ": " + firstColumn.join(u',');
        if (auto* box = qobject_cast<QDialog*>(modal))
            box->reject();
    };
    // The two boxes differ in type and a braced list needs one element type, hence the cast to the
    // common base.
    for (QLineEdit* box : {static_cast<QLineEdit*>(dialog->txtAccountID[0]), dialog->txtSubAccID[0]}) {
        box->setFocus();
        ASSERT_TRUE(uidriver::waitUntil([&] { return box->hasFocus(); }, "the box's focus"));
        // Armed again for each box, since a handler serves one modal window.
        uidriver::onNextModal(listAndClose);
        press(Qt::Key_F5);
    }
    // The first column of the party lookup is the account, so three parties under 10-200-0001 show
    // as the same id three times.
    EXPECT_EQ(lookups, QStringList({"Finder - Chart of Account: 10-200-0001,10-200-0002",
                                    "Finder - Sub Ledgers: 10-200-0001,10-200-0001,10-200-0001"}));
}

// Two vouchers out of balance beside the balanced ledger.
class TrialBalanceRepairDialogTest : public TrialBalanceDialogTest {
protected:
    void SetUp() override
    {
        TrialBalanceDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::insertTrialLedger(connection());
        // Both vouchers are 10 over: 100 - 60 - 30 and 100 - 90 + 0. Bringing them to 0 through
        // the last line takes -30 to -40 in the first and 0 to -10 in the second, so a last line
        // of zero is covered too.
        testsupport::insertTrialVoucher(connection(), 11, QDate(2026, 2, 3), true,
                                        {{"10-100-0001", 0, "100"}, {"20-100-0001", 0, "-60"}, {"20-100-0001", 0, "-30"}});
        testsupport::insertTrialVoucher(connection(), 12, QDate(2026, 2, 4), false,
                                        {{"10-100-0001", 0, "100"}, {"20-100-0001", 0, "-90"}, {"20-100-0001", 0, "0"}});
    }

    int outOfBalance() { return value("SELECT COUNT(*) FROM OutOfTrial").toInt(); }

    // Opened as ADMIN and moved to kind 5 before the tick, because the repair box shows only for
    // that pair of user and kind.
    gl::TrialBalanceDialog* openForRepair()
    {
        auto* dialog = openAs("ADMIN");
        if (dialog) {
            dialog->cboLevel->setCurrentRow(5);
            dialog->chkFix->setChecked(true);
        }
        return dialog;
    }

    // Compared as a whole, so the 2 must match the number of unbalanced vouchers that SetUp
    // inserts.
    static constexpr const char* kQuestion =
        "2 vouchers are out of balance. Change the last line of each so that it adds up to 0?";
};

TEST_P(TrialBalanceRepairDialogTest, NoLeavesEveryVoucherAsItWas)
{
    auto* dialog = openForRepair();
    ASSERT_NE(dialog, nullptr);
    prompts().answer(MessageAnswer::No);
    click(dialog->cmdPrint);
    EXPECT_EQ(prompts().messages(), QStringList({kQuestion}));
    EXPECT_EQ(outOfBalance(), 2);
    EXPECT_TRUE(launches_.empty());
    // The tick is cleared even after No, so repairing needs a fresh tick.
    EXPECT_FALSE(dialog->chkFix->isChecked());
}

TEST_P(TrialBalanceRepairDialogTest, YesRepairsAfterOneQuestionAndTellsWhatChanged)
{
    auto* dialog = openForRepair();
    ASSERT_NE(dialog, nullptr);
    // The answers are used in order: Yes to the question, then Ok to the message with the counts.
    prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    click(dialog->cmdPrint);
    EXPECT_EQ(prompts().messages(), QStringList({kQuestion, "Vouchers repaired: 2. Left as they were: 0."}));
    EXPECT_EQ(prompts().calls()[1].title, "TRIAL BALANCE");
    EXPECT_EQ(outOfBalance(), 0);
    // A click that repairs does not print as well.
    EXPECT_TRUE(launches_.empty());
    EXPECT_FALSE(dialog->chkFix->isChecked());
    EXPECT_FALSE(dialog->pBar->isVisible());
    // The next print previews the report.
    click(dialog->cmdPrint);
    // With the tick gone, the same button on the same kind now launches the report.
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_.front().reportSource, "GLTrout.rpt");
}

TEST_P(TrialBalanceRepairDialogTest, ATickLeftFromTheRepairNeverRepairsAnotherKind)
{
    auto* dialog = openForRepair();
    ASSERT_NE(dialog, nullptr);
    dialog->cboLevel->setCurrentRow(2);
    // Changing the kind hides the repair box but keeps its tick, so the print itself must go by
    // the kind as well as the tick.
    EXPECT_TRUE(dialog->chkFix->isChecked());
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_.front().reportSource, "GLTrial.rpt");
    EXPECT_TRUE(prompts().calls().isEmpty());
    // Both vouchers are still out of balance, so the stale tick was dropped without touching the
    // data.
    EXPECT_EQ(outOfBalance(), 2);
    EXPECT_FALSE(dialog->chkFix->isChecked());
}

TEST_P(TrialBalanceRepairDialogTest, AListThatCannotBeReadEndsTheRunWithAMessage)
{
    auto* dialog = openForRepair();
    ASSERT_NE(dialog, nullptr);
    // Makes reading the list of vouchers fail. outOfBalance reads the same view, so it cannot be
    // used after this.
    run("DROP VIEW OutOfTrial");
    prompts().answer(MessageAnswer::Ok);
    click(dialog->cmdPrint);
    // The one message is the error: neither the repair question nor the counts may follow a failed
    // read.
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(prompts().calls()[0].title, "TRIAL BALANCE");
    EXPECT_TRUE(launches_.empty());
    EXPECT_FALSE(dialog->chkFix->isChecked());
}

// Each fixture is a suite of its own and needs its own line. The derived ones do not run the base
// fixture's tests again.
KESTRIX_BOTH_BACKENDS(TrialBalanceDialogTest);
KESTRIX_BOTH_BACKENDS(TrialBalancePreviewTest);
KESTRIX_BOTH_BACKENDS(TrialBalanceRepairDialogTest);

}  // namespace
