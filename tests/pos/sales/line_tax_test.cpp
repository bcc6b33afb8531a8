#include "sale_line_builder.h"
#include "support/backend_fixture.h"

#include "pos/sales/line_tax.h"
#include "pos/sales/price_list.h"

#include <gtest/gtest.h>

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

LineTaxRules rules(bool calculate, bool included, const char* additional = "0", bool unregisteredWholesale = false)
{
    return {calculate, included, dec(additional), unregisteredWholesale};
}

class LineTaxCases : public testing::TestWithParam<TaxCase> {};

// Rate 100, conversion 1, tax 17 of which component 2 carries 3.
TEST_P(LineTaxCases, TaxesOfOneLine)
{
    const TaxCase& c = GetParam();
    SaleLine line = saleLine("A", c.qty, "100", "1", c.discount, "17", "3");
    line.taxAmounts[4] = dec("9");
    calcLineTax(line, c.rules, PriceList());
    EXPECT_EQ(line.taxAmount, dec(c.tax));
    EXPECT_EQ(line.exclTaxAmount, dec(c.exclTax));
    EXPECT_EQ(line.taxAmounts[0], dec(c.component1));
    EXPECT_EQ(line.taxAmounts[1], dec(c.component2));
    EXPECT_EQ(line.taxAmounts[4], dec("0"));
    EXPECT_EQ(line.amount, line.qty * dec("100"));
}

INSTANTIATE_TEST_SUITE_P(
    Sale, LineTaxCases,
    testing::Values(TaxCase{"Excluded", rules(true, false), "2", "10", "32.30", "190", "32.30", "5.70"},
                    TaxCase{"Included", rules(true, true), "2", "10", "29.06", "170.94", "27.61", "5.53"},
                    TaxCase{"IncludedUnregisteredWholesale", rules(true, true, "3", true), "2", "10", "28.33",
                            "166.67", "27.61", "5.53"},
                    TaxCase{"ExcludedIgnoresTheAdditionalRate", rules(true, false, "3", true), "2", "10", "32.30",
                            "190", "32.30", "5.70"},
                    TaxCase{"Return", rules(true, false), "-2", "0", "-34", "-200", "-34", "-6"},
                    TaxCase{"TaxClearZeroesTheComponents", rules(false, false), "2", "10", "0", "200", "0", "0"}),
    [](const testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.name); });

TEST(LineTax, ATieRoundsToTheEvenNeighbour)
{
    SaleLine line = saleLine("A", "1", "1", "1", "0", "12.5");
    calcLineTax(line, rules(true, false), PriceList());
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
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, BaseAmt) VALUES ('P', 'N', 100, NULL)");
    }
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
