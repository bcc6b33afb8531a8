/*
 * Exercises the cost centre store and its screen against a real database, with the rows of three
 * accounts-side records laid down before each test. Store tests call save, find and remove
 * directly, while screen tests type into the boxes, leave them and click, then read the result
 * back through a fresh store on the same connection. Both routes must agree on which account and
 * sub account pairs are valid. Answers to message boxes are queued before the action that raises
 * them.
 */
#include "inventory_screen_test.h"

#include "core/error.h"
#include "inventory/accounts/cost_centre_screen.h"
#include "inventory/accounts/cost_centre_store.h"

#include <QPushButton>

namespace {

using inventory::CostCentre;
using inventory::CostCentreScreen;
using inventory::CostCentreStore;
using platform::MessageAnswer;

class CostCentreTest : public InventoryScreenTest {
protected:
    // One account without sub ledgers and one with them, the latter holding sub account 7, are
    // enough to reach both branches of the account check.
    void SetUp() override
    {
        InventoryScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("05-001-0001", "Factory overheads");
        insertAccount("02-001-0001", "Contractors", true, 1);
        insertSubAccount("02-001-0001", 7, "Ali Builders");
    }
};

TEST_P(CostCentreTest, SaveChecksTheCentreAndItsAccountsAgain)
{
    CostCentreStore store(connection());
    const struct {
        CostCentre centre;
        const char* message;
    } cases[] = {
        {{"", "05-001-0001", 0}, "Please enter cost center description."},
        {{"Plant", "", 0}, "Please enter cost center account code."},
        {{"Plant", "09-999-9999", 0}, "Account Code not found in chart of account."},
        {{"Plant", "02-001-0001", 0}, "Please enter sub account code."},
        {{"Plant", "02-001-0001", 8}, "Sub Ledger Code Code not found."},
        {{"Plant", "02-001-0001", 7}, ""},
        {{"Plant", "05-001-0001", 3}, ""},
    };
    // The message and the save are checked as a pair: a centre with a message must also make save
    // throw, and one without must be stored. The checks run in order, description, account code,
    // account, then sub account.
    for (const auto& c : cases) {
        EXPECT_EQ(store.saveMessage(c.centre), c.message) << c.message;
        if (QString(c.message).isEmpty())
            EXPECT_NO_THROW(store.save("CC1", c.centre));
        else
            EXPECT_THROW(store.save("CC1", c.centre), core::Error) << c.message;
    }
    // Two of the cases are stored, both under CC1, so the second replaces the first instead of
    // adding a row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCCNT").toInt(), 1);
    // The last case gave sub account 3 with an account that keeps no sub ledgers; it is accepted
    // but stored as 0.
    EXPECT_EQ(store.find("CC1")->subAccount, 0);
}

TEST_P(CostCentreTest, ACentreWhoseSubLedgerIsGoneIsNotSavedAgainAsItStands)
{
    CostCentreStore(connection()).save("CC1", {"Site", "02-001-0001", 7});
    // Removes the sub ledger behind the stored centre, leaving a row that was valid when saved and
    // is not any more.
    run("DELETE FROM GLAMFSL");
    auto* screen = open<CostCentreScreen>("QvICACC.ctlCostCenters", "COST CENTERS");
    ASSERT_NE(screen, nullptr);
    // Two answers are needed: the lookup raises the message once and the save raises it again.
    prompts().answer(MessageAnswer::Ok).answer(MessageAnswer::Ok);
    typeAndLeave(screen->txtCCID, "CC1");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    screen->save();
    EXPECT_EQ(prompts().messages(), (QStringList{"Sub Ledger Code Code not found.", "Sub Ledger Code Code not found."}));
    EXPECT_EQ(prompts().calls()[1].icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(screen->cmdSave->isEnabled());
}

TEST_P(CostCentreTest, ACentreThatConsumptionsNameIsNotDeleted)
{
    CostCentreStore store(connection());
    store.save("CC1", {"Site", "05-001-0001", 0});
    store.save("CC2", {"Plant", "05-001-0001", 0});
    // A consumption naming CC1 blocks its removal, while CC2 shows that an unused centre still
    // goes.
    run("INSERT INTO ICCNSH (DocNo, CCID, LocID) VALUES (1, 'CC1', 1)");
    EXPECT_THROW(store.remove("CC1"), core::Error);
    store.remove("CC2");
    EXPECT_TRUE(store.find("CC1"));
    EXPECT_FALSE(store.find("CC2"));
}

TEST_P(CostCentreTest, AnAccountWithoutSubLedgersClosesTheSubLedgerBox)
{
    auto* screen = open<CostCentreScreen>("QvICACC.ctlCostCenters", "COST CENTERS");
    ASSERT_NE(screen, nullptr);
    prompts().answer(MessageAnswer::Ok);
    // The code is unknown and no account has been entered yet, so leaving the box brings up the
    // account message and the screen turns to adding.
    typeAndLeave(screen->txtCCID, "CC9");
    EXPECT_EQ(prompts().messages(), QStringList{"Account Code not found in chart of account."});
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
    screen->txtCCName->setText("Workshop");
    typeAndLeave(screen->txtAccountID, "05-001-0001");
    EXPECT_EQ(screen->txtAccName->text(), "Factory overheads");
    EXPECT_EQ(screen->txtSubAccID->text(), "0");
    EXPECT_FALSE(screen->txtSubAccID->isEnabled());
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(CostCentreStore(connection()).find("CC9")->name, "Workshop");
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(CostCentreTest, ACentreWhoseAccountKeepsSubLedgersOpensTheSubLedgerBox)
{
    CostCentreStore(connection()).save("CC1", {"Site", "02-001-0001", 7});
    auto* screen = open<CostCentreScreen>("QvICACC.ctlCostCenters", "COST CENTERS");
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtCCID, "CC1");
    EXPECT_EQ(screen->txtAccName->text(), "Contractors");
    EXPECT_EQ(screen->txtSubAccName->text(), "Ali Builders");
    EXPECT_TRUE(screen->txtSubAccID->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSubAccID);
    // The text after the leading digits is dropped, so "7x" is still stored as sub account 7.
    typeAndLeave(screen->txtSubAccID, "7x");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(CostCentreStore(connection()).find("CC1")->subAccount, 7);
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->cmdDelete->isEnabled());
}

KESTRIX_BOTH_BACKENDS(CostCentreTest);

}  // namespace
