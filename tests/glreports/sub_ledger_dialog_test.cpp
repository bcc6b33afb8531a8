/*
 * Drives the sub-ledger print dialog through its own controls and checks what each print would
 * launch, without drawing a report. A test opens the dialog with openAs, sets boxes, clicks
 * cmdPrint and reads the file, title, parameters and selection back from launches_, which the base
 * class's recorder fills. The party lookup is checked without its window: its filter and bound
 * values are run as a query over the fixture's parties. Typing tests wait for the focus first,
 * because keys go to the focused box.
 */
#include "gl/reports/sub_ledger_dialog.h"
#include "sub_ledger_fixture.h"

#include "platform/db/query.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class SubLedgerDialogTest : public SubLedgerFixture {
protected:
    gl::SubLedgerDialog* openAs(const QString& user)
    {
        return openRecording<gl::SubLedgerDialog>("QvGLRPTS.ctlSubLed", "SUB LEDGERS PRINT", user);
    }
    // The parties the sub-ledger lookup beside box 0 lists.
    QStringList listed(const finder::Lookup& lookup)
    {
        // The filter holds placeholders whose values are bound by exec below, so the two must
        // agree in number and order. Sorting fixes the row order, which the list comparisons
        // depend on.
        db::Query query(connection(), "SELECT AccountID, SubAccID FROM GLAMFSL WHERE " + lookup.filter +
                                          " ORDER BY AccountID, SubAccID");
        query.exec(lookup.filterValues);
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + "/" + query.value(1).toString();
        return rows;
    }
};

TEST_P(SubLedgerDialogTest, AFreshPrintSendsTheDefaultsAndPostedLinesOnly)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->chkUnposted->isVisible());
    EXPECT_EQ(dialog->cboRpt->count(), 5);
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    const common::ReportLaunch& launch = launches_.front();
    EXPECT_EQ(launch.reportSource, "GLSLedg.rpt");
    EXPECT_EQ(launch.reportTitle, "Sub Ledger");
    // This dialog sends its dates as text with the month first, while the trial balance dialog
    // sends the day first.
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(parameters(launch), QStringList({"FROMDATE=01/01/2026:QString", "TODATE=" + today + ":QString",
                                               "FROMACCID=__-___-____:QString", "TOACCID=99-999-9999:QString",
                                               "FROMSUBACCID=1:double", "TOSUBACCID=999999:double"}));
    EXPECT_EQ(launch.selection, common::ReportLaunch::Selection::AppendToFileOwn);
    // The condition is appended to the formula inside the report file, so it has to begin with its
    // own " And ".
    EXPECT_EQ(launch.selectionFormula, " And {GLTRV.Posted}=true");
    EXPECT_TRUE(launch.formulas.empty());
}

TEST_P(SubLedgerDialogTest, EachKindPrintsItsFileAndLabelsItsBoxes)
{
    // Kind 0 comes last so that the labels and the To controls are also seen to come back after
    // four kinds that hide or rename them.
    const struct {
        int position;
        const char* file;
        const char* title;
        const char* firstLabel;
        const char* partyLabel;
        bool toPartyShown;
    } cases[] = {
        {1, "GLSLedg1.rpt", "Dual Sub Ledger", "First Account:", "Sub Ledger:", false},
        {2, "GLSLedg2.rpt", "Customer Ledger", "First Account:", "Sub Ledger:", false},
        {3, "GLSLedg3.rpt", "Party Ledger", "First Account:", "Sub Ledger:", false},
        {4, "GLSLedg4.rpt", "Payable/Receivable Ledger", "First Account:", "Sub Ledger:", false},
        {0, "GLSLedg.rpt", "Sub Ledger", "From Account:", "From Sub Ledger:", true},
    };
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    // Set once before the loop, so both texts must survive each change of kind.
    dialog->txtSubAccID[0]->setText("5abc");
    dialog->txtSubAccID[1]->setText("");
    for (const auto& c : cases) {
        dialog->cboRpt->setCurrentIndex(c.position);
        EXPECT_EQ(dialog->lblAcc1->text(), c.firstLabel);
        EXPECT_EQ(dialog->Label5->text(), c.partyLabel);
        EXPECT_EQ(dialog->txtSubAccID[1]->isVisible(), c.toPartyShown) << c.file;
        EXPECT_EQ(dialog->cmdFindDoc[1]->isVisible(), c.toPartyShown) << c.file;
        EXPECT_EQ(dialog->Label2->isVisible(), c.toPartyShown) << c.file;
        // Emptied so that the count below covers this click alone. The parameter check then skips
        // the two dates and two accounts with mid(4).
        launches_.clear();
        click(dialog->cmdPrint);
        ASSERT_EQ(launches_.size(), 1u);
        EXPECT_EQ(launches_.front().reportSource, c.file);
        EXPECT_EQ(launches_.front().reportTitle, c.title);
        // A number followed by letters sends the number, an empty box 0,
        // and the hidden To box is sent for every kind.
        EXPECT_EQ(parameters(launches_.front()).mid(4), QStringList({"FROMSUBACCID=5:double", "TOSUBACCID=0:double"}));
    }
    // Sending 0 for an empty box does not write 0 into the box.
    EXPECT_EQ(dialog->txtSubAccID[1]->text(), "");
}

TEST_P(SubLedgerDialogTest, TheFirstAccountIsCopiedAtEachCharacter)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->txtAccountID[0]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[0]->hasFocus(); }, "the first account's focus"));
    // Home puts the cursor at the first mask position, so the digits fill the account from the
    // left.
    press(Qt::Key_Home);
    type("1");
    // The copy keeps the unfilled positions as blanks: "1" gives 1_-___-____, not a bound filled
    // up with nines.
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "1_-___-____");
    type("3");
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "13-___-____");
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "13-___-____");
}

TEST_P(SubLedgerDialogTest, ThePartyLookupListsThePartiesOfTheAccountRange)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    finder::Lookup lookup = dialog->partyLookup(0);
    EXPECT_EQ(lookup.caption, "Sub Ledgers");
    EXPECT_EQ(lookup.dataMember, "GLAMFSL");
    EXPECT_EQ(lookup.initKey, 1);
    EXPECT_EQ(lookup.initKeyValue, "1");
    EXPECT_EQ(lookup.returnField, 1);
    EXPECT_EQ(listed(lookup), QStringList({"13-100-0001/5", "13-100-0001/6", "13-200-0001/5"}));
    // 13-200-0001 drops out only if the To box has followed this change, since a range from 13-1
    // up to 99-999-9999 would still hold it.
    dialog->txtAccountID[0]->setText("13-1__-____");
    EXPECT_EQ(listed(dialog->partyLookup(1)), QStringList({"13-100-0001/5", "13-100-0001/6"}));
    EXPECT_EQ(dialog->partyLookup(1).initKeyValue, "999999");
}

TEST_P(SubLedgerDialogTest, EnteringAPartyBoxSelectsItsText)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    QLineEdit* box = dialog->txtSubAccID[1];
    box->setFocus();
    // Waits for the selection as well as the focus. Typing 42 then replaces 999999 instead of
    // being inserted into it.
    ASSERT_TRUE(uidriver::waitUntil([&] { return box->hasFocus() && box->selectedText() == "999999"; },
                                    "the To sub ledger selected"));
    type("42");
    EXPECT_EQ(box->text(), "42");
}

TEST_P(SubLedgerDialogTest, AUserWithTheRightMayIncludeUnpostedLines)
{
    auto* dialog = openAs("ADMIN");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->chkUnposted->isVisible());
    dialog->chkUnposted->setChecked(true);
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    // With unposted lines included there is nothing to append, so the file's own formula is used
    // alone.
    EXPECT_EQ(launches_.front().selection, common::ReportLaunch::Selection::FileOwn);
    EXPECT_TRUE(launches_.front().selectionFormula.isEmpty());
}

// TEST_P bodies run only once their suite is instantiated, so a new suite needs a line like this.
KESTRIX_BOTH_BACKENDS(SubLedgerDialogTest);

}  // namespace
