/*
 * Drives the adjustment screen through its widgets, on both database backends: text is typed and
 * boxes are left, buttons are clicked, and the tests then compare the widgets, the stored rows and
 * the prompts shown. The screen opens either for new entries or for editing, and the mode decides
 * which buttons are visible and enabled. Answers to prompts have to be queued before the action
 * that raises them. The fixture owns the host window of the screen and takes it down before the
 * settings and the database.
 */
#include "adjustment_fixture.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "pos/adjustments/adjustment_screen.h"
#include "support/builders/inventory_options.h"
#include "support/hosted_screen.h"
#include "support/temporary_settings.h"
#include "support/widget_driver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

using platform::MessageAnswer;
using uidriver::typeAndLeave;

class AdjustmentScreenTest : public AdjustmentTest {
protected:
    void SetUp() override
    {
        AdjustmentTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder_.isValid());
        settings_.emplace(folder_.path());
        testsupport::InventoryOptions().allowLocId(1).insert(connection());
    }
    // This also runs after a skipped SetUp, when there is no host and no settings; deleting a null
    // pointer and resetting an empty optional do nothing. The host goes first, so a prompt raised
    // while the screen closes is still seen by the check below, and the screen never outlives its
    // settings or connection.
    void TearDown() override
    {
        delete host_;
        EXPECT_EQ(prompts().unexpected(), QStringList());
        settings_.reset();
        AdjustmentTest::TearDown();
    }

    // The result is null if the hosted widget is of another class. ASSERT macros need a function
    // returning void, so this one only records the failure and the callers assert on the pointer
    // before they use it.
    pos::AdjustmentScreen* open(bool editing, const QString& user = "ayesha")
    {
        auto* screen = qobject_cast<pos::AdjustmentScreen*>(testsupport::openHostedScreen(
            host_, "QvPSADJ.ctlPSAdj", editing ? "POS Adjustments Editing" : "POS Adjustments", connection(),
            {{"User", user}, {"AllowEdit", editing}}));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

    // Becomes null by itself when the host is deleted, which lets a test close the screen early
    // without TearDown deleting it twice.
    QPointer<widgets::HostWindow> host_;

private:
    // Declared before the settings that live in it, so it is destroyed after them.
    QTemporaryDir folder_;
    std::optional<testsupport::TemporarySettings> settings_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

TEST_P(AdjustmentScreenTest, OnlyAdminTypesThePrincipalAndRentByHand)
{
    // The name is compared with its case: "admin" is an ordinary user, whose parts stay read-only
    // and whose typing leaves the initial 0.00 in place.
    for (const char* user : {"ADMIN", "admin"}) {
        SCOPED_TRACE(user);
        pos::AdjustmentScreen* screen = open(false, user);
        ASSERT_NE(screen, nullptr);
        QLineEdit* principal = screen->sides[0].txtPrAmt;
        principal->setFocus();
        principal->selectAll();
        QTest::keyClicks(principal, "12");
        EXPECT_EQ(principal->text(), QString(user) == "ADMIN" ? "12" : "0.00");
        EXPECT_EQ(screen->sides[1].txtRtAmt->isReadOnly(), QString(user) != "ADMIN");
        // Closes the screen so that the next user starts with a fresh one in the same pointer.
        delete host_;
    }
}

TEST_P(AdjustmentScreenTest, AnAddInNewEntryModeStoresTheSplitAndUpdatesTheInstalments)
{
    pos::AdjustmentScreen* screen = open(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen->txtDocNo->isEnabled());
    EXPECT_FALSE(screen->cmdFindDoc->isVisible());
    EXPECT_FALSE(screen->FrameToCust->isVisible());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    typeAndLeave(screen->txtLocID, "1");
    EXPECT_EQ(screen->txtLocName->text(), "Main");
    EXPECT_EQ(screen->txtDocNo->text(), "1");
    // Leaving the box turns the type into capitals before it is looked up.
    typeAndLeave(screen->sides[0].txtTypeID, "hp");
    EXPECT_EQ(screen->sides[0].txtTypeID->text(), "HP");
    EXPECT_EQ(screen->sides[0].txtTypeName->text(), "Hire Purchase");
    typeAndLeave(screen->sides[0].txtCustID, "3");
    EXPECT_EQ(screen->sides[0].txtCustName->text(), "1207-North Traders");
    EXPECT_EQ(screen->sides[0].txtAmount->text(), "11,000.00");
    // The split is filled in on leaving the amount: with shares of 9/11 and 2/11, 550 gives 450
    // and 100.
    typeAndLeave(screen->txtAmt1, "550");
    EXPECT_EQ(screen->sides[0].txtPrAmt->text(), "450.00");
    EXPECT_EQ(screen->sides[0].txtRtAmt->text(), "100.00");

    // Leaving the location box with the same location keeps the entry.
    typeAndLeave(screen->txtLocID, "1");
    EXPECT_EQ(screen->sides[0].txtCustID->text(), "3");
    EXPECT_EQ(screen->txtAmt1->text(), "550");

    uidriver::click(screen->cmdSave);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE LocID = 1 AND DocNo = 1 AND TransType = 0 AND CustID1 = 3"
                    " AND TrTypeID2 IS NULL"),
              1);
    // Read as text and compared as decimals, so the number of decimals a backend returns does not
    // matter.
    EXPECT_EQ(money(value("SELECT PrAmt1 FROM PSADJ").toString().toUtf8()), money("450"));
    EXPECT_EQ(money(value("SELECT RtAmt1 FROM PSADJ").toString().toUtf8()), money("100"));
    EXPECT_EQ(value("SELECT AuditUser FROM PSADJ").toString(), "ayesha");
    EXPECT_EQ(received(1, 1), money("550"));
    // After a save the screen is ready for the next entry: the number moves on to 2, the customer
    // is cleared and saving is disabled again.
    EXPECT_EQ(screen->txtDocNo->text(), "2");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_EQ(screen->sides[0].txtCustID->text(), "");
    EXPECT_EQ(prompts().messages(), QStringList());
}

TEST_P(AdjustmentScreenTest, ATransferShowsItsFrameAndIsRefusedBeyondTheReceivingBalance)
{
    pos::AdjustmentScreen* screen = open(false);
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtLocID, "1");
    uidriver::click(screen->optTransType[2]);
    EXPECT_TRUE(screen->FrameToCust->isVisible());
    typeAndLeave(screen->sides[0].txtTypeID, "HP");
    typeAndLeave(screen->sides[0].txtCustID, "3");
    // Above the 6,000.00 that customer 4 turns out to have. The amount is typed before side 2 is
    // known, so its parts can only appear once that customer is entered.
    typeAndLeave(screen->txtAmt1, "6500");
    typeAndLeave(screen->txtLocID1, "2");
    EXPECT_EQ(screen->txtLocName1->text(), "Branch");
    typeAndLeave(screen->sides[1].txtTypeID, "HP");
    typeAndLeave(screen->sides[1].txtCustID, "4");
    EXPECT_EQ(screen->sides[1].txtAmount->text(), "6,000.00");
    // Side 2 is split by the plan of its own customer, here 5/6 principal: 6500 * 5 / 6 = 5416.67,
    // and 1083.33 remains.
    EXPECT_EQ(screen->sides[1].txtPrAmt->text(), "5,416.67");
    EXPECT_EQ(screen->sides[1].txtRtAmt->text(), "1,083.33");
    // The click on Save does not return until the message is answered, so the answer must be
    // waiting already.
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"You are transferring more than balance amount."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAmt1);
}

TEST_P(AdjustmentScreenTest, EditingLoadsWhatIsStoredAndDeletesItWithItsInstalments)
{
    // Split by hand: the stored parts are not the plan's.
    ASSERT_EQ(store().save(writeOff("550", "500", "50"), "ADMIN"), 1);
    ASSERT_EQ(received(1, 1), money("550"));
    pos::AdjustmentScreen* screen = open(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    EXPECT_FALSE(screen->cmdNewDoc->isVisible());
    // Typed as "01" on purpose: the location is taken as a number, and the document of location 1
    // is found.
    typeAndLeave(screen->txtLocID, "01");
    typeAndLeave(screen->txtDocNo, "1");
    EXPECT_EQ(screen->sides[0].txtCustName->text(), "1207-North Traders");
    EXPECT_EQ(screen->txtAmt1->text(), "550");
    EXPECT_EQ(screen->sides[0].txtPrAmt->text(), "500");
    EXPECT_EQ(screen->sides[0].txtRtAmt->text(), "50");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_TRUE(screen->cmdSave->isEnabled());

    // With No the row stays and the document remains loaded, so the second click asks again about
    // the same one.
    prompts().answer(MessageAnswer::No);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 1);
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen->cmdDelete);
    EXPECT_EQ(prompts().messages(), QStringList({"Are you sure you want to delete this adjustment?",
                                                 "Are you sure you want to delete this adjustment?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
    // Deleting takes the 550 back out of the instalment it had been counted in.
    EXPECT_EQ(received(1, 1), 0);
    EXPECT_EQ(screen->sides[0].txtCustID->text(), "");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

TEST_P(AdjustmentScreenTest, ANumberNotStoredIsNotFound)
{
    pos::AdjustmentScreen* screen = open(true);
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtLocID, "1");
    prompts().answer(MessageAnswer::Ok);
    typeAndLeave(screen->txtDocNo, "9");
    EXPECT_EQ(prompts().messages(), QStringList{"Adjustment document not found."});
    EXPECT_EQ(prompts().calls().back().title, "POS Adjustments Editing");
    // The focus goes back to the number, where another one can be typed.
    EXPECT_EQ(QApplication::focusWidget(), screen->txtDocNo);
}

KESTRIX_BOTH_BACKENDS(AdjustmentScreenTest);

}  // namespace
