/*
 * Calculates the tax of single sale lines and compares the total, the amount without tax and the
 * component taxes with figures worked out beforehand. The first two suites use an empty price
 * list, so the line's own rate is the base; the last one loads a list from the database and taxes
 * its base amount. In every table the first component is the remainder after the others, which
 * keeps the parts equal to the line's tax after rounding.
 */
#include "sale_line_builder.h"
#include "support/backend_fixture.h"

#include "pos/pricing/line_tax.h"
#include "pos/pricing/price_list.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace pos;

struct TaxCase {
    const char* name;
    LineTaxRules rules;
    const char* qty;
    const char* discount;
    const char* tax;
    const char* exclTax;
    const char* component1;
    const char* component2;
};

// The additional rate and the unregistered wholesale flag default to off; the cases below set them
// together.
LineTaxRules rules(bool calculate, bool included, const char* additional = "0", bool unregisteredWholesale = false)
{
    return {calculate, included, dec(additional), unregisteredWholesale};
}

class LineTaxCases : public testing::TestWithParam<TaxCase> {};

// Rate 100, conversion 1, tax 17 of which component 2 carries 3: the first
// component takes the line's tax less the others.
TEST_P(LineTaxCases, TaxesOfOneLine)
{
    const TaxCase& c = GetParam();
    SaleLine line = saleLine("A", c.qty, "100", "1", c.discount, "17", "3");
    // A leftover amount in a component without a rate. The calculation has to reset it, even when
    // tax is switched off, or the line would keep a tax nobody owes.
    line.taxAmounts[4] = dec("9");
    calcLineTax(line, c.rules, PriceList());
    EXPECT_EQ(line.taxAmount, dec(c.tax));
    EXPECT_EQ(line.exclTaxAmount, dec(c.exclTax));
    EXPECT_EQ(line.taxAmounts[0], dec(c.component1));
    EXPECT_EQ(line.taxAmounts[1], dec(c.component2));
    EXPECT_EQ(line.taxAmounts[4], dec("0"));
    // The amount stays quantity times rate, before discount, whichever way the tax is taken.
    EXPECT_EQ(line.amount, line.qty * dec("100"));
}

// Excluded: 200 - 10 = 190, 17% is 32.30, 3% is 5.70 and the first component gets 26.60. Included:
// 200 / 1.17 = 170.94 leaves 29.06 of tax, while component 2 is taken out of 190 at its own rate,
// 190 × 3 / 103 = 5.53. The additional 3 makes the divisor 1.20: 166.67, of which 17% is 28.33.
// With tax off the amount without tax is the full 200.
INSTANTIATE_TEST_SUITE_P(
    Sale, LineTaxCases,
    testing::Values(TaxCase{"Excluded", rules(true, false), "2", "10", "32.30", "190", "26.60", "5.70"},
                    TaxCase{"Included", rules(true, true), "2", "10", "29.06", "170.94", "23.53", "5.53"},
                    TaxCase{"IncludedUnregisteredWholesale", rules(true, true, "3", true), "2", "10", "28.33",
                            "166.67", "22.80", "5.53"},
                    TaxCase{"ExcludedIgnoresTheAdditionalRate", rules(true, false, "3", true), "2", "10", "32.30",
                            "190", "26.60", "5.70"},
                    TaxCase{"Return", rules(true, false), "-2", "0", "-34", "-200", "-28", "-6"},
                    TaxCase{"TaxClearZeroesTheComponents", rules(false, false), "2", "10", "0", "200", "0", "0"}),
    [](const testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.name); });

struct PartsCase {
    const char* name;
    bool pricesIncludeTax;
    std::array<const char*, 4> line;                  // quantity, rate, discount, promotion
    std::array<const char*, SaleLine::kTaxes> rates;  // the first is the line's whole rate
    const char* tax;
    std::array<const char*, SaleLine::kTaxes> parts;
};

class LineTaxParts : public testing::TestWithParam<PartsCase> {};

// What the parts post to the tax accounts adds up to the tax the customer
// owes on the line, to the cent.
TEST_P(LineTaxParts, ThePartsAddUpToTheLinesTax)
{
    const PartsCase& c = GetParam();
    SaleLine line = saleLine("A", c.line[0], c.line[1], "1", c.line[2], c.rates[0]);
    line.promoAmount = dec(c.line[3]);
    // Overwrites all the rates, the ones saleLine set included, so a case's table alone decides
    // them.
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        line.taxRates[tax] = dec(c.rates[tax]);
    calcLineTax(line, rules(true, c.pricesIncludeTax), PriceList());
    EXPECT_EQ(line.taxAmount, dec(c.tax));
    core::Decimal sum;
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        // A component amount can be unset, and reading an empty optional is undefined, so this
        // check has to stop the test before the value is used.
        ASSERT_TRUE(line.taxAmounts[tax].has_value()) << tax;
        EXPECT_EQ(*line.taxAmounts[tax], dec(c.parts[tax])) << tax;
        sum += *line.taxAmounts[tax];
    }
    EXPECT_EQ(sum, line.taxAmount);
}

// In the case of three rates the base is 3 × 99.99 - 0.97 = 299.00 and the tax 59.80; 8.97 and
// 5.98 come off and leave 44.85. With tax included, 100 × 20 / 120 = 16.67 and 100 × 3 / 103 =
// 2.91 are taken out separately. A further rate posts nothing when the whole rate is 0.
INSTANTIATE_TEST_SUITE_P(
    Sale, LineTaxParts,
    testing::Values(
        // 33.33 × 3.3% and × 1.7% round to 1.10 and 0.57 apart; 20% is 6.67.
        PartsCase{"ExcludedCentsRoundedApart", false, {"1", "33.33", "0", "0"}, {"20", "3.3", "1.7", "0", "0"},
                  "6.67", {"5.00", "1.10", "0.57", "0", "0"}},
        PartsCase{"ExcludedThreeRates", false, {"3", "99.99", "0.97", "0"}, {"20", "3", "0", "2", "0"}, "59.80",
                  {"44.85", "8.97", "0", "5.98", "0"}},
        PartsCase{"IncludedWithPromotion", true, {"1", "117", "0", "7"}, {"17", "0", "0", "0", "0"}, "17.00",
                  {"17.00", "0", "0", "0", "0"}},
        PartsCase{"IncludedTwoRates", true, {"1", "100", "0", "0"}, {"20", "3", "0", "0", "0"}, "16.67",
                  {"13.76", "2.91", "0", "0", "0"}},
        PartsCase{"OnlyAFurtherRate", false, {"1", "100", "0", "0"}, {"0", "5", "0", "0", "0"}, "0",
                  {"0", "0", "0", "0", "0"}},
        PartsCase{"NoRates", false, {"1", "100", "0", "0"}, {"0", "0", "0", "0", "0"}, "0",
                  {"0", "0", "0", "0", "0"}},
        PartsCase{"ReturnedCents", false, {"-1", "33.33", "0", "0"}, {"20", "3.3", "1.7", "0", "0"}, "-6.67",
                  {"-5.00", "-1.10", "-0.57", "0", "0"}}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

TEST(LineTax, ATieRoundsToTheEvenNeighbour)
{
    SaleLine line = saleLine("A", "1", "1", "1", "0", "12.5");
    calcLineTax(line, rules(true, false), PriceList());
    // 12.5% of 1 is 0.125 and goes down to 0.12; 12.5% of 3 is 0.375 and goes up to 0.38. Both are
    // needed: rounding halves up would fail the first, rounding them down the second.
    EXPECT_EQ(line.taxAmount, dec("0.12"));
    line = saleLine("A", "3", "1", "1", "0", "12.5");
    calcLineTax(line, rules(true, false), PriceList());
    EXPECT_EQ(line.taxAmount, dec("0.38"));
}

class PriceListTaxTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, BaseAmt) VALUES ('P', 'A', 100, 80)");
        // A list row without a base amount, to be told apart from an item that has no row.
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, BaseAmt) VALUES ('P', 'N', 100, NULL)");
    }
    // Sells 2 at a rate of 100 with a discount of 10, and reads the list afresh for each call.
    SaleLine taxed(const QString& item, const QString& list, bool included)
    {
        SaleLine line = saleLine(item, "2", "100", "1", "10");
        calcLineTax(line, rules(true, included), PriceList::load(connection(), list));
        return line;
    }
};

TEST_P(PriceListTaxTest, TaxesRestOnTheListsBaseAmount)
{
    struct Case {
        const char* item;
        const char* list;
        bool included;
        const char* tax;
        const char* exclTax;
    };
    // Item "A" is taxed on the list's base: 2 × 80 - 10 = 150, and 17% is 25.50. A missing item
    // and a null base both count as a base of 0, which leaves the discount alone: -10 and -1.70. A
    // blank list name means no list, so the line's own rate is used again: 190 and 32.30.
    for (const Case& c : {Case{"A", "P", false, "25.50", "150"}, Case{"a", "P", false, "25.50", "150"},
                          Case{"B", "P", false, "-1.70", "-10"}, Case{"B", "P", true, "0", "0"},
                          Case{"N", "P", false, "-1.70", "-10"}, Case{"A", "  ", false, "32.30", "190"},
                          Case{"A", "", false, "32.30", "190"}}) {
        SCOPED_TRACE(std::string(c.item) + " on '" + c.list + "'");
        const SaleLine line = taxed(c.item, c.list, c.included);
        EXPECT_EQ(line.taxAmount, dec(c.tax));
        EXPECT_EQ(line.exclTaxAmount, dec(c.exclTax));
    }
}

KESTRIX_BOTH_BACKENDS(PriceListTaxTest);

}  // namespace
