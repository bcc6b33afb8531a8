/*
 * Drives the defined book and journal screens through the widgets a user touches, then checks what
 * reaches the voucher tables, the printer and the message prompts. Lines enter a voucher either by
 * restoring a temporary file that the test has written or by typing into the grid. An expected
 * prompt has its answer set before the action that raises it, because the prompt comes up while
 * that action runs. Loading and checking hang on focus leaving a box or a cell, so the setFocus
 * and Tab steps belong to the scenarios and their order counts.
 */
#include "../screen_test.h"
#include "voucher_test.h"

#include "gl/vouchers/defined_book_screen.h"
#include "gl/vouchers/journal_screen.h"
#include "gl/vouchers/voucher_lines_panel.h"
#include "gl/vouchers/voucher_routines.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using platform::MessageAnswer;

// Both voucher screens as the shell opens them: properties in the host's
// order, then shown; temporary files and prints of the test's own.
class VoucherScreensTest : public VoucherTest {
protected:
    // The company record complete, as the company creation tool writes it.
    void SetUp() override
    {
        VoucherTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fiscal year covers the whole current calendar year, so the vouchers that the tests
        // date today fall inside it.
        run("UPDATE GLSetup SET Address1 = '', Address2 = '', Phone = '', Fax = '', Sign1 = 'Prepared', Sign2 = '',"
            " Sign3 = '', Sign4 = '', Sign5 = '', Sign6 = '', ClosingAcc = '', FiscalStartDate = ?,"
            " FiscalEndDate = ?, SaveOnCommit = 1",
            {QDate(QDate::currentDate().year(), 1, 1), QDate(QDate::currentDate().year(), 12, 31)});
    }

    void TearDown() override
    {
        // The host window goes before the base fixture is torn down, since its screens were opened
        // on that fixture's connection. A QPointer turns null when its object dies, so deleting an
        // already closed window does nothing.
        delete host_;
        VoucherTest::TearDown();
    }

    // Gives nullptr when the control opened is not a Screen, which is why callers assert on the
    // result before using it.
    template <class Screen>
    Screen* open(const QString& progId, const QString& caption, const testsupport::HostProperties& props)
    {
        return qobject_cast<Screen*>(testsupport::openHostedScreen(
            host_, progId, caption, connection(), props, [this](widgets::ModuleControl& control) {
                // This cast is unchecked, so progId must name a control that really is a Screen;
                // the qobject_cast around the call comes too late to protect these lines.
                auto& screen = static_cast<Screen&>(control);
                screen.setPrinter(&printer_);
                screen.lines->setTempFolder(path("data"));
            }));
    }

    // Lines kept earlier in the temporary file, as a restore reads them.
    void keepLines(const QString& rows)
    {
        // QFile creates a missing file but not a missing folder, so the folder has to exist before
        // the open.
        QDir().mkpath(path("data"));
        QFile file(QDir(path("data")).filePath("jv.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The row count is the number of line ends, so the last row needs its \r\n too: two rows
        // give TotalRows=2. A row has nine comma-separated fields, as in "10-100-0001,0,,,Petty
        // cash,,40,0,0", with the narration fifth, the debit seventh and the credit eighth. The
        // file closes, and so flushes, when the helper returns.
        file.write(QString("TotalRows=%1,TotalCols=9\r\n%2").arg(rows.count("\r\n")).arg(rows).toUtf8());
    }

    // Gives one string per row with the cells joined by single spaces, so a header of CP, 2, 1 and
    // ayesha reads "CP 2 1 ayesha". Queries that return several rows need an ORDER BY for the
    // comparison to be stable.
    std::vector<std::string> stored(const QString& sql)
    {
        db::Query query(connection(), sql);
        query.exec();
        std::vector<std::string> rows;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.columnCount(); ++i)
                cells << query.value(i).toString();
            rows.push_back(cells.join(' ').toStdString());
        }
        return rows;
    }

    // The screens get a bare pointer to this member; it outlives them because TearDown deletes the
    // host first.
    RecordingPrinter printer_;
    QPointer<widgets::HostWindow> host_;
};

TEST_P(VoucherScreensTest, ADefinedBookOpensOnItsLastUsedConfigurationAndPrintsWhatItSaves)
{
    insertBook("CP", "Cash Payment");
    // Configuration 2 carries the LastUsed mark although 1 comes first, so opening on "2" shows
    // that the mark decides and not the order.
    run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID, LastUsed) VALUES ('CP', 1, ?, 0), ('CP', 2, ?, 1)",
        {kCash, kBank});
    setUserValue("PrintOnSave", "1");
    auto* screen = open<gl::DefinedBookScreen>("QvGLTRNS.ctlGLDfBk", "Cash Payment", {{"BookID", "CP"}, {"User", "ayesha"}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtConfigID->text(), "2");
    EXPECT_EQ(screen->txtCnfgDesc->text(), "Bank");
    EXPECT_EQ(screen->txtDocNo->text(), "1");

    const QDate today = QDate::currentDate();
    screen->dtpDocDate->setDate(today);
    screen->txtNarration->setText("Paid out");
    // Both rows are debits, 40 + 60.5 = 100.50, so with nothing on the credit side the whole total
    // is also the amount out of balance.
    keepLines("10-100-0001,0,,,Petty cash,,40,0,0\r\n12-100-0001,4,,,Harbour,CH-1,60.5,0,0\r\n");
    prompts().answer(MessageAnswer::Yes);
    click(screen->lines->cmdTempRestore);
    EXPECT_EQ(screen->lines->txtTotalDr->text(), "100.50");
    EXPECT_EQ(screen->lines->txtOutOf->text(), "100.50");

    click(screen->cmdSave);
    EXPECT_EQ(stored("SELECT BookID, ConfigID, DocNo, AuditUser FROM GLTRH"),
              (std::vector<std::string>{"CP 2 1 ayesha"}));
    // The third row was not in the file: the save adds it on the bank account of configuration 2,
    // with sub-account 0 and the narration typed on the screen.
    EXPECT_EQ(stored("SELECT AccountID, SubAccID, Narration FROM GLTRD ORDER BY DetailID"),
              (std::vector<std::string>{"10-100-0001 0 Petty cash", "12-100-0001 4 Harbour", "10-100-0002 0 Paid out"}));
    // Debits are stored positive and credits negative, so the added line is -100.5 against 40 +
    // 60.5. Going through text keeps the check independent of the type in which a backend returns
    // the amount.
    EXPECT_EQ(value("SELECT Amount FROM GLTRD WHERE AccountID = ?", {kBank}).toString().toDouble(), -100.5);
    ASSERT_EQ(printer_.requests.size(), 1u);
    EXPECT_EQ(printer_.requests[0].title, "Cash Payment");
    // Parameters are read by position: index 1 holds the configuration and index 2 the document
    // number. The print names voucher 1, the one just saved, while the screen has moved on to
    // number 2.
    EXPECT_EQ(printer_.requests[0].parameters[1].second.toInt(), 2);
    EXPECT_EQ(printer_.requests[0].parameters[2].second.toInt(), 1);
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_EQ(screen->lines->txtTotalDr->text(), "0.00");
    // The restore question is the sole message of the run, so neither the save nor the print asked
    // anything.
    EXPECT_EQ(prompts().messages(), QStringList{"Are you sure want to resotre data from temp file?"});
}

TEST_P(VoucherScreensTest, TheJournalInEntryModeNumbersEachNewVoucher)
{
    auto* screen = open<gl::JournalScreen>("QvGLTRNS.ctlGLJV", "Journal Entry",
                                           {{"ConfigID", 0}, {"BookID", "JV"}, {"User", "ayesha"}, {"IsEdit", false}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    // In entry mode the number comes from the program: the box is locked and the find button
    // hidden.
    EXPECT_FALSE(screen->txtDocNo->isEnabled());
    EXPECT_FALSE(screen->cmdFind->isVisible());
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    screen->dtpDocDate->setDate(QDate::currentDate());

    // A debit of 25 against a credit of 25: the journal adds no balancing line, so the rows must
    // balance by themselves.
    keepLines("10-100-0001,0,,,Float,,25,0,0\r\n10-100-0002,0,,,Float,,0,25,0\r\n");
    prompts().answer(MessageAnswer::Yes);
    click(screen->lines->cmdTempRestore);
    // The property turns true with the restored lines and false again once the save has stored
    // them.
    EXPECT_TRUE(screen->property("HoldsUnsavedLines").toBool());
    click(screen->cmdSave);
    EXPECT_EQ(stored("SELECT BookID, DocNo, Posted FROM GLTRH"), (std::vector<std::string>{"JV 1 0"}));
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_FALSE(screen->property("HoldsUnsavedLines").toBool());
    // This test leaves PrintOnSave unset, and the save sends nothing to the printer.
    EXPECT_TRUE(printer_.requests.empty());
}

TEST_P(VoucherScreensTest, TheJournalInEditingModeLoadsAndDeletesTheVoucherShown)
{
    const QDate today = QDate::currentDate();
    insertVoucher("JV", 1, today, "bilal", {{kCash, 0, amount(30)}, {kBank, 0, amount(-30)}});
    insertVoucher("JV", 2, today, "bilal", {{kCash, 0, amount(8)}, {kBank, 0, amount(-8)}});
    // Voucher 2 alone is posted, so it is the one that must refuse to load for editing, while
    // voucher 1 stays open to change.
    run("UPDATE GLTRH SET Posted = 1 WHERE DocNo = 2");
    auto* screen = open<gl::JournalScreen>("QvGLTRNS.ctlGLJV", "Journal Entry Editing",
                                           {{"ConfigID", 0}, {"BookID", "JV"}, {"User", "ayesha"}, {"IsEdit", true}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen->txtDocNo->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_FALSE(screen->txtConfigID->isVisible());

    // The number box must hold the focus first, because the voucher is looked up when focus leaves
    // it; setting the text alone loads nothing.
    screen->txtDocNo->setFocus();
    screen->txtDocNo->setText("2");
    prompts().answer(MessageAnswer::Ok);
    screen->dtpDocDate->setFocus();
    EXPECT_EQ(prompts().messages(), QStringList{"You are not authorized to edit posted vouchers."});
    // The refusal sends the focus back to the number box, so the next step can set another number
    // without focusing it again.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtDocNo);

    screen->txtDocNo->setText("1");
    screen->dtpDocDate->setFocus();
    EXPECT_EQ(screen->lines->txtTotalDr->text(), "30.00");
    ASSERT_TRUE(screen->cmdDelete->isEnabled());

    // Another period: the lines go, and Delete has nothing to act on.
    screen->cboMonth->setCurrentIndex(today.month() % 12);
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    // The list counts months from 0, so month() - 1 is the current month and month() % 12 above is
    // the one after it: March (3) picks index 3, April, and December wraps to 0, January.
    // Returning to the period does not bring the voucher back, hence the number is entered again.
    screen->cboMonth->setCurrentIndex(today.month() - 1);
    screen->txtDocNo->setFocus();
    screen->txtDocNo->setText("1");
    screen->dtpDocDate->setFocus();
    prompts().answer(MessageAnswer::Yes);
    click(screen->cmdDelete);
    // The posted voucher 2 remains, so the deletion took the voucher shown and not the whole
    // period.
    EXPECT_EQ(stored("SELECT DocNo FROM GLTRH"), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(screen->cmdDelete->isEnabled());

    // A book set anew after set-up clears what was shown.
    screen->txtDocNo->setText("9");
    screen->setHostProperty("BookID", "CP");
    EXPECT_EQ(screen->txtDocNo->text(), "");
    // The configuration box was hidden for JV and appears for CP, so its visibility follows the
    // book.
    EXPECT_TRUE(screen->txtConfigID->isVisible());
}

TEST_P(VoucherScreensTest, ATypedLineTakesItsTitlesAndStandsOnOneSide)
{
    auto* screen = open<gl::JournalScreen>("QvGLTRNS.ctlGLJV", "Journal Entry",
                                           {{"ConfigID", 0}, {"BookID", "JV"}, {"User", "ayesha"}, {"IsEdit", false}});
    ASSERT_NE(screen, nullptr);
    widgets::DataGrid* grid = screen->lines->grdJV;
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kAccountId));
    // The account is typed without its dashes and still finds 10-100-0001, as the title shows.
    // Cash keeps no sub-ledger, so the sub title becomes "NSL" without a prompt.
    type("101000001");
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->text(gl::kAccountTitle), "Cash in hand");
    EXPECT_EQ(grid->text(gl::kSubTitle), "NSL");
    EXPECT_EQ(screen->lines->txtAcctName->text(), "Cash in hand");
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kNarration));
    type("Float");
    press(Qt::Key_Tab);
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kDebit));
    // The letter is dropped, the third decimal is not kept, and the minus sign moves the amount to
    // the other side: the debit ends as 0 and the credit as 250.5.
    type("-250x.505");
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->text(gl::kDebit), "0");
    EXPECT_EQ(grid->text(gl::kCredit), "250.5");
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_P(VoucherScreensTest, ADefinedBookChecksTheLineAfterEveryCell)
{
    insertBook("CP", "Cash Payment");
    auto* screen = open<gl::DefinedBookScreen>("QvGLTRNS.ctlGLDfBk", "Cash Payment", {{"BookID", "CP"}, {"User", "ayesha"}});
    ASSERT_NE(screen, nullptr);
    // The book has no configuration rows, so the screen opens with 0.
    EXPECT_EQ(screen->txtConfigID->text(), "0");
    widgets::DataGrid* grid = screen->lines->grdJV;
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kAccountId));
    // Tab out of the account cell is enough to have the line checked, and the first thing found
    // missing is the narration. In the journal the same step raises no message.
    prompts().answer(MessageAnswer::Ok);
    type("101000001");
    press(Qt::Key_Tab);
    EXPECT_EQ(prompts().messages(), QStringList{"Narration can not be blank."});

    // With a narration on the screen the line takes it over, so the check gets past that point and
    // stops at the missing amount instead.
    screen->txtNarration->setText("Paid out");
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(0, gl::kAccountId));
    prompts().answer(MessageAnswer::Ok);
    type("101000002");
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->text(gl::kNarration), "Paid out");
    EXPECT_EQ(prompts().messages().last(), "Debit/Credit amount can not be blank.");
}

// Leaving the configuration box keeps the lines typed for the configuration
// it still names; another configuration starts the voucher afresh, and a
// text that is no number names none.
TEST_P(VoucherScreensTest, ADefinedBookClearsItsLinesOnlyForAnotherConfiguration)
{
    insertBook("CP", "Cash Payment");
    run("INSERT INTO GLCONFIG (BookID, ConfigID, AccountID, LastUsed) VALUES ('CP', 1, ?, 1), ('CP', 2, ?, 0)",
        {kCash, kBank});
    auto* screen = open<gl::DefinedBookScreen>("QvGLTRNS.ctlGLDfBk", "Cash Payment", {{"BookID", "CP"}, {"User", "ayesha"}});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->txtConfigID->text(), "1");
    keepLines("10-100-0002,0,,,Paid out,,40,0,0\r\n");
    prompts().answer(MessageAnswer::Yes);
    click(screen->lines->cmdTempRestore);
    ASSERT_EQ(screen->lines->txtTotalDr->text(), "40.00");

    // The steps share one screen and run in order, each starting from what the last one left. The
    // total of 40.00 has to survive "1", "abc" and "0", and it is "2" that empties the lines.
    const struct {
        const char* typed;
        QStringList messages;
        const char* description;
        const char* totalDr;
    } steps[] = {
        {"1", {}, "Cash in hand", "40.00"},
        {"abc", {"Account Books Configuration ID not found."}, "", "40.00"},
        {"0", {}, "", "40.00"},
        {"2", {}, "Bank", "0.00"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        // Messages pile up over the loop, so the count taken here lets mid() pick out those of the
        // current step.
        const qsizetype before = prompts().messages().size();
        screen->txtConfigID->setFocus();
        // Selecting the old text makes the typed keys replace it; otherwise "2" would be added to
        // what the box already held.
        screen->txtConfigID->selectAll();
        QTest::keyClicks(screen->txtConfigID, step.typed);
        prompts().answer(MessageAnswer::Ok);
        press(Qt::Key_Tab);
        EXPECT_EQ(prompts().messages().mid(before), step.messages);
        // Focus stays in the box exactly when the step raised a message, as with "abc"; the other
        // steps let Tab move on.
        EXPECT_EQ(QApplication::focusWidget() == screen->txtConfigID, !step.messages.isEmpty());
        EXPECT_EQ(screen->txtCnfgDesc->text(), step.description);
        EXPECT_EQ(screen->lines->txtTotalDr->text(), step.totalDr);
    }
    EXPECT_EQ(screen->txtDocNo->text(), "1");
}

// A loaded line whose party has gone: the save's row check stops it as the
// grid's would, and an edit that saves prints the voucher it saved.
TEST_P(VoucherScreensTest, TheJournalEditStopsAtARowCheckAndPrintsWhatItSaved)
{
    const QDate today = QDate::currentDate();
    // The fixture gives trade debtors party 4 alone, so a line on party 9 loads with no party
    // behind it.
    insertVoucher("JV", 3, today, "bilal", {{kCash, 0, amount(30)}, {kDebtors, 9, amount(-30)}});
    setUserValue("PrintOnSave", "1");
    auto* screen = open<gl::JournalScreen>("QvGLTRNS.ctlGLJV", "Journal Entry Editing",
                                           {{"ConfigID", 0}, {"BookID", "JV"}, {"User", "ayesha"}, {"IsEdit", true}});
    ASSERT_NE(screen, nullptr);
    screen->txtDocNo->setFocus();
    QTest::keyClicks(screen->txtDocNo, "3");
    press(Qt::Key_Tab);
    ASSERT_EQ(screen->lines->txtTotalDr->text(), "30.00");

    prompts().answer(MessageAnswer::Ok);
    click(screen->cmdSave);
    // Asserted, not expected, because the next lines index the first call.
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].text, "Sub-Ledger account code can not be blank.");
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(printer_.requests.empty());

    // With the party now present, passing through the number box with 3 still in it has the
    // voucher read again, and the same save goes through.
    insertParty(kDebtors, 9, "Quay Stores");
    screen->txtDocNo->setFocus();
    press(Qt::Key_Tab);
    ASSERT_EQ(screen->lines->txtTotalCr->text(), "30.00");
    click(screen->cmdSave);
    // The voucher keeps its number 3, but the user on it changes from bilal to ayesha, who saved
    // the edit.
    EXPECT_EQ(stored("SELECT DocNo, AuditUser FROM GLTRH"), (std::vector<std::string>{"3 ayesha"}));
    ASSERT_EQ(printer_.requests.size(), 1u);
    EXPECT_EQ(printer_.requests[0].title, "Journal Entry Editing");
    EXPECT_EQ(printer_.requests[0].parameters[2].second.toInt(), 3);
}

// TEST_P cases run through an instantiation of their suite; this one runs them on both backends.
KESTRIX_BOTH_BACKENDS(VoucherScreensTest);

}  // namespace
