/*
 * Checks how ReceiptDocument adds up its lines into quantity, amount, tax, withholding and bill.
 * The lines are built with a given amount and taxed by computeTaxes, then totals() is called with
 * a withholding rate of 20 percent. Withholding is a share of the tax, not of the amount, and the
 * freight is reported beside the bill without being part of it.
 */
#include "inventory/receipts/receipt_document.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using inventory::receipts::ReceiptDocument;
using inventory::receipts::ReceiptLine;
using inventory::receipts::ReceiptTotals;


// Sets the amount directly instead of deriving it from a rate. With taxed false the percent is
// still filled in, but computeTaxes leaves the tax at 0.
ReceiptLine line(const char* quantity, const char* amount, const char* percent, bool taxed)
{
    ReceiptLine l;
    l.quantity = dec(quantity);
    l.amount = dec(amount);
    l.taxPercent = dec(percent);
    l.taxPercents[0] = dec(percent);
    l.computeTaxes(taxed);
    return l;
}

// Tax is 102 + 68 = 170, and 20 percent of it, 34, is withheld, so the bill is 1000 + 170 - 34 =
// 1136.
TEST(ReceiptTotals, BillIsAmountAndTaxLessWithholdingFreightApart)
{
    ReceiptDocument document;
    document.lines = {line("6", "600", "17", true), line("4", "400", "17", true)};
    document.header.freight = 50;
    document.calcWithholding = true;
    const ReceiptTotals totals = document.totals(20);
    EXPECT_EQ(totals.quantity, 10);
    EXPECT_EQ(totals.amount, 1000);
    EXPECT_EQ(totals.tax, 170);
    EXPECT_EQ(totals.freight, 50);
    EXPECT_EQ(totals.withholding, 34);
    EXPECT_EQ(totals.bill, dec("1136"));
}

TEST(ReceiptTotals, TaxesFollowTheRegistrationAndWithholdingRoundsHalfToEven)
{
    const struct {
        const char* amount;
        bool registered;
        bool withholding;
        const char *tax, *withheld, *bill;
    } cases[] = {
        {"312.5", true, true, "62.5", "12", "363"},     // 12.5 withheld gives 12
        {"337.5", true, true, "67.5", "14", "391"},     // 13.5 gives 14
        {"337.5", false, true, "0", "0", "337.5"},      // an unregistered vendor pays no tax
        {"337.5", true, false, "67.5", "0", "405"},
        {"0.004", true, true, "0.0008", "0", "0"},      // stored at 2 decimals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ReceiptDocument document;
        document.lines = {line("1", c.amount, "20", c.registered)};
        document.calcWithholding = c.withholding;
        const ReceiptTotals totals = document.totals(20);
        // Totals are held at 2 decimals, so the expected 0.0008 has to be rounded to 0 before it
        // is compared.
        EXPECT_EQ(totals.tax, dec(c.tax).round(2));
        EXPECT_EQ(totals.withholding, dec(c.withheld));
        EXPECT_EQ(totals.bill, dec(c.bill));
    }
}

TEST(ReceiptTotals, AnEmptyDocumentShowsItsFreightOnly)
{
    ReceiptDocument document;
    document.header.freight = dec("12.345");
    document.calcWithholding = true;
    const ReceiptTotals totals = document.totals(20);
    EXPECT_EQ(totals.quantity, 0);
    // Freight rounds its half upwards here, unlike withholding: half to even would give 12.34.
    EXPECT_EQ(totals.freight, dec("12.35"));
    EXPECT_EQ(totals.bill, 0);
}

}  // namespace
