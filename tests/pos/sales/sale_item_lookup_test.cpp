/*
 * Checks what looking up an item writes into a sale line: its code and description, unit, price,
 * promotion and tax rates, and the conversion of a unit. The fixture stores one item with two tax
 * classes, an extra code, a second unit and a price on one list. Tests pass through typed(), which
 * looks up a line whose figures are known beforehand, so a field that was filled can be told from
 * one that was kept.
 */
#include "sale_line_builder.h"
#include "support/backend_fixture.h"
#include "support/builders/item.h"

#include "pos/pricing/price_list.h"
#include "pos/pricing/sale_item_lookup.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

const QString kTea = QStringLiteral("01-01-01-0001");

class SaleItemLookupTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the inserts below would still run with no database ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('A', 'Sales', 17, '02-001-0001')");
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('B', 'Extra', 3, '02-001-0002')");
        testsupport::Item(kTea).description("Green Tea").stockUnit("Pack").taxClass("A").taxClass("B", 1).barcode("SN-1")
            .unit("Carton", 12).insert(connection());
        run("INSERT INTO ICITEML (ItemID, item) VALUES (?, '8964000123457')", {kTea});
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, Promo) VALUES ('P', ?, 95, 2)", {kTea});
    }
    // Before the lookup the line has rate 100, tax 9, promotion amount 4, unit PCS and no
    // description. The item's own values for these differ, so each test can see which ones were
    // replaced.
    SaleLine typed(const QString& code, const QString& list = {}, WithholdingTax withholding = {})
    {
        SaleLine line = saleLine(code, "2", "100", "1", "0", "9");
        line.description.clear();
        line.promoAmount = dec("4");
        SaleItemLookup(connection()).lookupItem(line, PriceList::load(connection(), list), withholding);
        return line;
    }
};

TEST_P(SaleItemLookupTest, EachKindOfCodeFindsTheItem)
{
    // The item's own code, its code in ICITEML, and a bar code stored as SN-1 but typed in lower
    // case: all three must end as the item's own code.
    for (const char* code : {"01-01-01-0001", "8964000123457", "sn-1"}) {
        SCOPED_TRACE(code);
        const SaleLine line = typed(code);
        EXPECT_EQ(line.itemCode, kTea);
        EXPECT_EQ(line.description, "Green Tea");
        EXPECT_EQ(line.unit, "Pack");
        EXPECT_EQ(line.conversion, dec("1"));
        EXPECT_EQ(line.rate, dec("100"));
        // The total is 17 for class A plus 3 for class B. The first rate holds this total, not
        // class A's own 17, while the second holds class B's 3 alone.
        EXPECT_EQ(line.taxPercent, dec("20"));
        EXPECT_EQ(line.taxRates[0], dec("20"));
        EXPECT_EQ(line.taxRates[1], dec("3"));
        EXPECT_EQ(line.taxAccounts[0], "02-001-0001");
        EXPECT_EQ(line.taxAccounts[1], "02-001-0002");
    }
}

TEST_P(SaleItemLookupTest, AnUnknownCodeClearsTheItemAndItsRates)
{
    SaleLine line = typed("NOPE");
    // The unknown code stays in the line as typed, and so do its rate and unit; the tax of 9 is
    // cleared to 0.
    EXPECT_EQ(line.itemCode, "NOPE");
    EXPECT_TRUE(line.description.isEmpty());
    EXPECT_EQ(line.taxPercent, dec("0"));
    EXPECT_EQ(line.taxRates[0], dec("0"));
    EXPECT_FALSE(line.taxAmounts[0].has_value());
    EXPECT_EQ(line.rate, dec("100"));
    EXPECT_EQ(line.unit, "PCS");

    // An empty code is not treated as an unknown one: the tax stays at 9.
    line = typed("");
    EXPECT_TRUE(line.description.isEmpty());
    EXPECT_EQ(line.taxPercent, dec("9"));
}

TEST_P(SaleItemLookupTest, AListedItemTakesTheListsPriceAndPromotion)
{
    struct Case {
        const char* list;
        const char* rate;
        const char* promoRate;
        const char* promoAmount;
    };
    // List P has the item at 95 with promotion rate 2, and the typed promotion amount of 4 is
    // reset. List Q has no price for it, which gives rate 0 and not the typed 100. With no list,
    // the typed rate and promotion amount stay.
    for (const Case& c : {Case{"P", "95", "2", "0"}, Case{"Q", "0", "0", "0"}, Case{"", "100", "0", "4"}}) {
        SCOPED_TRACE(c.list);
        const SaleLine line = typed(kTea, c.list);
        EXPECT_EQ(line.rate, dec(c.rate));
        EXPECT_EQ(line.promoRate, dec(c.promoRate));
        EXPECT_EQ(line.promoAmount, dec(c.promoAmount));
    }
}

TEST_P(SaleItemLookupTest, WithholdingComesOnTopOfTheSalesTax)
{
    // Ticked, the total is 17 + 3 + 1 = 21; unticked, the 1 is ignored and it is 20. The second
    // rate is 3 either way.
    for (const auto& [ticked, total] : {std::pair{true, "21"}, std::pair{false, "20"}}) {
        const SaleLine line = typed(kTea, {}, WithholdingTax{ticked, dec("1")});
        EXPECT_EQ(line.taxPercent, dec(total));
        EXPECT_EQ(line.taxRates[0], dec(total));
        EXPECT_EQ(line.taxRates[1], dec("3"));
    }
}

TEST_P(SaleItemLookupTest, AUnitItsConversionAndTheFallbackToTheItemsStockUnit)
{
    SaleItemLookup lookup(connection());
    SaleLine line = typed(kTea);
    line.unit = "Carton";
    lookup.lookupUnitConversion(line);
    // The amount follows the new conversion: 2 * 100 * 12 = 2400.
    EXPECT_EQ(line.conversion, dec("12"));
    EXPECT_EQ(line.amount, dec("2400"));

    // Another item looked up since: the fallback is still this line's own.
    SaleLine other = saleLine("X", "1", "1");
    lookup.lookupItem(other, PriceList(), {});
    line.unit = "Box";
    lookup.lookupUnitConversion(line);
    // The item has no unit Box, so the line goes back to Pack at conversion 1, and its amount to 2
    // * 100 * 1 = 200.
    EXPECT_EQ(line.unit, "Pack");
    EXPECT_EQ(line.conversion, dec("1"));
    EXPECT_EQ(line.amount, dec("200"));
}

KESTRIX_BOTH_BACKENDS(SaleItemLookupTest);

}  // namespace
