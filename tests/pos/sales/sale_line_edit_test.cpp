/*
 * Checks the arithmetic that keeps a sale line consistent after one of its cells changes.
 * applyNumericCellRule gets the line and the changed column, recomputes the figures that depend on
 * it, and returns whether that column has a rule. Quantity times conversion gives the stock units
 * that tie each rate to its amount, in either direction. No database is involved.
 */
#include "sale_line_builder.h"

#include "pos/sales/sale_grid_columns.h"
#include "pos/pricing/sale_line_edit.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

TEST(SaleLineEdit, EachNumericCellRecomputesItsLine)
{
    struct Case {
        int col;
        const char* qty;
        const char* conversion;
        const char* amount;
        const char* promoAmount;
        const char* rate;
        const char* promoRate;
        const char* newAmount;
        const char* newPromoAmount;
        const char* newRate;
        const char* newPromoRate;
    };
    // Rate 150 and promotion 1 per stock unit, unless the cell gives them back.
    for (const Case& c : {
             // Here 2 * 12 = 24 stock units give an amount of 24 * 150 = 3600 and a promotion of
             // 24. Typing the amount works backwards: 1800 / 24 = 75. With quantity or conversion
             // 0 there is nothing to divide by, so the rate stays at 150. A promotion amount of 10
             // over 4 units gives a rate of 2.5.
             Case{ColQty, "2", "12", "0", "0", "150", "1", "3600", "24", "150", "1"},
             Case{ColDiscount, "2", "12", "5", "5", "150", "1", "3600", "24", "150", "1"},
             Case{ColAmount, "2", "12", "1800", "0", "150", "1", "1800", "0", "75", "1"},
             Case{ColAmount, "0", "12", "1800", "0", "150", "1", "1800", "0", "150", "1"},
             Case{ColAmount, "2", "0", "1800", "0", "150", "1", "1800", "0", "150", "1"},
             Case{ColPromoRate, "3", "1", "7", "0", "150", "2", "7", "6", "150", "2"},
             Case{ColPromoAmount, "4", "1", "7", "10", "150", "1", "7", "10", "150", "2.5"},
         }) {
        SaleLine line = saleLine("A", c.qty, c.rate, c.conversion);
        // The builder has already worked out an amount, so it is replaced; otherwise a quantity
        // rule that did nothing would still pass.
        line.amount = dec(c.amount);
        line.promoAmount = dec(c.promoAmount);
        line.promoRate = dec(c.promoRate);
        EXPECT_TRUE(applyNumericCellRule(line, c.col));
        EXPECT_EQ(line.amount, dec(c.newAmount)) << c.col << " " << c.qty << " " << c.conversion;
        EXPECT_EQ(line.promoAmount, dec(c.newPromoAmount)) << c.col;
        EXPECT_EQ(line.rate, dec(c.newRate)) << c.col << " " << c.qty << " " << c.conversion;
        EXPECT_EQ(line.promoRate, dec(c.newPromoRate)) << c.col;
    }
}

TEST(SaleLineEdit, OtherCellsHaveNoRule)
{
    for (int col : {ColItemCode, ColUnit, ColSerialNo, ColEngineNo, ColHireAmount, ColTaxPercent}) {
        SaleLine line = saleLine("A", "2", "150");
        // Two at 150 would make 300, so an amount still at 1 shows that nothing was recomputed.
        line.amount = dec("1");
        EXPECT_FALSE(applyNumericCellRule(line, col)) << col;
        EXPECT_EQ(line.amount, dec("1")) << col;
    }
}

TEST(SaleLineEdit, AnAmountBeyondTheRangeIsNotWritten)
{
    SaleLine line;
    // The product would be 81 followed by 22 zeros; the old amount of 5 must stay rather than a
    // wrong figure.
    line.qty = dec("900000000000");
    line.rate = dec("900000000000");
    line.conversion = dec("1");
    line.amount = dec("5");
    amountFromRate(line);
    EXPECT_EQ(line.amount, dec("5"));
}

}  // namespace
