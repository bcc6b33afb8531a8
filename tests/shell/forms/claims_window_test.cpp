/*
 * Drives the claims window as a user would, with keys, clicks and lookups, and compares what it
 * shows with the Complaints row. A location is entered first, then a claim is picked from the
 * lookup for that location, edited on two tabs and saved or completed. The first test follows one
 * window through loading, saving and refused saves. The second opens three windows on the same
 * claim and completes it in one, so the others act on outdated data. Prompts are answered from a
 * queue, which must be filled before the click that raises them.
 */
#include "shell/dispatching_shell_test.h"

#include "support/lookup_pick.h"
#include "support/widget_driver.h"

#include "platform/db/query.h"
#include "shell/program_title.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

class ClaimsWindowTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Head office'), (2, 'Branch')");
        const QString claim = QStringLiteral(
            "INSERT INTO Complaints (DocID, docdate, Title, Customer, contact, BillNo, BranchID, Type, CustRemarks, "
            "MgrRemarks, Complete) VALUES (?, ?, ?, ?, '0300-1234567', '2-15', ?, 1, 'The fan hums', 'Sent on', ?)");
        // Claims 5 and 6 belong to location 2 and claim 7 to location 1. 5 is open, 6 is
        // completed, and 7 is open but has no title. The head office columns are not filled, so
        // they start as NULL in all three.
        run(claim, {5, QDate(2026, 3, 1), 0, QStringLiteral("Ayesha Khan"), 2, 0});
        run(claim, {6, QDate(2026, 3, 2), 2, QStringLiteral("Sana Iqbal"), 2, 1});
        run(claim, {7, QDate(2026, 3, 3), db::Value(), QStringLiteral("Bilal Ahmed"), 1, 0});
        logIn(QStringLiteral("ADMIN"));
    }

    // Opens one more claims window and gives null when the window list did not grow by one or the
    // window did not become active. The active state matters because typed keys go to the widget
    // with the focus.
    QWidget* openClaims()
    {
        const auto before = open().size();
        dispatcher_->openModule(QStringLiteral("PSCmpl"));
        if (open().size() != before + 1)
            return nullptr;
        // The newest window is taken to be the last in the list.
        QWidget* window = open().back();
        return uidriver::showActive(*window) ? window : nullptr;
    }

    // Picks a claim through the claims lookup (0 cancels it) and gives the
    // claims it listed.
    QStringList pickClaim(QWidget* window, int docId)
    {
        QStringList listed;
        // The choice is set up before the click, because the lookup is answered while the click is
        // still being handled. The list is a local filled on the way, so it must be complete when
        // the click returns.
        uidriver::pickOnNextLookup(docId ? QString::number(docId) : QString(), &listed);
        QTest::mouseClick(uidriver::child<QPushButton>(window, "cmdFindDoc"), Qt::LeftButton);
        // The offscreen platform does not raise the owner again by itself.
        EXPECT_TRUE(uidriver::showActive(*window));
        return listed;
    }

    // Chooses a list's entry as the keyboard does: focus, then its first letter.
    void choose(QWidget* window, const char* list, const QString& entry)
    {
        // One letter may fit several entries, so the result depends on the entry current before.
        // The check at the end catches a wrong hit.
        auto* combo = uidriver::child<QComboBox>(window, list);
        combo->setFocus();
        uidriver::type(entry.left(1));
        EXPECT_EQ(combo->currentText(), entry);
    }

    // Leaving the box is part of the entry: it is what makes the location box look up its name.
    void enter(QWidget* window, const char* box, const QString& text)
    {
        uidriver::typeAndLeave(uidriver::child<QLineEdit>(window, box), text);
    }

    QPushButton* button(QWidget* window, const char* name) { return uidriver::child<QPushButton>(window, name); }
    platform::PromptCall lastPrompt() { return environment_->lastMessage(); }
    QVariant stored(const char* column, int docId = 5)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // claim number is bound.
        return value(QStringLiteral("SELECT %1 FROM Complaints WHERE DocID = ?").arg(QLatin1String(column)), {docId});
    }
};

TEST_P(ClaimsWindowTest, AClaimIsLookedUpEditedAndSaved)
{
    QWidget* window = openClaims();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Customer Claims & Repairs");
    // Nothing looked up yet: Save and Complete do nothing.
    uidriver::click(window, "cmdSave");
    uidriver::click(window, "cmdComplete");
    EXPECT_TRUE(environment_->prompts().messages().isEmpty());
    EXPECT_TRUE(stored("HoStatus").isNull());

    // Location 9 has no row, so the name box shows the message and the focus is held in the
    // location box.
    enter(window, "txtLocID", "9");
    EXPECT_EQ(uidriver::text(window, "txtLocName"), "Location ID Not found.");
    EXPECT_EQ(QApplication::focusWidget(), uidriver::child<QLineEdit>(window, "txtLocID"));
    enter(window, "txtLocID", "2");
    EXPECT_EQ(uidriver::text(window, "txtLocName"), "Branch");

    // The lookup lists the location's claims only.
    EXPECT_EQ(pickClaim(window, 6), (QStringList{"5", "6"}));
    // Claim 6 was offered although it is completed, so completed claims can be viewed. Claim 7 was
    // not, as it belongs to location 1.
    EXPECT_EQ(uidriver::text(window, "txtDocNo"), "6");
    EXPECT_EQ(uidriver::child<QTabWidget>(window, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "Sana Iqbal");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboTitle")->currentText(), "Miss.");
    // A completed claim can be neither saved nor completed again, so both buttons are off.
    EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
    EXPECT_FALSE(button(window, "cmdComplete")->isEnabled());

    pickClaim(window, 5);
    // The buttons follow the claim on show: picking an open one after a completed one turns them
    // on again.
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
    EXPECT_TRUE(button(window, "cmdComplete")->isEnabled());
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "Ayesha Khan");
    EXPECT_EQ(uidriver::text(window, "txtContact"), "0300-1234567");
    EXPECT_EQ(uidriver::text(window, "txtBillNo"), "2-15");
    EXPECT_EQ(uidriver::text(window, "txtCustRemarks"), "The fan hums");
    EXPECT_EQ(uidriver::text(window, "txtDocDate"), "01-Mar-2026");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboTitle")->currentText(), "Mr.");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboType")->currentText(), "Claim");

    // A cancelled lookup shows the same claim again, on the branch's tab.
    uidriver::child<QTabWidget>(window, "SSTab1")->setCurrentIndex(0);
    // The tab was switched away just before, so the check on the tab index proves that the lookup
    // moved it back.
    pickClaim(window, 0);
    EXPECT_EQ(uidriver::text(window, "txtDocNo"), "5");
    EXPECT_EQ(uidriver::child<QTabWidget>(window, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "Ayesha Khan");

    // The titles seen here all begin with M, so the letter moves on from the current entry: from
    // "Mr." it reaches "Mrs.".
    choose(window, "cboTitle", "Mrs.");
    enter(window, "txtCustName", "Ayesha Khan Rana");
    choose(window, "cboType", "Alteration");
    enter(window, "txtMgrRemarks", "Sent to head office");
    // The action and the head office remarks are on the first tab, and a widget on a hidden tab
    // cannot take the focus that typing needs.
    uidriver::child<QTabWidget>(window, "SSTab1")->setCurrentIndex(0);
    choose(window, "cboAction", "Under Consideration");
    enter(window, "txtHoRemarks", "Send a technician");
    uidriver::child<widgets::DatePicker>(window, "txtAproxDate")->setDate(QDate(2026, 3, 20));
    // A successful save is silent. The count is compared with the one before the click, and any
    // messages are printed if it differs.
    const auto shown = environment_->prompts().messages().size();
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(environment_->prompts().messages().size(), shown) << environment_->prompts().messages().join("; ").toStdString();

    db::Query claim(connection(), "SELECT * FROM Complaints WHERE DocID = 5");
    claim.exec();
    ASSERT_TRUE(claim.next());
    // The lists are stored as codes: "Mrs." as 1, "Alteration" as 3 and "Under Consideration" as 3
    // in DocStatus. HoStatus was not chosen in the window but comes with the save.
    EXPECT_EQ(claim.integer("Title"), 1);
    EXPECT_EQ(claim.text("Customer"), "Ayesha Khan Rana");
    EXPECT_EQ(claim.integer("Type"), 3);
    EXPECT_EQ(claim.integer("DocStatus"), 3);
    EXPECT_EQ(claim.integer("HoStatus"), 1);
    EXPECT_EQ(claim.integer("BranchID"), 2);
    EXPECT_EQ(claim.text("MgrRemarks"), "Sent to head office");
    EXPECT_EQ(claim.text("hoRemarks"), "Send a technician");
    EXPECT_EQ(claim.date("AproxDate"), QDate(2026, 3, 20));
    EXPECT_FALSE(claim.flag("Complete"));
    // Nothing was entered for this date either, so the save sets it.
    EXPECT_FALSE(claim.isNull("AudtDate"));
    // The query object lives until the end of the test, so its result is finished here, before the
    // window uses the database again.
    claim.readToEnd();
    // Loaded again, the lists show what was saved.
    pickClaim(window, 5);
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboTitle")->currentText(), "Mrs.");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboType")->currentText(), "Alteration");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboAction")->currentText(), "Under Consideration");
    EXPECT_EQ(uidriver::child<widgets::DatePicker>(window, "txtAproxDate")->date(), QDate(2026, 3, 20));

    // Nor is it saved under no location, where no lookup would find it.
    auto* location = uidriver::child<QLineEdit>(window, "txtLocID");
    // The box is emptied by keys and left with Tab, so the window gets the same events as from a
    // user.
    location->setFocus();
    location->selectAll();
    uidriver::press(Qt::Key_Delete);
    uidriver::press(Qt::Key_Tab);
    EXPECT_EQ(location->text(), "");
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    // An empty box counts as location 0, which has no row, so the save is refused and the claim
    // stays at location 2.
    EXPECT_EQ(lastPrompt().text, "Location ID 0 not found.");
    EXPECT_EQ(stored("BranchID").toInt(), 2);

    // A claim filed without the customer's title is not saved without one.
    enter(window, "txtLocID", "1");
    // The location had to be changed to 1 first, since the lookup would not offer claim 7 under
    // another one.
    pickClaim(window, 7);
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "Bilal Ahmed");
    // Nothing stored for this claim shows nothing, not the last claim's values.
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboTitle")->currentIndex(), -1);
    // An index of -1 means no entry is chosen. That differs from index 0, which is a real entry
    // such as "Mr.".
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboAction")->currentIndex(), -1);
    // The date box shows today when no date is stored, so its value alone does not tell whether
    // the claim has one.
    EXPECT_EQ(uidriver::child<widgets::DatePicker>(window, "txtAproxDate")->date(), QDate::currentDate());
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(lastPrompt().text, "Choose the customer's title before saving.");
    EXPECT_TRUE(stored("HoStatus", 7).isNull());
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

TEST_P(ClaimsWindowTest, AClaimCompletedMeanwhileIsNeitherSavedNorCompletedAgain)
{
    // Three windows show claim 5 at once.
    std::vector<QWidget*> windows;
    // All three load the claim before it is completed, so the second and third keep an open copy.
    // Each needs its own location, as a new window starts without one.
    for (int index = 0; index < 3; ++index) {
        QWidget* window = openClaims();
        ASSERT_NE(window, nullptr);
        enter(window, "txtLocID", "2");
        pickClaim(window, 5);
        windows.push_back(window);
    }
    QWidget* first = windows[0];
    QWidget* second = windows[1];
    QWidget* third = windows[2];

    // Answering No stops after the question and leaves the row as it was.
    environment_->prompts().answer(MessageAnswer::No);
    uidriver::click(first, "cmdComplete");
    EXPECT_EQ(lastPrompt().text, "Are You Sure To Complete This Document?");
    EXPECT_EQ(lastPrompt().title, "Confirmation");
    EXPECT_EQ(stored("Complete").toInt(), 0);

    // Two prompts follow each other, so two answers are queued in that order: Yes to the question,
    // Ok to the notice.
    environment_->prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    uidriver::click(first, "cmdComplete");
    EXPECT_EQ(lastPrompt().text, "Document is Completed");
    EXPECT_EQ(lastPrompt().title, shell::programTitle());
    EXPECT_EQ(stored("Complete").toInt(), 1);
    // The window that completed the claim closes it for itself at once, without a new lookup.
    EXPECT_FALSE(button(first, "cmdSave")->isEnabled());
    EXPECT_FALSE(button(first, "cmdComplete")->isEnabled());

    // The second window's save would reopen the claim: it writes nothing.
    ASSERT_TRUE(uidriver::showActive(*second));
    uidriver::child<QTabWidget>(second, "SSTab1")->setCurrentIndex(0);
    choose(second, "cboAction", "Rejected");
    enter(second, "txtHoRemarks", "stale");
    // Only the error needs an answer, as saving asks no question first.
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(second, "cmdSave");
    EXPECT_EQ(lastPrompt().text, "The claim 5 has been completed meanwhile: nothing was saved.");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Critical);
    EXPECT_EQ(stored("Complete").toInt(), 1);
    // The remark typed in the second window did not reach the row, which had none.
    EXPECT_TRUE(stored("hoRemarks").isNull());
    // The refusal also tells this window that the claim is closed, so its buttons go off although
    // it did not complete the claim itself.
    EXPECT_FALSE(button(second, "cmdSave")->isEnabled());
    EXPECT_FALSE(button(second, "cmdComplete")->isEnabled());

    // The third window's completion changes no row, so it does not say so.
    environment_->prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    uidriver::click(third, "cmdComplete");
    // The question still comes up, because this window does not know of the completion until it
    // tries to write.
    EXPECT_EQ(lastPrompt().text, "The document was completed already or is no longer there.");
    // The messages of the whole test are kept, so the notice from the first window is among them
    // and one is allowed.
    EXPECT_FALSE(environment_->prompts().messages().count("Document is Completed") > 1);
    EXPECT_FALSE(button(third, "cmdSave")->isEnabled());
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

KESTRIX_BOTH_BACKENDS(ClaimsWindowTest);

}  // namespace
