/*
 * Checks the arithmetic of SaleDocument::calcTotals against price lists read from the database. A
 * test loads a list, adds lines, sets the choices that switch commissions, discount and FED on,
 * and compares the totals after the call. Since calcTotals writes into the same document it reads,
 * several tests call it repeatedly to see which figures are recomputed and which carry over.
 */
#include "sale_line_builder.h"
#include "support/backend_fixture.h"

#include "pos/sales/sale_document.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

class SaleTotalsTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // C: a carton of 12 whose base amount puts 1,035.00 before discount
        // and promotion on two cartons.
        run("INSERT INTO ICPRIC (PriceList, ItemID, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
            " VALUES ('P', 'C', 1.50, 0, 0.25, 0, 2.5, 43.125)");
        run("INSERT INTO ICPRIC (PriceList, ItemID, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
            " VALUES ('P', 'F1', 0, 10, 0, 10, 0, 0)");
        run("INSERT INTO ICPRIC (PriceList, ItemID, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
            " VALUES ('P', 'F2', 0, 10, 0, 15, 0, 0)");
        // The NULL distributor commission is what a later test trips over.
        run("INSERT INTO ICPRIC (PriceList, ItemID, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
            " VALUES ('P', 'E', NULL, 1, 1, 0, 0, 0)");
    }
    // Reads the list at the time of the call, so the rows it should hold must be inserted before.
    void usePriceList(const QString& code) { sale.setPriceList(PriceList::load(connection(), code)); }
    // Two cartons of C: amount 1,000.00, promotion 10.00.
    void addCartonLine()
    {
        SaleLine line = saleLine("C", "2", "41.6667", "12");
        // Set outright, because the rounded price gives 24 × 41.6667 = 1,000.0008.
        line.amount = dec("1000");
        line.promoAmount = dec("10");
        sale.lines.push_back(line);
    }
    void addLine(const QString& item, const char* amount, const char* tax)
    {
        SaleLine line = saleLine(item, "1", amount);
        line.taxAmount = dec(tax);
        sale.lines.push_back(line);
    }
    // Lines of FED 10 and 15 and one not in list P, amount 1,000.00 and tax
    // 170.00, with the market commission of 20.00 and FED asked for.
    void addFedLines()
    {
        usePriceList("P");
        addLine("F1", "500", "85");
        addLine("F2", "300", "51");
        addLine("X", "200", "34");
        sale.choices.marketCommission = true;
        sale.choices.calculateFed = true;
    }

    SaleDocument sale;
};

TEST_P(SaleTotalsTest, CommissionsArePerStockUnit)
{
    usePriceList("P");
    addCartonLine();
    sale.choices.distributorCommission = true;
    sale.choices.tradeCommission = true;
    sale.choices.specialCommission = dec("10");
    // An empty result means the pass went through; otherwise it holds the message.
    EXPECT_FALSE(sale.calcTotals().has_value());
    // Two cartons of 12 are 24 stock units: 24 × 1.50 = 36 and 24 × 0.25 = 6. With the special
    // commission of 10 the net is 52.
    EXPECT_EQ(sale.totals.distributorCommission, dec("36"));
    EXPECT_EQ(sale.totals.tradeCommission, dec("6"));
    EXPECT_EQ(sale.totals.marketCommission, dec("0"));
    EXPECT_EQ(sale.totals.netCommission, dec("52"));
}

TEST_P(SaleTotalsTest, TheListsDiscountIsRewrittenAndTheLineTaxedOnIt)
{
    usePriceList("P");
    addCartonLine();
    sale.choices.priceListDiscount = true;
    // Switching on, off and on again shows that the discount is set afresh each time and does not
    // add up. The tax follows it: 1,035 less 10 and 25 is 1,000, taxed 170 at 17%, while without
    // the discount 1,025 is taxed 174.25.
    for (const auto& [discountOn, discount, tax] :
         {std::tuple{true, "25", "170"}, std::tuple{false, "0", "174.25"}, std::tuple{true, "25", "170"}}) {
        sale.choices.priceListDiscount = discountOn;
        sale.calcTotals();
        EXPECT_EQ(sale.lines[0].discount, dec(discount));
        EXPECT_EQ(sale.lines[0].taxAmount, dec(tax));
    }
}

TEST_P(SaleTotalsTest, TheBillAndTheInstalmentHeaderAtOnce)
{
    usePriceList("P");
    addCartonLine();
    sale.choices.distributorCommission = true;
    sale.choices.tradeCommission = true;
    sale.choices.priceListDiscount = true;
    sale.choices.specialCommission = dec("10");
    sale.installment.advance = dec("200");
    sale.installment.hireCharges = dec("150");
    sale.calcTotals();
    EXPECT_EQ(sale.totals.amount, dec("1000"));
    EXPECT_EQ(sale.totals.salesTax, dec("170"));
    EXPECT_EQ(sale.totals.discount, dec("25"));
    EXPECT_EQ(sale.totals.promotion, dec("10"));
    // 1,000 + 170 of tax, less 25 discount, 10 promotion and 52 commission, is 1,083. Less the
    // advance of 200 that leaves 883, and the hire charges of 150 bring it to 1,033.
    EXPECT_EQ(sale.totals.billAmount, dec("1083"));
    EXPECT_EQ(sale.installment.presentValue, dec("1083"));
    EXPECT_EQ(sale.installment.principal, dec("883"));
    EXPECT_EQ(sale.installment.net, dec("1033"));

    // Prices that include the tax carry it already.
    sale.taxRules.pricesIncludeTax = true;
    for (std::size_t line = 0; line < sale.lines.size(); ++line)
        sale.calcLineTax(int(line));
    sale.calcTotals();
    // The same sum without the 170 added: 1,083 - 170 = 913, and then 913 - 200 + 150 = 863.
    EXPECT_EQ(sale.totals.billAmount, dec("913"));
    EXPECT_EQ(sale.installment.net, dec("863"));
}

TEST_P(SaleTotalsTest, FedIsThePlainAverageOfTheLinesFound)
{
    addFedLines();
    sale.calcTotals();
    EXPECT_EQ(sale.totals.marketCommission, dec("20"));
    // The average of 10 and 15 is 12.5%; the line missing from the list does not count. It applies
    // to 1,000 + 170 - 20 = 1,150, which gives 143.75, and the bill is their sum.
    EXPECT_EQ(sale.totals.fed, dec("143.75"));
    EXPECT_EQ(sale.totals.billAmount, dec("1293.75"));

    // A recompute without a list applies the last list's rates.
    sale.lines = {};
    sale.setPriceList(PriceList());
    addLine("X", "200", "0");
    sale.calcTotals();
    // Both the 12.5% and the market commission of 20 carry over: 12.5% of 200 - 20 is 22.5.
    EXPECT_EQ(sale.totals.fed, dec("22.5"));

    // A new sale owes nothing to the last one.
    sale.choices.orderNo = "17";
    sale.choices.specialCommission = dec("10");
    sale.installment.advance = dec("50");
    sale.clearForNewSale();
    EXPECT_TRUE(sale.lines.empty());
    EXPECT_TRUE(sale.choices.orderNo.isEmpty());
    EXPECT_EQ(sale.choices.specialCommission, dec("0"));
    EXPECT_EQ(sale.totals.marketCommission, dec("0"));
    EXPECT_EQ(sale.totals.billAmount, dec("0"));
    // Clearing leaves the old FED amount in the totals, though the bill is already zero. The next
    // calcTotals sets it to zero.
    EXPECT_EQ(sale.totals.fed, dec("22.5"));
    EXPECT_EQ(sale.installment.net, dec("0"));
    addLine("X", "200", "0");
    sale.calcTotals();
    EXPECT_EQ(sale.totals.fed, dec("0"));
}

// Tax-inclusive prices carry the tax in the amount, so FED rests on the
// amount alone, as the bill does.
TEST_P(SaleTotalsTest, FedAddsTheTaxOnlyToPricesWithoutIt)
{
    const struct {
        bool pricesIncludeTax;
        const char* fed;
        const char* bill;
    } cases[] = {{false, "143.75", "1293.75"}, {true, "122.50", "1102.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pricesIncludeTax);
        // addFedLines appends to the one document both cases share, so the second case would
        // otherwise count six lines.
        sale.lines = {};
        addFedLines();
        sale.taxRules.pricesIncludeTax = c.pricesIncludeTax;
        sale.calcTotals();
        EXPECT_EQ(sale.totals.salesTax, dec("170"));
        // With the tax inside the prices, FED is 12.5% of 1,000 - 20 = 980, or 122.50, and the
        // bill is 1,102.50.
        EXPECT_EQ(sale.totals.fed, dec(c.fed));
        EXPECT_EQ(sale.totals.billAmount, dec(c.bill));
    }
}

TEST_P(SaleTotalsTest, WithoutALineFoundFedIsZero)
{
    usePriceList("P");
    addLine("X", "1000", "170");
    sale.choices.calculateFed = true;
    sale.calcTotals();
    // No line is on the list, so there is no rate to average and the result is zero.
    EXPECT_EQ(sale.totals.fed, dec("0"));
    EXPECT_EQ(sale.totals.billAmount, dec("1170"));
}

TEST_P(SaleTotalsTest, WithoutAPriceListCommissionsAndDiscountsStay)
{
    addLine("C", "1000", "170");
    sale.lines[0].discount = dec("40");
    sale.totals.distributorCommission = dec("5");
    sale.totals.netCommission = dec("5");
    sale.choices.distributorCommission = true;
    sale.calcTotals();
    // Item C has a row in the database, but no list was loaded, so the figures already there are
    // used: 1,000 + 170 - 40 - 5 = 1,125.
    EXPECT_EQ(sale.lines[0].discount, dec("40"));
    EXPECT_EQ(sale.totals.distributorCommission, dec("5"));
    EXPECT_EQ(sale.totals.billAmount, dec("1125"));
}

TEST_P(SaleTotalsTest, AnEmptyListValueStopsThePassButNotTheSums)
{
    usePriceList("P");
    addCartonLine();
    addLine("E", "100", "17");
    sale.choices.distributorCommission = true;
    sale.choices.priceListDiscount = true;
    sale.totals.netCommission = dec("7");
    EXPECT_EQ(sale.calcTotals(), QString("Invalid use of Null"));
    // The carton line comes first and has its discount written before the pass stops at E. The net
    // commission is not reached and stays 7, while the amounts are still summed, 1,000 + 100.
    EXPECT_EQ(sale.lines[0].discount, dec("25"));
    EXPECT_EQ(sale.totals.netCommission, dec("7"));
    EXPECT_EQ(sale.totals.amount, dec("1100"));
}

KESTRIX_BOTH_BACKENDS(SaleTotalsTest);

}  // namespace
