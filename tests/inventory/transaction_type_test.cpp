/*
 * Checks transaction types at two levels: the store directly, and the screen that loads a type
 * when its code is left and saves it on a click. The main concern is the nature, a number that
 * must survive a save even when the screen has no entry for it. A last test runs the demo data
 * twice.
 */
#include "inventory_screen_test.h"

#include "core/error.h"
#include "inventory/accounts/demo_accounts.h"
#include "inventory/accounts/transaction_type_screen.h"
#include "inventory/accounts/transaction_type_store.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using inventory::TransactionTypeScreen;
using inventory::TransactionTypeStore;

class TransactionTypeTest : public InventoryScreenTest {};

TEST_P(TransactionTypeTest, TypesAreKeptByCodeWithTheirNature)
{
    insertSetup(4);
    TransactionTypeStore store(connection());
    store.save("RT", {"Retail sale", 0});
    // Codes match without regard to case, so this updates the RT row instead of adding a second
    // one.
    store.save("rt", {"Retail", 1});
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRTYP").toInt(), 1);
    EXPECT_EQ(store.find("RT")->nature, 1);
    EXPECT_EQ(value("SELECT dbid FROM ICTRTYP").toInt(), 4);
    // Five characters are refused; CASH, with four, is accepted further down.
    EXPECT_THROW(store.save("ABCDE", {"", 0}), core::Error);
}

TEST_P(TransactionTypeTest, ASalesCommissionTypeSelectsNoEntryAndKeepsItsNature)
{
    run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('SC', 'Commission', 2)");
    auto* screen = open<TransactionTypeScreen>("QvICACC.ctlICTRType", "TRANSACTION TYPES");
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtTypeID, "SC");
    // Nature 2 has no entry in the box. Saving with nothing selected must keep the 2 and not write
    // the index -1.
    EXPECT_EQ(screen->cboNature->currentIndex(), -1);
    screen->txtDescp->setText("Sales commission");
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(TransactionTypeStore(connection()).find("SC")->nature, 2);
    EXPECT_EQ(TransactionTypeStore(connection()).find("SC")->description, "Sales commission");
    typeAndLeave(screen->txtTypeID, "SC");
    screen->cboNature->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to make the change count as one.
    emit screen->cboNature->activated(1);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(TransactionTypeStore(connection()).find("SC")->nature, 1);
}

TEST_P(TransactionTypeTest, ANewCodeKeepsWhatTheScreenShows)
{
    auto* screen = open<TransactionTypeScreen>("QvICACC.ctlICTRType", "TRANSACTION TYPES");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cboNature->currentText(), "Retail");
    typeAndLeave(screen->txtTypeID, "WS");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    screen->txtDescp->setText("Wholesale");
    screen->cboNature->setCurrentIndex(1);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(TransactionTypeStore(connection()).find("WS")->nature, 1);
    EXPECT_FALSE(screen->cmdSave->isEnabled());
}

TEST_P(TransactionTypeTest, TheDemoAddsItsTypesOnce)
{
    TransactionTypeStore(connection()).save("CASH", {"Counter", 1});
    inventory::addAccountsDemo(connection());
    // The second run must neither add rows nor touch CASH, which was stored before the first.
    inventory::addAccountsDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRTYP").toInt(), 3);
    EXPECT_EQ(TransactionTypeStore(connection()).find("CASH")->description, "Counter");
}

KESTRIX_BOTH_BACKENDS(TransactionTypeTest);

}  // namespace
