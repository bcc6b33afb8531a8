/*
 * Covers the storing of incentive schemes and the screen that looks them up, saves, calculates and
 * deletes them. Rows for the counted documents are inserted directly, because the subject here is
 * how schemes and their lists are kept and shown, not how sales are counted. Screen tests start by
 * typing a scheme number and leaving its box, which loads the scheme and enables the buttons.
 */
#include "inventory_screen_test.h"

#include "core/error.h"
#include "inventory/incentives/incentive_screen.h"
#include "inventory/incentives/incentive_store.h"
#include "widgets/code_edit.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"

#include <QPushButton>

namespace {

using core::Decimal;
using inventory::IncentiveScheme;
using inventory::IncentiveScreen;
using inventory::IncentiveStore;
using platform::MessageAnswer;

class IncentiveTest : public InventoryScreenTest {
protected:
    // A valid scheme that tests copy and alter, so each test shows just the value it depends on.
    static IncentiveScheme scheme()
    {
        return {"Buy 10 get 1", QDate(2026, 1, 1), QDate(2026, 3, 31), "01-01-01-0001", Decimal(10), "01-01-01-0002",
                Decimal(1)};
    }
};

TEST_P(IncentiveTest, SchemesAreKeptByNumber)
{
    IncentiveStore store(connection());
    store.save(12, scheme());
    IncentiveScheme changed = scheme();
    changed.sourceQuantity = Decimal::fromUnits(15000);
    // Saving under a number in use replaces the scheme, so one row remains and holds the new
    // quantity.
    store.save(12, changed);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICINCNTQ").toInt(), 1);
    const auto loaded = store.find(12);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->sourceQuantity, Decimal::fromUnits(15000));
    EXPECT_EQ(loaded->to, QDate(2026, 3, 31));
    // Numbers start above zero; 0 stands for no scheme and is refused by the store.
    EXPECT_THROW(store.save(0, scheme()), core::Error);
}

TEST_P(IncentiveTest, DeleteRemovesTheSchemeAndItsListsOnly)
{
    IncentiveStore store(connection());
    store.save(1, scheme());
    store.save(2, scheme());
    // One listed document per scheme, so a delete that ignored the scheme number would also empty
    // the list of scheme 2.
    run("INSERT INTO ICINCNTQE (IncentiveID, LocID, DocNo) VALUES (1, 1, 5), (2, 1, 6)");
    store.remove(1);
    EXPECT_FALSE(store.find(1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICINCNTQE WHERE IncentiveID = 1").toInt(), 0);
    EXPECT_TRUE(store.find(2));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICINCNTQE WHERE IncentiveID = 2").toInt(), 1);
}

TEST_P(IncentiveTest, ALookupShowsTheSchemeAndItsDocuments)
{
    IncentiveStore(connection()).save(12, scheme());
    // Both rows are counted documents and fill grdE. Nothing is put in the created list, so grdI
    // stays empty.
    run("INSERT INTO ICINCNTQE (IncentiveID, LocID, DocNo) VALUES (12, 1, 5), (12, 2, 3)");
    auto* screen = open<IncentiveScreen>("QvICINCN.ctlICIncentives", "INCENTIVES");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtTQty->text(), "0.00");
    // Only the leading digits are used, so "12abc" loads scheme 12.
    typeAndLeave(screen->txtIncentiveID, "12abc");
    EXPECT_EQ(screen->txtDescp->text(), "Buy 10 get 1");
    EXPECT_EQ(screen->dtpFrom->date(), QDate(2026, 1, 1));
    EXPECT_EQ(screen->txtTQty->text(), "10");
    EXPECT_EQ(screen->grdE->model()->rowCount(), 2);
    EXPECT_EQ(screen->grdI->model()->rowCount(), 0);
    EXPECT_TRUE(screen->cmdDelete->isEnabled());
    EXPECT_TRUE(screen->cmdCalculate->isEnabled());
    // The quantity is checked as text before anything is stored, and the Save button stays enabled
    // so the entry can be corrected.
    screen->txtSQty->setText("abc");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"The source quantity is not a number."});
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    // Deleting asks first; the queued Yes lets it go ahead, after which the focus is back in the
    // number box for the next scheme.
    prompts().answer(MessageAnswer::Yes);
    uidriver::click(screen->cmdDelete);
    EXPECT_FALSE(IncentiveStore(connection()).find(12));
    EXPECT_EQ(QApplication::focusWidget(), screen->txtIncentiveID);
}

TEST_P(IncentiveTest, CalculateWorksOnTheStoredSchemeAndReportsARefusalOnce)
{
    IncentiveScheme unearnable = scheme();
    // A default Decimal is zero, which the store saves without complaint but calculate refuses.
    unearnable.targetQuantity = Decimal();
    IncentiveStore(connection()).save(12, unearnable);
    // A document listed earlier, used to see whether a refused run leaves the list alone.
    run("INSERT INTO ICINCNTQE (IncentiveID, LocID, DocNo) VALUES (12, 1, 5)");
    auto* screen = open<IncentiveScreen>("QvICINCN.ctlICIncentives", "INCENTIVES");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->cmdCalculate->isEnabled());
    typeAndLeave(screen->txtIncentiveID, "12");
    prompts().answer(MessageAnswer::Ok);
    uidriver::click(screen->cmdCalculate);
    EXPECT_EQ(prompts().messages(), QStringList{"The quantities of incentive scheme 12 must be above 0."});
    EXPECT_EQ(screen->grdE->model()->rowCount(), 1);
    // Corrects the scheme in the database only, while the screen still has the one it loaded. The
    // next click succeeds only because calculate reads the stored scheme.
    IncentiveStore(connection()).save(12, scheme());
    uidriver::click(screen->cmdCalculate);
    // The successful run replaces the old list, and with no sales to count the grid ends up empty.
    EXPECT_EQ(screen->grdE->model()->rowCount(), 0);
    EXPECT_EQ(prompts().messages().size(), 1);
}

TEST_P(IncentiveTest, NoNumberIsNoScheme)
{
    // A row under number 0 is planted so that text wrongly read as 0 would find a scheme to load,
    // overwrite or delete.
    run("INSERT INTO ICINCNTQ (IncentiveID, TQty, SQty) VALUES (0, 1, 1)");
    run("INSERT INTO ICINCNTQE (IncentiveID, LocID, DocNo) VALUES (0, 1, 5)");
    auto* screen = open<IncentiveScreen>("QvICINCN.ctlICIncentives", "INCENTIVES");
    ASSERT_NE(screen, nullptr);
    for (const char* text : {"abc", ""}) {
        typeAndLeave(screen->txtIncentiveID, text);
        EXPECT_FALSE(screen->cmdSave->isEnabled());
        EXPECT_FALSE(screen->cmdCalculate->isEnabled());
        // Called directly because the buttons are disabled; the methods themselves must do nothing
        // without a number, and without raising a message.
        screen->save();
        screen->calculate();
        screen->remove();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICINCNTQ").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICINCNTQE").toInt(), 1);
    EXPECT_TRUE(prompts().calls().isEmpty());
}

KESTRIX_BOTH_BACKENDS(IncentiveTest);

}  // namespace
