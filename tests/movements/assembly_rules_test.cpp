/*
 * Checks the rules for assemblies on plain values, with no database or screen. Small builders make
 * produced lines, component lines and whole documents, and two tables of cases feed the cost
 * sharing and the checks made on a whole document. Stock is supplied by a function the test passes
 * in, so each case controls the balance it is judged against. The separate tests at the end cover
 * the check of a single row, the order of the blank checks and the totals.
 */
#include "inventory/assembly/assembly_checks.h"
#include "inventory/assembly/assembly_document.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

#include <map>

namespace movements_test {
namespace {

using inventory::assembly::AssemblyDocument;
using inventory::assembly::AssemblyLine;
using inventory::assembly::AssemblyLineType;
using inventory::assembly::PricedLine;
using inventory::assembly::StockRules;

// The item is the same on every produced line, as only quantity, conversion and the waste mark
// vary between the cost cases.
AssemblyLine produced(const char* qty, bool waste = false, const char* conversion = "1")
{
    AssemblyLine line;
    line.itemId = "02-01-01-0001";
    line.description = "Lamp";
    line.unit = "Pcs";
    line.qty = dec(qty);
    line.conversion = dec(conversion);
    line.waste = waste;
    return line;
}

// amounts and rates belong to lines row by row. The test compares only the number of amounts with
// the result, so rates must be kept to the same length by hand.
struct ShareCase {
    const char* name;
    std::vector<AssemblyLine> lines;
    const char* total;
    std::vector<const char*> amounts;
    std::vector<const char*> rates;
};

class CostShareTest : public testing::TestWithParam<ShareCase> {};

TEST_P(CostShareTest, SharesAddUpToTheComponentsTotal)
{
    const ShareCase& c = GetParam();
    const std::vector<PricedLine> shares = inventory::assembly::shareCost(c.lines, dec(c.total));
    ASSERT_EQ(shares.size(), c.amounts.size());
    core::Decimal handedOut;
    for (std::size_t row = 0; row < shares.size(); ++row) {
        EXPECT_EQ(shares[row].amount, dec(c.amounts[row])) << "row " << row;
        EXPECT_EQ(shares[row].rate, dec(c.rates[row])) << "row " << row;
        EXPECT_EQ(shares[row].type, c.lines[row].waste ? AssemblyLineType::Waste : AssemblyLineType::Produced);
        handedOut += shares[row].amount;
    }
    // The sum is compared exactly and in decimals: rounding may move a fraction from one row to
    // another but may not lose it.
    EXPECT_EQ(handedOut, dec(c.total));
}

// In WorkedExample 76 is spread over 3 + 1 = 4 good pieces, 19 each, and the waste gets nothing.
// Shares are rounded to four decimals: 100 over three equal lines gives 33.3333 twice, and the
// last takes what is left, 33.3334. If the last lines have no quantity, the remainder goes to the
// last one that has. The rate is the amount divided by the quantity, as in 38 / 0.502 = 75.6972.
INSTANTIATE_TEST_SUITE_P(
    Cases, CostShareTest,
    testing::Values(
        ShareCase{"WorkedExample", {produced("3"), produced("1"), produced("2", true)}, "76", {"57", "19", "0"},
                  {"19", "19", "0"}},
        ShareCase{"OneProducedLineTakesTheWhole", {produced("4")}, "76", {"76"}, {"19"}},
        ShareCase{"ConversionPlaysNoPart", {produced("1", false, "12"), produced("1")}, "76", {"38", "38"},
                  {"38", "38"}},
        ShareCase{"ThirdsOfAThousandth", {produced("0.333"), produced("0.333"), produced("0.334")}, "100",
                  {"33.3", "33.3", "33.4"}, {"100", "100", "100"}},
        ShareCase{"TwoHalvesAboveOneSumToTheTotal", {produced("0.502"), produced("0.502")}, "76", {"38", "38"},
                  {"75.6972", "75.6972"}},
        ShareCase{"TheLastLineTakesTheRoundingRemainder", {produced("1"), produced("1"), produced("1")}, "100",
                  {"33.3333", "33.3333", "33.3334"}, {"33.3333", "33.3333", "33.3334"}},
        ShareCase{"AZeroQuantityLineGetsNothing", {produced("2"), produced("0")}, "10", {"10", "0"}, {"5", "0"}},
        ShareCase{"AZeroQuantityLineLastLeavesTheRemainderEarlier", {produced("0"), produced("3"), produced("0")},
                  "10", {"0", "10", "0"}, {"0", "3.3333", "0"}}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// The serial is empty unless a case gives one, and the cost is left for the totals test to set.
AssemblyLine component(const char* itemId, const char* qty, const char* conversion, const char* serial = "")
{
    AssemblyLine line;
    line.itemId = itemId;
    line.description = "Part";
    line.unit = "Pcs";
    line.qty = dec(qty);
    line.conversion = dec(conversion);
    line.serialNo = serial;
    return line;
}

AssemblyDocument document(std::vector<AssemblyLine> components, std::vector<AssemblyLine> made)
{
    AssemblyDocument d;
    d.components = std::move(components);
    d.produced = std::move(made);
    return d;
}

// The two flags of rules are given by position: the first turns on the serial check, the second
// lets stock go negative. An empty pair of braces leaves both off.
struct CheckCase {
    const char* name;
    AssemblyDocument document;
    StockRules rules;
    const char* refusal;  // "" passes
};

class DocumentCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(DocumentCheckTest, RefusesWhatCannotBeSaved)
{
    // Stock: 60 of item A, 100 of B, one of serial S1.
    const std::map<QString, core::Decimal> stock{{"A", dec("60")}, {"B", dec("100")}, {"S1", dec("1")}};
    // The function gets either an item code or a serial, and both are looked up in the same map.
    // An unknown code has a stock of zero.
    const auto refusal = inventory::assembly::documentRefusal(
        GetParam().document, GetParam().rules, [&](const QString& code, bool) {
            const auto found = stock.find(code);
            return found == stock.end() ? core::Decimal() : found->second;
        });
    EXPECT_EQ(refusal ? refusal->message.toStdString() : std::string(), GetParam().refusal);
}

// Needs are counted in stock units and added up per item: 5 * 12 = 60 of A just passes, and 1 more
// on a later row makes 61 and fails, even with B in between. Two rows of serial S1 need 2 against
// 1 and are refused although negative stock is allowed. A quantity of 0.004 comes to 0.00 at two
// decimals and counts as no components.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentCheckTest,
    testing::Values(
        CheckCase{"StockEqualToTheNeedPasses", document({component("A", "5", "12")}, {produced("1")}), {}, ""},
        CheckCase{"OneStockUnitShort", document({component("A", "61", "1")}, {produced("1")}), {},
                  "Item A has not in balance and Negative Inventory not allowed."},
        CheckCase{"TwoRowsOfOneItemAddUp",
                  document({component("A", "5", "12"), component("B", "1", "1"), component("A", "1", "1")},
                           {produced("1")}),
                  {}, "Item A has not in balance and Negative Inventory not allowed."},
        CheckCase{"TwoRowsPassWhenStockMayGoNegative",
                  document({component("A", "5", "12"), component("A", "5", "12")}, {produced("1")}), {false, true},
                  ""},
        CheckCase{"TwoRowsOfOneSerial",
                  document({component("B", "1", "1", "S1"), component("B", "1", "1", "S1")}, {produced("1")}),
                  {true, true}, "This Serialized Item B has not in balance."},
        CheckCase{"NoComponents", document({}, {produced("1")}), {}, "Empty voucher can not be saved."},
        CheckCase{"ComponentsShowingZero", document({component("B", "0.004", "1")}, {produced("1")}), {},
                  "Empty voucher can not be saved."},
        CheckCase{"OnlyWaste", document({component("B", "1", "1")}, {produced("2", true)}), {},
                  "Produced qty can not be blank."},
        CheckCase{"NoProducedLines", document({component("B", "1", "1")}, {}), {}, "Produced qty can not be blank."}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(AssemblyStockCheck, ComponentFiftyNineInStockAgainstSixtyIsShort)
{
    // The row needs 5 * 12 = 60 pieces, so 59 is one short and 60 is just enough.
    const std::vector<AssemblyLine> rows{component("A", "5", "12")};
    const auto short59 = [](const QString&, bool) { return dec("59"); };
    const auto refusal = inventory::assembly::componentStockRefusal(rows, 0, {}, short59);
    ASSERT_TRUE(refusal);
    // The check of a single row does not name the item, unlike the one for a whole document.
    EXPECT_EQ(refusal->message, "Item has not in balance and Negative Inventory not allowed.");
    EXPECT_FALSE(inventory::assembly::componentStockRefusal(rows, 0, {false, true}, short59));
    const auto enough = [](const QString&, bool) { return dec("60"); };
    EXPECT_FALSE(inventory::assembly::componentStockRefusal(rows, 0, {}, enough));
}

TEST(AssemblyBlankCheck, ChecksInTheirOrder)
{
    // The fields are emptied from the last check to the first and stay empty. Each new message
    // therefore shows that its check comes before those for the fields already blank.
    AssemblyLine line = component("A", "1", "1");
    EXPECT_FALSE(inventory::assembly::blankRefusal(line, {}));
    EXPECT_EQ(inventory::assembly::blankRefusal(line, {true, false})->message, "Serial No. does not exist.");
    line.qty = {};
    EXPECT_EQ(inventory::assembly::blankRefusal(line, {})->message, "Quantity can not be blank.");
    line.unit.clear();
    EXPECT_EQ(inventory::assembly::blankRefusal(line, {})->message, "Unit can not be blank.");
    line.description.clear();
    EXPECT_EQ(inventory::assembly::blankRefusal(line, {})->message, "Item Code code can not be blank.");
    // A negative quantity is not a blank one, so this check lets it pass.
    line = component("A", "-1", "1");
    EXPECT_FALSE(inventory::assembly::blankRefusal(line, {}));
}

TEST(AssemblyTotals, TotalCostIsPerStockUnit)
{
    AssemblyLine a = component("A", "2", "12");
    a.cost = dec("1.5");
    AssemblyLine b = component("B", "10", "1");
    b.cost = dec("4");
    const AssemblyDocument d = document({a, b}, {produced("3"), produced("1"), produced("2", true)});
    // The cost is per stock unit: 2 * 12 * 1.5 = 36 and 10 * 4 = 40 make 76.
    EXPECT_EQ(d.componentCost(), dec("76"));
    // Quantities are added as entered, 2 + 10 = 12; with the conversion it would be 34.
    EXPECT_EQ(d.componentQty(), dec("12"));
    // Waste is kept apart, so the produced quantity is 3 + 1 = 4 without the 2 wasted.
    EXPECT_EQ(d.producedQty(), dec("4"));
    EXPECT_EQ(d.wasteQty(), dec("2"));
}

}  // namespace
}  // namespace movements_test
