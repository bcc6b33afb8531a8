/*
 * Tests the accounts kept per location and item segment, through both the store and the screen.
 * The screen works on segment level 1, 2 or 3, chosen by a host property that sets its caption,
 * input mask and lookup table. Typing a location and then a segment loads the stored accounts or
 * leaves the screen ready to add them. The store tests settle which values are kept and how keys
 * are matched.
 */
#include "inventory_screen_test.h"

#include "core/error.h"
#include "inventory/accounts/inventory_accounts_screen.h"
#include "inventory/accounts/inventory_accounts_store.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using inventory::InventoryAccounts;
using inventory::InventoryAccountsScreen;
using inventory::InventoryAccountsStore;
using platform::MessageAnswer;

class InventoryAccountsTest : public InventoryScreenTest {
protected:
    void SetUp() override
    {
        InventoryScreenTest::SetUp();
        // Stops before the inserts when the base set-up was skipped or failed, since returning
        // from it does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertWizardLocation(1, "Head Office");
        insertWizardLocation(2, "Shop");
        // Each deeper code repeats its parent, 01 then 01-02 then 01-02-03, so the three links can
        // be tested along one branch. Drinks gives a second top-level segment that starts without
        // accounts.
        run("INSERT INTO ICSEG1 (Seg1ID, Seg1Name) VALUES ('01', 'Foods'), ('02', 'Drinks')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg2Name, Seg1ID) VALUES ('01-02', 'Biscuits', '01')");
        run("INSERT INTO ICSEG3 (Seg3ID, Seg3Name, Seg1ID, Seg2ID) VALUES ('01-02-03', 'Sweet', '01', '01-02')");
        insertAccount("01-001-0001", "Stock");
        insertAccount("04-001-0001", "Sales", true, 2);
    }

    // The screen as the shell's window sites it: connection, then the link.
    InventoryAccountsScreen* openWith(int link)
    {
        auto* screen = open<InventoryAccountsScreen>("QvICACC.ctlICACCTS", "Account Setup Codes");
        // The property has to be set before linkOnSegment is called, which is what makes the
        // screen take on the level. A screen that failed to open is handed back as null for the
        // caller to assert on.
        if (screen)
            screen->setHostProperty("LinkOnSegment", link);
        if (screen)
            screen->linkOnSegment();
        return screen;
    }

    // Not on selling price, with the last two values blank. Sales is the only account that differs
    // from the stock account, which makes it easy to recognise on the screen and after a save.
    static InventoryAccounts stockAccounts()
    {
        return {"01-001-0001", "01-001-0001", "", "04-001-0001", "", "01-001-0001", false, "", ""};
    }
};

TEST_P(InventoryAccountsTest, EachSegmentLinkHasItsCaptionMaskAndTable)
{
    const struct {
        int link;
        const char* caption;
        const char* empty;
        const char* typed;
        const char* name;
    } cases[] = {{0, "Segment 1:", "__", "01", "Foods"},
                 {1, "Segment 2:", "__-__", "0102", "Biscuits"},
                 {2, "Segment 3:", "__-__-__", "010203", "Sweet"}};
    // The digits are typed without separators and the mask supplies them, so "0102" becomes 01-02
    // and finds Biscuits.
    for (const auto& c : cases) {
        InventoryAccountsScreen* screen = openWith(c.link);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->lblSeg->text(), c.caption);
        EXPECT_EQ(screen->txtSegID->displayText(), c.empty);
        typeAndLeave(screen->txtLocID, "1");
        EXPECT_EQ(screen->txtLocName->text(), "Head Office");
        typeAndLeave(screen->txtSegID, c.typed);
        EXPECT_EQ(screen->txtSegVal->text(), c.name) << c.link;
        EXPECT_EQ(screen->cmdSave->text(), "&Add");
        EXPECT_TRUE(screen->cmdSave->isEnabled());
        // Closes this screen with its host, so the next link starts from a newly opened one.
        delete host_;
    }
}

TEST_P(InventoryAccountsTest, CodesNotFoundKeepTheFocusInTheirBoxes)
{
    InventoryAccountsScreen* screen = openWith(0);
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtLocID, "1");
    // An unknown segment is reported in the name box, in red and without a message box, and the
    // focus returns to the code.
    typeAndLeave(screen->txtSegID, "09");
    EXPECT_EQ(screen->txtSegVal->text(), "Segment Value Not Found.");
    EXPECT_EQ(screen->txtSegVal->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(QApplication::focusWidget(), screen->txtSegID);
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    // A valid segment lets the focus move on, so that the account box can be tested in turn.
    typeAndLeave(screen->txtSegID, "01");
    typeAndLeave(screen->txtAccRec, "99-999-9999");
    EXPECT_EQ(screen->txtAccRecName->text(), "Not Found.");
    EXPECT_EQ(QApplication::focusWidget(), screen->txtAccRec);
    typeAndLeave(screen->txtAccRec, "01-001-0001");
    EXPECT_EQ(screen->txtAccRecName->text(), "Stock");
    // The colour has to return to black, or a found name would still look like an error.
    EXPECT_EQ(screen->txtAccRecName->palette().color(QPalette::Text), QColor(Qt::black));
    // An unknown location does raise a message box, unlike segments and accounts, so an answer
    // must be waiting.
    prompts().answer(MessageAnswer::Ok);
    typeAndLeave(screen->txtLocID, "5");
    EXPECT_EQ(prompts().messages(), QStringList{"Location not found."});
    EXPECT_EQ(QApplication::focusWidget(), screen->txtLocID);
}

TEST_P(InventoryAccountsTest, TheAccountsShownAreCarriedToANewSegment)
{
    InventoryAccountsStore(connection()).save("1", "01", stockAccounts());
    InventoryAccountsScreen* screen = openWith(0);
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtLocID, "1");
    typeAndLeave(screen->txtSegID, "01");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
    EXPECT_EQ(screen->txtSaleAccountName->text(), "Sales");
    // Nothing is stored for segment 02, so the button changes to adding while the account boxes
    // keep what segment 01 loaded.
    typeAndLeave(screen->txtSegID, "02");
    EXPECT_EQ(screen->cmdSave->text(), "&Add");
    EXPECT_EQ(screen->txtAccRec->text(), "01-001-0001");
    // Saves the carried accounts under the new segment without any of them being typed again.
    uidriver::click(screen->cmdSave);
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    const auto carried = InventoryAccountsStore(connection()).find("1", "02");
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->sales, "04-001-0001");
}

TEST_P(InventoryAccountsTest, AnotherLocationAfterALoadLoadsAgain)
{
    InventoryAccounts shop = stockAccounts();
    // The receipts account is the one difference between the two locations, so txtAccRec tells
    // which of them was loaded.
    shop.receipts = "04-001-0001";
    InventoryAccountsStore(connection()).save("1", "01", stockAccounts());
    InventoryAccountsStore(connection()).save("2", "01", shop);
    InventoryAccountsScreen* screen = openWith(0);
    ASSERT_NE(screen, nullptr);
    typeAndLeave(screen->txtLocID, "1");
    typeAndLeave(screen->txtSegID, "01");
    // Only the location changes; the segment already entered is used again for the new lookup.
    typeAndLeave(screen->txtLocID, "2");
    EXPECT_EQ(screen->txtAccRec->text(), "04-001-0001");
    EXPECT_EQ(screen->cmdSave->text(), "&Save");
}

TEST_P(InventoryAccountsTest, TheSellingPriceAccountsAreKeptOnlyOnSellingPrice)
{
    // The setup number 6 is expected in the dbid of the saved row further down.
    insertSetup(6);
    InventoryAccountsStore store(connection());
    InventoryAccounts accounts = stockAccounts();
    accounts.unrealizedProfit = "01-001-0001";
    accounts.priceList = "RETAIL";
    // The segment is saved with a trailing blank. It is stored as given, yet a search for "01"
    // finds it.
    store.save("1", "01 ", accounts);
    // With onSellingPrice false the unrealized profit account is blanked on saving, although one
    // was supplied.
    EXPECT_EQ(store.find("1", "01")->unrealizedProfit, "");
    EXPECT_EQ(value("SELECT SegID FROM ICACCS").toString(), "01 ");
    accounts.onSellingPrice = true;
    // The key now comes without the blank but still meets the same row, so it is updated and the
    // count stays at one.
    store.save("1", "01", accounts);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICACCS").toInt(), 1);
    EXPECT_EQ(store.find("1", "01")->priceList, "RETAIL");
    EXPECT_EQ(value("SELECT dbid FROM ICACCS").toInt(), 6);
    // The store wants a location that is a number throughout; trailing letters are an error for
    // save, and find refuses text as well.
    EXPECT_THROW(store.save("1x", "01", accounts), core::Error);
    EXPECT_THROW(store.find("abc", "01"), core::Error);
}

// Supplies the parameters of the TEST_P cases, none of which would run without an instantiation.
KESTRIX_BOTH_BACKENDS(InventoryAccountsTest);

}  // namespace
