/*
 * Tests the arithmetic of one receipt line in memory: amount from rate, rate from amount, tax
 * amounts from percents, and taking over an item's taxes. The methods read and write fields of the
 * same line, so each test sets the inputs, calls one method and reads the results. Results are
 * compared exactly as decimals, which makes the rounding to four places part of what is tested.
 */
#include "inventory/receipts/receipt_line.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using inventory::receipts::ItemTaxes;
using inventory::receipts::ReceiptLine;


TEST(ReceiptLine, AmountIsQuantityTimesConversionTimesRate)
{
    // The last case shows the rounding: 1.5 x 2.5 x 3.3333 is 12.499875, kept as 12.4999. A
    // negative quantity gives a negative amount and is not refused here.
    const struct {
        const char *quantity, *conversion, *rate, *amount;
    } cases[] = {
        {"2", "12", "10.5", "252"}, {"3", "1", "0.3333", "0.9999"}, {"-1", "1", "5", "-5"}, {"0", "1", "5", "0"},
        {"1.5", "2.5", "3.3333", "12.4999"},
    };
    for (const auto& c : cases) {
        ReceiptLine line;
        line.quantity = dec(c.quantity);
        line.conversion = dec(c.conversion);
        line.rate = dec(c.rate);
        line.amountFromRate();
        EXPECT_EQ(line.amount, dec(c.amount)) << c.quantity << " x " << c.conversion << " x " << c.rate;
    }
}

TEST(ReceiptLine, RateIsAmountOverQuantityAndConversion)
{
    // The quotient is rounded, not cut off: 20 / 3 becomes 6.6667. A zero quantity or conversion
    // would mean dividing by zero, so the rate is left alone.
    const struct {
        const char *amount, *quantity, *conversion, *rate;
    } cases[] = {
        {"252", "2", "12", "10.5"}, {"10", "3", "1", "3.3333"}, {"20", "3", "1", "6.6667"},
        {"100", "0", "1", "7"},  // no quantity: the rate stays
        {"100", "2", "0", "7"},
    };
    for (const auto& c : cases) {
        ReceiptLine line;
        // A rate that no division in the table yields, so a result of 7 shows that the method did
        // not touch it.
        line.rate = 7;
        line.amount = dec(c.amount);
        line.quantity = dec(c.quantity);
        line.conversion = dec(c.conversion);
        line.rateFromAmount();
        EXPECT_EQ(line.rate, dec(c.rate)) << c.amount << " / " << c.quantity << " / " << c.conversion;
    }
}

TEST(ReceiptLine, TaxesAreTheAmountsPercentsUnlessUntaxed)
{
    ReceiptLine line;
    // 18% of 333.33 is 59.9994, and the parts agree with it: 16% is 53.3328 and 2% is 6.6666,
    // which add up to the same total.
    line.amount = dec("333.33");
    line.taxPercent = 18;
    line.taxPercents = {dec("16"), dec("2"), Decimal(), Decimal(), Decimal()};
    line.computeTaxes(true);
    EXPECT_EQ(line.taxAmount, dec("59.9994"));
    EXPECT_EQ(line.taxAmounts[0], dec("53.3328"));
    EXPECT_EQ(line.taxAmounts[1], dec("6.6666"));
    EXPECT_EQ(line.taxAmounts[2], Decimal());

    // Called on the same line, so the amounts just computed have to be reset to zero. The percents
    // remain for a later computeTaxes(true).
    line.computeTaxes(false);
    EXPECT_EQ(line.taxAmount, Decimal());
    EXPECT_EQ(line.taxAmounts[0], Decimal());
    EXPECT_EQ(line.taxPercents[0], dec("16"));  // percents stay
}

TEST(ReceiptLine, ItemTaxesReplaceThePercentsAndAccounts)
{
    ReceiptLine line;
    // Old taxes of another item, there to be overwritten.
    line.taxPercent = 9;
    line.taxPercents = {dec("9"), Decimal(), Decimal(), Decimal(), Decimal()};
    line.taxAccounts = {"01-001-0001", "", "", "", ""};

    // The total becomes 17 + 3 = 20. Two accounts are given for five places, and the rest must be
    // empty.
    line.takeItemTaxes(ItemTaxes{{dec("17"), dec("3"), Decimal(), Decimal(), Decimal()}, {"02-002-0002", "02-002-0003"}});
    EXPECT_EQ(line.taxPercent, dec("20"));
    EXPECT_EQ(line.taxPercents[1], dec("3"));
    EXPECT_EQ(line.taxAccounts[0], "02-002-0002");
    EXPECT_EQ(line.taxAccounts[2], "");

    // A missing percent leaves that percent and the total as they were.
    line.takeItemTaxes(ItemTaxes{{dec("5"), std::nullopt, Decimal(), Decimal(), Decimal()}, {}});
    // The total stays at 20 and does not become 5 + 3 = 8. The accounts are replaced even so, here
    // by empty ones.
    EXPECT_EQ(line.taxPercent, dec("20"));
    EXPECT_EQ(line.taxPercents[0], dec("5"));
    EXPECT_EQ(line.taxPercents[1], dec("3"));
    EXPECT_EQ(line.taxAccounts[0], "");

    // An item without tax set-up: nothing to refund, no tax.
    line.takeItemTaxes(std::nullopt);
    EXPECT_EQ(line.taxPercent, Decimal());
    EXPECT_EQ(line.taxPercents[0], Decimal());
    EXPECT_EQ(line.taxAccounts[0], "");
}

}  // namespace
