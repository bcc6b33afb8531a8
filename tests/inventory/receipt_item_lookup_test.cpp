/*
 * Checks how a receipt line is filled from the item table once a code or a unit has been typed,
 * and that the receipts demo can run twice. SetUp gives item 01-01-01-0001 two tax classes, a
 * barcode and an extra code, so one item can be reached in three ways. takeItem() and takeUnit()
 * change the line they are given, so the tests set fields beforehand to see which are replaced and
 * which are kept.
 */
#include "receipt_store_fixture.h"

#include "inventory/receipts/demo_receipts.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "support/builders/item.h"

#include <gtest/gtest.h>

namespace receipts_test {

namespace {

using inventory::receipts::takeItem;
using inventory::receipts::takeUnit;

class ReceiptItemLookupTest : public ReceiptStoreTest {
protected:
    void SetUp() override
    {
        ReceiptStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Class A has a refund account and class B has NULL, which must arrive on the line as an
        // empty account.
        run("INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc) VALUES ('A', 17, '04-001-0001'), ('B', 3, NULL)");
        // The loop below uses this barcode, the ICITEML code of the next statement and the item
        // number itself; each must end as the item number on the line.
        run("UPDATE ICITEM SET Stax = 'A', Stax1 = 'B', barcode = 'SER-1' WHERE ItemID = '01-01-01-0001'");
        run("INSERT INTO ICITEML (ItemID, item) VALUES ('01-01-01-0001', '8964000111')");
    }
};

TEST_P(ReceiptItemLookupTest, AnyCodeOfAnItemFillsTheLine)
{
    for (const char* code : {"01-01-01-0001", "8964000111", "SER-1"}) {
        SCOPED_TRACE(code);
        ReceiptLine line;
        line.itemId = code;
        line.unit.clear();
        line.bags = 4;
        ASSERT_TRUE(takeItem(connection(), line));
        EXPECT_EQ(line.itemId, "01-01-01-0001");
        EXPECT_EQ(line.description, "Soap");
        EXPECT_EQ(line.unit, "Pcs");
        // The line's total is the sum of the item's two classes, 17 + 3 = 20.
        EXPECT_EQ(line.taxPercent, 20);
        EXPECT_EQ(line.taxPercents[1], 3);
        EXPECT_EQ(line.taxAccounts[0], "04-001-0001");
        EXPECT_EQ(line.taxAccounts[1], "");
        EXPECT_EQ(line.bags, 4);  // typed bags stay
    }
    // An unknown code returns false and still clears the description and the tax, so nothing of an
    // earlier item stays beside a code that was not found.
    ReceiptLine unknown;
    unknown.itemId = "nothing";
    unknown.description = "old";
    unknown.taxPercent = 5;
    EXPECT_FALSE(takeItem(connection(), unknown));
    EXPECT_EQ(unknown.description, "");
    EXPECT_EQ(unknown.taxPercent, 0);
}

TEST_P(ReceiptItemLookupTest, AUnitTheItemLacksFallsBackToItsStockUnit)
{
    // Unit and conversion are set together: a known Ctn brings 12, while Box falls back to the
    // item's own stock unit, Pcs or Ltr, at 1.
    const struct {
        const char *item, *unit, *expectedUnit, *conversion;
    } cases[] = {
        {"01-01-01-0001", "Ctn", "Ctn", "12"},
        {"01-01-01-0001", "Box", "Pcs", "1"},
        {"01-01-01-0002", "Box", "Ltr", "1"},
    };
    for (const auto& c : cases) {
        ReceiptLine line;
        line.itemId = c.item;
        line.unit = c.unit;
        takeUnit(connection(), line);
        EXPECT_EQ(line.unit, c.expectedUnit) << c.item << " " << c.unit;
        EXPECT_EQ(line.conversion, dec(c.conversion)) << c.item << " " << c.unit;
    }
}

TEST_P(ReceiptItemLookupTest, TheDemoAddsAnOpeningAReceiptAndAReturnOnce)
{
    inventory::receipts::addReceiptsDemo(connection());
    inventory::receipts::addReceiptsDemo(connection());
    // The blank account mask tells the opening from the receipt, as both are in ICRECH.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH WHERE AccountID = '__-___-____' AND Posted = 1").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH WHERE AccountID = '02-001-0001'").toInt(), 1);
    // The opening takes every item, the receipt two of them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD").toInt(), value("SELECT COUNT(*) FROM ICITEM").toInt() + 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETD WHERE Qty = 2").toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(ReceiptItemLookupTest);

}  // namespace

}  // namespace receipts_test
