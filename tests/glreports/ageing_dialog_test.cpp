/*
 * Drives the ageing report's dialog through its widgets and checks what comes out. A test opens
 * the dialog with openDialog, fills fields by setText or typed keys, and then reads the launches
 * recorded in launches_, the message boxes kept by prompts(), the fields' own state, or the lookup
 * the dialog builds. Both records keep growing within a test here, so later checks look at the
 * newest entry or at the change in size.
 */
#include "gl/reports/ageing_dialog.h"
#include "ageing_fixture.h"

#include "platform/db/query.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class AgeingDialogTest : public AgeingFixture {
protected:
    gl::AgeingDialog* openDialog()
    {
        return openRecording<gl::AgeingDialog>("QvGLRPTS.ctlGLAGRpt", "ACCOUNTS AGING");
    }
    // ASSERT_TRUE returns from this helper only. If the focus never arrives the test is marked
    // failed, but the caller still runs its next lines.
    void focus(QWidget* field)
    {
        field->setFocus();
        ASSERT_TRUE(uidriver::waitUntil([&] { return field->hasFocus(); }, "the field's focus"));
    }
};

TEST_P(AgeingDialogTest, AFreshPrintSendsTheDefaults)
{
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    const common::ReportLaunch& launch = launches_.front();
    EXPECT_EQ(launch.reportSource, "GLAG.rpt");
    EXPECT_EQ(launch.reportTitle, "General Ledger Aging");
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(parameters(launch),
              QStringList({"@AsOfDate=" + today + ":QString", "@FromAcc=__-___-____:QString",
                           "@ToAcc=99-999-9999:QString", "@FromSubAcc=0:int", "@ToSubAcc=9999999:int",
                           "@Descp=:QString", "@A1=15:int", "@A2=30:int", "@A3=45:int", "@A4=60:int",
                           "@AccType=0:short"}));
    EXPECT_EQ(launch.selection, common::ReportLaunch::Selection::FileOwn);
    EXPECT_TRUE(launch.formulas.empty());

    dialog->chkHLV->setChecked(true);
    dialog->cboAccType->setCurrentIndex(1);
    // The halves show the rounding of a period typed with decimals: a tie goes to the even number,
    // so 2.5 is sent as 2 and 3.5 as 4. Rounding up would give 3 for the first.
    dialog->txtA1[2]->setText("2.5");
    dialog->txtA1[3]->setText("3.5");
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 2u);
    EXPECT_EQ(launches_.back().reportSource, "GLAG1.rpt");
    // Skipping eight parameters leaves the third and fourth bounds and the account type, the last
    // three of the eleven.
    EXPECT_EQ(parameters(launches_.back()).mid(8), QStringList({"@A3=2:int", "@A4=4:int", "@AccType=1:short"}));
}

TEST_P(AgeingDialogTest, ABoxThatIsNoWholeNumberStopsThePrint)
{
    // Empty and partly numeric texts are a type mismatch. 2147483648 is a number, but one past the
    // largest signed 32-bit value, so it is reported as an overflow.
    const struct {
        const char* text;
        const char* message;
    } texts[] = {{"", "Type mismatch"}, {"12abc", "Type mismatch"}, {"2147483648", "Overflow"}};
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const std::vector<QLineEdit*> boxes = {dialog->txtSubAccID[0], dialog->txtSubAccID[1], dialog->txtA1[0],
                                           dialog->txtA1[1],       dialog->txtA1[2],       dialog->txtA1[3]};
    for (QLineEdit* box : boxes) {
        for (const auto& t : texts) {
            // Each box gets its old text back at the end of the round, so that its bad value
            // cannot stop the print meant to test the next box.
            const QString kept = box->text();
            box->setText(t.text);
            // The answer has to be in place before the click, because the message box comes up
            // while the click is handled.
            prompts().answer(platform::MessageAnswer::Ok);
            const qsizetype before = prompts().calls().size();
            click(dialog->cmdPrint);
            ASSERT_EQ(prompts().calls().size(), before + 1) << t.text;
            EXPECT_EQ(prompts().calls().back().text, t.message);
            EXPECT_EQ(prompts().calls().back().title, "ACCOUNTS AGING");
            EXPECT_EQ(prompts().calls().back().icon, platform::MessageIcon::Critical);
            box->setText(kept);
        }
    }
    EXPECT_TRUE(launches_.empty());
}

TEST_P(AgeingDialogTest, TheToBoxesFollowAndTheLastPeriodFollowsTheFourth)
{
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    focus(dialog->txtSubAccID[0]);
    // With the old text selected, the typed 4 replaces it; otherwise the digit would join the
    // default 0.
    dialog->txtSubAccID[0]->selectAll();
    type("4");
    EXPECT_EQ(dialog->txtSubAccID[1]->text(), "4");
    EXPECT_TRUE(uidriver::waitUntil([&] { return dialog->txtSubAccID[1]->selectedText() == "4"; },
                                    "the To sub ledger selected"));
    // Setting the text is enough for the To box to follow, without leaving the field. The To box
    // shows the four characters with its mask's blanks filled in.
    dialog->txtAccountID[0]->setText("13-1");
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "13-1__-____");
    EXPECT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[1]->selectedText() == "13-1__-____"; },
                                    "the To account selected"));
    dialog->txtA1[3]->setText("90");
    EXPECT_EQ(dialog->txtLast->text(), "90 And Over");
    dialog->txtA1[0]->setText("10");
    EXPECT_EQ(dialog->txtLast->text(), "90 And Over");
}

TEST_P(AgeingDialogTest, EnterMovesAlongTheFocusChainAndTypesNothing)
{
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Each step sets its own starting field, so a failed move does not upset the steps after it.
    const std::vector<std::pair<QWidget*, QWidget*>> steps = {
        {dialog->dtpToDate, dialog->txtAccountID[0]},   {dialog->txtAccountID[0], dialog->txtAccountID[1]},
        {dialog->txtAccountID[1], dialog->txtSubAccID[0]}, {dialog->txtSubAccID[0], dialog->txtSubAccID[1]},
        {dialog->txtSubAccID[1], dialog->txtDescp},     {dialog->txtDescp, dialog->txtA1[0]},
        {dialog->txtA1[0], dialog->txtA1[1]},           {dialog->txtA1[3], dialog->txtLast},
    };
    focus(dialog->dtpToDate);
    const QDate date = dialog->dtpToDate->date();
    for (const auto& [from, to] : steps) {
        focus(from);
        press(Qt::Key_Return);
        EXPECT_TRUE(uidriver::waitUntil([&] { return to->hasFocus(); }, "the next field's focus"));
    }
    EXPECT_EQ(dialog->dtpToDate->date(), date);
    EXPECT_EQ(dialog->txtDescp->text(), "");
    // Enter in the last-period box and in the list does not move the focus.
    for (QWidget* stays : {static_cast<QWidget*>(dialog->txtLast), static_cast<QWidget*>(dialog->cboAccType)}) {
        focus(stays);
        press(Qt::Key_Return);
        // Pending events run first, so that a focus change still in the queue would show before
        // the check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(stays->hasFocus());
    }
}

TEST_P(AgeingDialogTest, ThePartyLookupListsThePartiesOfTheFromAccount)
{
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Runs the lookup's filter as a WHERE clause with its values bound, so the test checks the
    // rows it selects and not its wording.
    const auto listed = [&](const finder::Lookup& lookup) {
        db::Query query(connection(), "SELECT SubAccID FROM GLAMFSL WHERE " + lookup.filter + " ORDER BY SubAccID");
        query.exec(lookup.filterValues);
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    };
    // With no From account typed the filter matches no party.
    EXPECT_EQ(listed(dialog->partyLookup(0)), QStringList());
    dialog->txtAccountID[0]->setText("13-100-0001");
    // The To box's lookup also takes its account from the From box. Parties 1 and 2 exist under
    // other accounts too, so a filter that missed the account would list repeats.
    const finder::Lookup lookup = dialog->partyLookup(1);
    EXPECT_EQ(lookup.caption, "Sub Ledgers");
    EXPECT_EQ(lookup.initKeyValue, "9999999");
    EXPECT_EQ(listed(lookup), QStringList({"1", "2", "3"}));
}

KESTRIX_BOTH_BACKENDS(AgeingDialogTest);

}  // namespace
