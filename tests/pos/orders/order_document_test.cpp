/*
 * Checks the arithmetic of an order without a screen or a database: the tax of a line, the amounts
 * that follow an edited cell, the terms taken from a price list, and the bill. The tests fill the
 * settings, switches, boxes and lines of an OrderDocument, call it and compare decimals.
 * computeLineAmounts and commitCell work on the line handed to them, while computeTotals goes over
 * the lines stored in the order. Note that computeTotals returns true when it fails and false when
 * it succeeds.
 */
#include "pos/orders/order_document.h"
#include "pos/pricing/line_columns.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

namespace {

using pos::OrderDocument;
using pos::SaleLine;

// Qty. 2, Rate 100, Conversion 1, Discount 10, Tax Percentage 17 in tax 1.
SaleLine taxedLine()
{
    SaleLine line;
    line.itemCode = "A";
    line.description = "Fan";
    line.unit = "PCS";
    line.conversion = dec("1");
    line.qty = dec("2");
    line.rate = dec("100");
    line.amount = dec("200");
    line.discount = dec("10");
    line.taxPercent = dec("17");
    line.taxRates[0] = dec("17");
    return line;
}

struct LineTaxCase {
    const char* name;
    bool included;
    int nature;
    const char* registration;
    const char* tax;
    const char* exclTax;
    const char* tax1;
};

class OrderLineAmounts : public testing::TestWithParam<LineTaxCase> {};

TEST_P(OrderLineAmounts, TaxAndAmountWithoutIt)
{
    const LineTaxCase& c = GetParam();
    OrderDocument order;
    order.settings.pricesIncludeTax = c.included;
    order.settings.additionalRate = dec("3");
    order.header.typeNature = c.nature;
    order.header.registrationNo = c.registration;
    SaleLine line = taxedLine();
    order.computeLineAmounts(line);
    EXPECT_EQ(line.taxAmount, dec(c.tax));
    EXPECT_EQ(line.exclTaxAmount, dec(c.exclTax));
    EXPECT_EQ(line.taxAmounts[0], dec(c.tax1));
    // The first tax rate is the one that is set, so the other amounts must come out as 0.
    for (int tax = 1; tax < SaleLine::kTaxes; ++tax)
        EXPECT_EQ(line.taxAmounts[tax], dec("0"));
}

// Excluded: 200 − 10 = 190, and 17 percent of that is 32.3. With the tax included the base is 200
// / 1.17 = 170.94 and the tax 29.06. For an unregistered wholesale customer the additional 3
// percent joins the divisor: 200 / 1.20 = 166.67, of which 17 percent is 28.33. The first tax
// amount of the included cases starts from the discounted 190 instead: 190 × 17 / 117 = 27.61.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderLineAmounts,
    testing::Values(LineTaxCase{"Excluded", false, 0, "", "32.3", "190", "32.3"},
                    LineTaxCase{"IncludedRetail", true, 0, "", "29.06", "170.94", "27.61"},
                    LineTaxCase{"IncludedWholesaleUnregistered", true, 1, "", "28.33", "166.67", "27.61"},
                    LineTaxCase{"IncludedWholesaleRegistered", true, 1, "R-1", "29.06", "170.94", "27.61"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HalfEvenCase {
    const char* rate;
    const char* tax;
};

class OrderTaxRounding : public testing::TestWithParam<HalfEvenCase> {};

// A tax of 1 × Rate at 1 percent lands on a half cent: it goes to the even cent.
TEST_P(OrderTaxRounding, HalfGoesToTheEvenCent)
{
    OrderDocument order;
    SaleLine line = taxedLine();
    line.qty = dec("1");
    line.discount = dec("0");
    line.rate = dec(GetParam().rate);
    line.taxPercent = dec("1");
    line.taxRates[0] = dec("1");
    order.computeLineAmounts(line);
    EXPECT_EQ(line.taxAmount, dec(GetParam().tax));
}

// 12.5 at 1 percent is 0.125 and goes down to 0.12; 37.5 gives 0.375 and goes up to 0.38. Rounding
// halves up would make the first one 0.13, so the pair tells the two rules apart.
INSTANTIATE_TEST_SUITE_P(Cases, OrderTaxRounding,
                         testing::Values(HalfEvenCase{"12.5", "0.12"}, HalfEvenCase{"37.5", "0.38"}));

TEST(OrderLineAmountsSwitch, WithoutSalesTaxTheLineKeepsItsWholeAmount)
{
    OrderDocument order;
    order.switches.calculateSalesTax = false;
    SaleLine line = taxedLine();
    order.computeLineAmounts(line);
    EXPECT_EQ(line.taxAmount, dec("0"));
    // The whole 200 and not 190: the discount of 10 is not taken off here when no tax is computed.
    EXPECT_EQ(line.exclTaxAmount, dec("200"));
}

TEST(OrderLineEntry, CommittedCellsKeepTheAmountsInStep)
{
    OrderDocument order;
    SaleLine line = taxedLine();
    line.conversion = dec("12");
    line.qty = dec("1.2");
    line.promoRate = dec("1");
    // The quantity is multiplied by the conversion: 1.2 × 12 × 100 = 1440, and the promotion is
    // 1.2 × 12 × 1 = 14.4.
    EXPECT_TRUE(order.commitCell(line, pos::ColQty));
    EXPECT_EQ(line.amount, dec("1440"));
    EXPECT_EQ(line.promoAmount, dec("14.4"));
    line.amount = dec("720");
    // An amount typed by hand works back to the rate: 720 / (1.2 × 12) = 50.
    EXPECT_TRUE(order.commitCell(line, pos::ColAmount));
    EXPECT_EQ(line.rate, dec("50"));
    line.qty = dec("0");
    line.amount = dec("5");
    order.commitCell(line, pos::ColAmount);
    EXPECT_EQ(line.rate, dec("50"));  // no rate back from a quantity of 0
    EXPECT_FALSE(order.commitCell(line, pos::ColSerialNo));
}

// A list row of Disc 5, CommDistrb 2 and FED 10 for item A.
class OrderPriceListTerms : public testing::Test {
protected:
    OrderDocument order;

    void SetUp() override
    {
        order.setPriceList(pos::PriceList::fromRows("PL1", {{"A", row()}}));
        SaleLine line = taxedLine();
        line.qty = dec("10");
        line.conversion = dec("12");
        // The rate is for one piece, 100 / 12, so 10 units of 12 pieces come to the 1000 set as
        // the amount.
        line.rate = dec("100") / dec("12");
        line.amount = dec("1000");
        line.discount = dec("0");
        line.taxPercent = dec("0");
        line.taxRates[0] = dec("0");
        order.lines = {line};
        order.switches.distributor = true;
        order.switches.listDiscount = true;
        order.switches.calculateFed = true;
    }
    static pos::PriceRow row()
    {
        pos::PriceRow row;
        row.price = dec("100");
        row.discount = dec("5");
        row.distributorCommission = dec("2");
        // The market and trade rates differ from the distributor's 2, so taking the wrong one
        // would change the expected 240.00.
        row.marketCommission = dec("7");
        row.tradeCommission = dec("9");
        row.fed = dec("10");
        return row;
    }
};

TEST_F(OrderPriceListTerms, DiscountCommissionAndFedComeFromTheList)
{
    order.boxes.special = "100";
    order.boxes.bonus = "50";
    EXPECT_FALSE(order.computeTotals());
    // 5 percent of 1000 is 50. The commission is 2 on each of 10 × 12 pieces, so 240, and with the
    // special 100 and the bonus 50 the net commission is 390. The FED of 71 is 10 percent of 710,
    // not of the full 1000. The market box shows 0 although the list has a rate of 7, as the
    // distributor switch is on.
    EXPECT_EQ(order.lines[0].discount, dec("50"));
    EXPECT_EQ(order.boxes.distributor, "240.00");
    EXPECT_EQ(order.boxes.market, "0.00");
    EXPECT_EQ(order.boxes.fed, "71.00");
    EXPECT_EQ(order.boxes.netCommission, "390.00");
    // 1000 + 71 − 390 − 50, the prices excluding a tax of 0.
    EXPECT_EQ(order.totals.billAmount, dec("631"));
    EXPECT_EQ(order.totals.discount, dec("50"));
}

TEST_F(OrderPriceListTerms, AClearedDiscountSwitchTakesTypedDiscountsAway)
{
    order.switches.listDiscount = false;
    order.lines[0].discount = dec("30");
    EXPECT_FALSE(order.computeTotals());
    // The typed 30 is overwritten with 0: with a price list set, the switch decides about the
    // discount.
    EXPECT_EQ(order.lines[0].discount, dec("0"));
    EXPECT_EQ(order.totals.discount, dec("0"));
}

TEST_F(OrderPriceListTerms, AMissingCommissionStopsTheTermsAndIsReported)
{
    pos::PriceRow lacking = row();
    // A commission that is absent is not the same as 0: the totals fail, and the box keeps the
    // 5.00 it held before.
    lacking.distributorCommission.reset();
    order.setPriceList(pos::PriceList::fromRows("PL1", {{"A", lacking}}));
    order.boxes.distributor = "5.00";
    EXPECT_TRUE(order.computeTotals());
    EXPECT_EQ(order.boxes.distributor, "5.00");
}

TEST_F(OrderPriceListTerms, ASpecialBoxThatHoldsNoNumberFailsTheTotals)
{
    order.boxes.special = "ten";
    EXPECT_TRUE(order.computeTotals());
}

struct BillCase {
    const char* name;
    bool included;
    const char* bill;
};

class OrderBill : public testing::TestWithParam<BillCase> {};

// Amount 200, tax 32.3 (excluded) or 29.06 (included), discount 10,
// promotion 5, FED 20, net commission 15 typed while no list is named.
TEST_P(OrderBill, BillFromTheSumsAndTheBoxes)
{
    OrderDocument order;
    order.settings.pricesIncludeTax = GetParam().included;
    SaleLine line = taxedLine();
    line.promoAmount = dec("5");
    order.computeLineAmounts(line);
    order.lines = {line};
    order.boxes.fed = "20.00";
    order.boxes.netCommission = "15";
    EXPECT_FALSE(order.computeTotals());
    EXPECT_EQ(order.totals.billAmount, dec(GetParam().bill));
    EXPECT_EQ(order.boxes.fed, "20.00");  // no list: the boxes stand
}

// Excluded: 200 + 32.3 − 10 − 5 + 20 − 15 is 222.30, and the bill is 0.85 lower, which is 17
// percent of the promotion of 5. Included: the tax is already inside the 200, so 200 − 10 − 5 + 20
// − 15 = 190.
INSTANTIATE_TEST_SUITE_P(Cases, OrderBill,
                         testing::Values(BillCase{"Excluded", false, "221.45"}, BillCase{"Included", true, "190"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderTotals, AFedBoxThatHoldsNoNumberLeavesTheBillAndFails)
{
    OrderDocument order;
    // The 7 is a marker: finding it afterwards shows that a failed run did not overwrite the bill.
    order.totals.billAmount = dec("7");
    order.boxes.fed = "x";
    EXPECT_TRUE(order.computeTotals());
    EXPECT_EQ(order.totals.billAmount, dec("7"));
}

}  // namespace
