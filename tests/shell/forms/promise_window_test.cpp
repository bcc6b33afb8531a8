/*
 * Drives the customer promise window by keyboard and clicks in its two modes: adding, opened with
 * key PSProm, and editing, opened with PSPromE. Leaving a box by Tab starts its check, which fills
 * in what depends on it or keeps the focus there, so a new promise is entered in order: location,
 * customer's location, type, customer. Saves are then checked in PSCUSP as well as on the screen.
 * Where a message is expected, its answer has to be queued before the action that shows it.
 */
#include "shell/dispatching_shell_test.h"

#include "shell/forms/promise_setup.h"
#include "support/widget_driver.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

class PromiseWindowTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        promise_test::addPromiseSetup(connection());
        logIn(QStringLiteral("ADMIN"));
    }

    void addPromise(int docId, const char* dueBalance)
    {
        // QString::arg replaces the lowest-numbered marker first, so the number has to come before
        // the balance. The row goes straight into the table, which lets a test play another user
        // saving in between.
        run(QStringLiteral("INSERT INTO PSCUSP (LocID, DocID, docdate, CustLocID, TypeID, CustID, DueBal, PromDate, Descp) "
                           "VALUES (1, %1, '2026-05-01', 2, 'HP', 11, %2, '2026-05-09', 'after harvest')")
                .arg(docId)
                .arg(QLatin1String(dueBalance)));
    }

    QWidget* openPromises(const char* key)
    {
        dispatcher_->openModule(QLatin1String(key));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frmCustP") && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // Types into a box key by key and leaves it by Tab, answering the
    // message that the check is expected to show.
    void enter(QWidget* window, const char* box, const QString& text, bool expectsMessage = false)
    {
        if (expectsMessage)
            environment_->prompts().answer(MessageAnswer::Ok);
        uidriver::typeAndLeave(uidriver::child<QLineEdit>(window, box), text);
    }

    QLineEdit* lineBox(QWidget* window, const char* name) { return uidriver::child<QLineEdit>(window, name); }
    QPushButton* button(QWidget* window, const char* name) { return uidriver::child<QPushButton>(window, name); }

    // Call this after a message has been shown: back() on an empty list is undefined.
    const platform::PromptCall& lastPrompt() { return environment_->prompts().calls().back(); }
};

TEST_P(PromiseWindowTest, AddingRunsTheChainFromLocationToCustomerAndNumbersAtSaving)
{
    // Numbers 1, 2 and 7 leave a gap, so the 8 expected further down shows that the window takes
    // the highest number plus one.
    addPromise(1, "100");
    addPromise(2, "100");
    addPromise(7, "100");
    QWidget* window = openPromises("PSProm");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(window->windowTitle(), "Customer Payment Promises...");
    EXPECT_FALSE(lineBox(window, "txtDocNo")->isEnabled());
    EXPECT_EQ(button(window, "cmdSave")->text(), "&Save");
    EXPECT_FALSE(button(window, "cmdSave")->isEnabled());

    // A location not found still resets the window; the focus stays.
    enter(window, "txtLocID", "9");
    EXPECT_EQ(uidriver::text(window, "txtLocName"), "Location ID Not found.");
    // Location 9 has no promises, so its next number is 1, and it is shown although the location
    // is refused.
    EXPECT_EQ(uidriver::text(window, "txtDocNo"), "1");
    EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtLocID"));
    enter(window, "txtLocID", "1");
    EXPECT_EQ(uidriver::text(window, "txtLocName"), "Head office");
    EXPECT_EQ(uidriver::text(window, "txtDocNo"), "8");
    EXPECT_EQ(button(window, "cmdSave")->text(), "&Add");
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
    EXPECT_TRUE(button(window, "cmdNewDoc")->isVisible());
    EXPECT_FALSE(button(window, "cmdFindDoc")->isVisible());

    // The collection types are set up for location 2 alone, so the customer's location has to be 2
    // for type HP to pass.
    enter(window, "txtCustLocID", "2");
    EXPECT_EQ(uidriver::text(window, "txtLocName1"), "Branch");
    struct Case {
        const char* type;
        const char* name;
        const char* message;
        const char* title;
        MessageIcon icon;
    };
    // The unknown type is reported in the name box without a message, so its message is null and
    // no answer is queued for it.
    const std::vector<Case> refusedTypes{
        {"ZZ", "Transaction Type not found.", nullptr, nullptr, MessageIcon::None},
        {"CS", "Cash", "Transaction type must exist in collection types setup for [2] location.",
         "Customer Payment Promises...", MessageIcon::Exclamation},
        {"NA", "No account", "Account code is not configured in collection types.", "Error", MessageIcon::Critical},
        {"EM", "Empty account", "The configured account has no sub ledgers.", "Error", MessageIcon::Critical},
    };
    for (const Case& c : refusedTypes) {
        SCOPED_TRACE(c.type);
        const auto shown = environment_->prompts().calls().size();
        enter(window, "txtTypeID", QLatin1String(c.type), c.message != nullptr);
        EXPECT_EQ(uidriver::text(window, "txtTypeName"), c.name);
        EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtTypeID"));
        ASSERT_EQ(environment_->prompts().calls().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(lastPrompt().text, c.message);
            EXPECT_EQ(lastPrompt().title, c.title);
            EXPECT_EQ(lastPrompt().icon, c.icon);
        }
    }
    enter(window, "txtTypeID", "HP");
    EXPECT_EQ(uidriver::text(window, "txtTypeName"), "Hire purchase");
    enter(window, "txtCustID", "12", true);
    EXPECT_EQ(lastPrompt().text, "Customer code not found.");
    EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtCustID"));
    enter(window, "txtCustID", "11");
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "K-11-Nadia Karim");
    // Nothing owed yet: the balance of the debtor is 0, which cannot be promised.
    EXPECT_EQ(uidriver::text(window, "txtDueBal"), "0");
    enter(window, "txtDescp", "after harvest");
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(lastPrompt().text, "Incomplete entry.");
    EXPECT_EQ(lastPrompt().title, "Save");

    // A negative balance is accepted, so the next refusal is about the promise date, which the
    // test has not set yet.
    enter(window, "txtDueBal", "-250.5");
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(lastPrompt().text, "Invalid promise date.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 3);

    uidriver::child<widgets::DatePicker>(window, "dtpPromDate")->setDate(QDate::currentDate().addDays(1));
    addPromise(8, "100");  // taken meanwhile: the number is read again at saving
    const auto shown = environment_->prompts().calls().size();
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(environment_->prompts().calls().size(), shown) << environment_->prompts().messages().join("; ").toStdString();
    // The box showed 8, but that number is taken by now, so the promise is stored as 9 and the box
    // moves on to 10.
    EXPECT_EQ(value("SELECT DueBal FROM PSCUSP WHERE LocID = 1 AND DocID = 9").toDouble(), -250.5);
    EXPECT_EQ(value("SELECT SysDate FROM PSCUSP WHERE DocID = 9").toString(), QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(uidriver::text(window, "txtDocNo"), "10");
    // The next entry for the location can follow at once: the description stays, type and balance
    // are cleared, and the focus goes to the customer's location.
    EXPECT_EQ(uidriver::text(window, "txtDescp"), "after harvest");
    EXPECT_EQ(uidriver::text(window, "txtTypeID"), "");
    EXPECT_EQ(uidriver::text(window, "txtDueBal"), "0.00");
    EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
    EXPECT_FALSE(button(window, "cmdDelete")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtCustLocID"));
}

TEST_P(PromiseWindowTest, EditingLoadsKeepsTheStoredBalanceSavesAndDeletes)
{
    addPromise(4, "1500");
    QWidget* window = openPromises("PSPromE");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    enter(window, "txtLocID", "1");
    EXPECT_TRUE(lineBox(window, "txtDocNo")->isEnabled());
    EXPECT_FALSE(button(window, "cmdNewDoc")->isVisible());
    EXPECT_EQ(button(window, "cmdSave")->text(), "&Save");

    enter(window, "txtDocNo", "5", true);
    EXPECT_EQ(lastPrompt().text, "Promise document not found.");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtDocNo"));
    enter(window, "txtDocNo", "4");
    EXPECT_EQ(uidriver::text(window, "txtCustName"), "K-11-Nadia Karim");
    // The balance is the stored 1500. The debtor's own balance is 0 for this same customer, as the
    // adding test shows, so loading must not put that in its place.
    EXPECT_EQ(uidriver::text(window, "txtDueBal"), "1500");
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
    EXPECT_TRUE(button(window, "cmdDelete")->isEnabled());

    enter(window, "txtDescp", "at month end");
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(value("SELECT Descp FROM PSCUSP WHERE LocID = 1 AND DocID = 4").toString(), "at month end");
    // One row is still there, so the save changed promise 4 in place and did not add another.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 1);
    EXPECT_FALSE(button(window, "cmdSave")->isEnabled());

    // Saving ends the edit and disables Save, so the promise is loaded again before Delete is
    // tried.
    enter(window, "txtDocNo", "4");
    environment_->prompts().answer(MessageAnswer::No);
    uidriver::click(window, "cmdDelete");
    EXPECT_EQ(lastPrompt().title, "Delete");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 1);
    // After No the promise is still loaded, so the second click needs no new entry of the number.
    environment_->prompts().answer(MessageAnswer::Yes);
    uidriver::click(window, "cmdDelete");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 0);
    EXPECT_EQ(QApplication::focusWidget(), lineBox(window, "txtDocNo"));
}

KESTRIX_BOTH_BACKENDS(PromiseWindowTest);

}  // namespace
