/*
 * Checks the general ledger dialog up to the launch it records, without drawing the report. The
 * user the dialog is opened for decides whether the unposted box can be seen, and the two check
 * boxes decide the report file and whether a posted-only condition is added. The last test covers
 * how the From account reaches the To account.
 */
#include "gl/reports/ledger_dialog.h"
#include "ledger_fixture.h"

#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class LedgerDialogTest : public LedgerFixture {
protected:
    gl::LedgerDialog* openAs(const QString& user)
    {
        return openRecording<gl::LedgerDialog>("QvGLRPTS.ctlLedger", "GENERAL LEDGER", user);
    }
};

TEST_P(LedgerDialogTest, AFreshPrintSendsTheDefaultsAndPostedLinesOnly)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->chkUnposted->isVisible());
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    const common::ReportLaunch& launch = launches_.front();
    EXPECT_EQ(launch.reportSource, "GLLedg.rpt");
    EXPECT_EQ(launch.reportTitle, "General Ledger");
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    // The upper sub-ledger bound goes as an int, since 99999 is more than a 16-bit short can hold.
    EXPECT_EQ(parameters(launch), QStringList({"FROMDATE=01/01/2026:QString", "TODATE=" + today + ":QString",
                                               "FROMACCID=__-___-____:QString", "TOACCID=99-999-9999:QString",
                                               "FROMSUBACCID=0:short", "TOSUBACCID=99999:int"}));
    EXPECT_EQ(launch.selection, common::ReportLaunch::Selection::AppendToFileOwn);
    // The text starts with " And " because it is appended to the selection the report file already
    // has; it is not a complete formula by itself.
    EXPECT_EQ(launch.selectionFormula, " And {GLTRV.Posted}=true");
    EXPECT_TRUE(launch.formulas.empty());
}

TEST_P(LedgerDialogTest, ChoicesChangeTheFileAndTheSelection)
{
    // Ticking the unposted box drops the added condition and leaves the file's own selection. The
    // case with both boxes clear is the fresh print tested above.
    const struct {
        bool other;
        bool unposted;
        const char* file;
        common::ReportLaunch::Selection selection;
    } cases[] = {
        {true, false, "GLLedgO.rpt", common::ReportLaunch::Selection::AppendToFileOwn},
        {false, true, "GLLedg.rpt", common::ReportLaunch::Selection::FileOwn},
        {true, true, "GLLedgO.rpt", common::ReportLaunch::Selection::FileOwn},
    };
    auto* dialog = openAs("ADMIN");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->chkUnposted->isVisible());
    const char* registered = "SELECT COUNT(*) FROM Objects WHERE ObjSName = 'UNPSTCHK' AND ModuleName = 'Accounts'"
                             " AND SubMenu = 'Reports'";
    EXPECT_EQ(value(registered).toInt(), 1);
    // The dialog is opened a second time to show that the check box's row in Objects is registered
    // once and not again at each opening.
    delete host_;
    dialog = openAs("ADMIN");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(value(registered).toInt(), 1);
    for (const auto& c : cases) {
        dialog->Check1->setChecked(c.other);
        dialog->chkUnposted->setChecked(c.unposted);
        launches_.clear();
        click(dialog->cmdPrint);
        ASSERT_EQ(launches_.size(), 1u);
        EXPECT_EQ(launches_.front().reportSource, c.file);
        EXPECT_EQ(launches_.front().selection, c.selection) << c.file;
    }
}

TEST_P(LedgerDialogTest, LeavingTheFromBoxCopiesItIntoTheToBox)
{
    auto* dialog = openAs("ayesha");
    ASSERT_NE(dialog, nullptr);
    dialog->txtAccountID[0]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[0]->hasFocus(); }, "the From box's focus"));
    // Home puts the cursor at the start of the mask, so the typed 12 fills the first group.
    press(Qt::Key_Home);
    type("12");
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->txtAccountID[1]->text(), "12-___-____");

    dialog->txtAccountID[0]->setFocus();
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->txtAccountID[0]->hasFocus(); }, "the From box's focus"));
    type("1");
    // Print is clicked without tabbing out first, and the launch must still carry the From text as
    // its To account. The expected value is read from the box, so it does not matter where the
    // typed 1 landed.
    click(dialog->cmdPrint);
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(parameters(launches_.front()).at(3), "TOACCID=" + dialog->txtAccountID[0]->text() + ":QString");
}

KESTRIX_BOTH_BACKENDS(LedgerDialogTest);

}  // namespace
