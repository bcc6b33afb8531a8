/*
 * Checks a single sale line against its rules and the stock left for it, taking the other lines of
 * the sale into account. Stock comes from a small function passed to the validation, so no
 * database is involved. The parameterised cases change one valid line at a time and expect a
 * particular message, or none; the later tests use several lines to show how quantities of one
 * item or one serial add up.
 */
#include "sale_line_builder.h"

#include "pos/sales/line_check.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace pos;

// Stock of item "A" 10, of serial "S1" 1.
core::Decimal stockOf(const QString& code, bool isSerial)
{
    static const std::map<std::pair<QString, bool>, const char*> kStock{{{"A", false}, "10"}, {{"S1", true}, "1"}};
    const auto found = kStock.find({code, isSerial});
    // An unknown code has zero stock, not an error; item "B" below relies on this.
    return found == kStock.end() ? core::Decimal() : dec(found->second);
}

struct CheckCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    SaleLine line;
    LineCheckRules rules;
    const char* message;
};

// Takes the line by value, so each case alters its own copy and kLine stays valid for the others.
SaleLine edited(SaleLine line, void (*edit)(SaleLine&))
{
    edit(line);
    return line;
}

const SaleLine kLine = [] {
    // 2 units at a conversion of 5 are 10 in stock units, exactly the stock of "A": the line
    // passes, and any larger quantity would not.
    SaleLine line = saleLine("A", "2", "50", "5");
    line.serialNo = "S1";
    return line;
}();
// In order: the item is serialised, negative stock is allowed, the user may enter returns. With
// the first flag off, the serial number on kLine is not looked at.
const LineCheckRules kPlain{false, false, true};
const LineCheckRules kSerial{true, true, true};

class LineChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(LineChecks, TheFirstFailingCheckIsShown)
{
    const CheckCase& c = GetParam();
    const auto message = validateLine({c.line}, 0, c.rules, stockOf);
    EXPECT_EQ(message.value_or(""), QString(c.message));
}

// Clearing the description, not the code, brings up the item message. On a serialised item 2 × 5 =
// 10 exceeds the serial's stock of 1, and is refused although kSerial allows negative stock; 0.2 ×
// 5 = 1 just fits. On a plain item 3 × 5 = 15 exceeds 10 and passes once negative stock is
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Sale, LineChecks,
    testing::Values(
        CheckCase{"Passes", kLine, kPlain, ""},
        CheckCase{"NoItem", edited(kLine, [](SaleLine& l) { l.description.clear(); }), kPlain,
                  "Invalid Input. Item Code code can not be blank."},
        CheckCase{"NoUnit", edited(kLine, [](SaleLine& l) { l.unit.clear(); }), kPlain,
                  "Invalid Input. Unit can not be blank."},
        CheckCase{"NoQuantity", edited(kLine, [](SaleLine& l) { l.qty = {}; }), kPlain,
                  "Invalid Input. Quantity can not be blank."},
        CheckCase{"NegativeRate", edited(kLine, [](SaleLine& l) { l.rate = dec("-1"); }), kPlain,
                  "Invalid Input. Rate can not be less than zero."},
        CheckCase{"ReturnWithoutSerial", edited(kLine, [](SaleLine& l) { l.qty = dec("-1"); l.serialNo.clear(); }),
                  kSerial, "Invalid Input. Serial No. does not exist."},
        CheckCase{"SerialNotInBalance", kLine, kSerial, "Invalid Input. This Serialized Item has not in balance."},
        CheckCase{"SerialInBalance", edited(kLine, [](SaleLine& l) { l.qty = dec("0.2"); }), kSerial, ""},
        CheckCase{"NotInStock", edited(kLine, [](SaleLine& l) { l.qty = dec("3"); }), kPlain,
                  "Invalid Input. Item has not in balance and Negative Inventory not allowed."},
        CheckCase{"NegativeStockAllowed", edited(kLine, [](SaleLine& l) { l.qty = dec("3"); }),
                  LineCheckRules{false, true, true}, ""},
        CheckCase{"ReturnWithoutTheRight", edited(kLine, [](SaleLine& l) { l.qty = dec("-3"); }),
                  LineCheckRules{false, false, false}, "You dont have rights to enter/edit sale returns."}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(LineCheck, OtherLinesOfTheItemComeOffItsStock)
{
    const std::vector<SaleLine> lines{saleLine("A", "1", "50", "5"), saleLine("A", "1", "50", "5"),
                                      saleLine("A", "-2", "50", "1"), saleLine("B", "9", "1")};
    // The line at the index is left out, and the return counts against the sale: 5 - 2 = 3 in
    // stock units.
    EXPECT_EQ(sumItemInOtherLines(lines, "A", 0), dec("3"));
    const QHash<QString, core::Decimal> wholes = itemStockQuantities(lines);
    EXPECT_EQ(wholes.value("A"), dec("8"));
    EXPECT_EQ(wholes.value("B"), dec("9"));
    EXPECT_EQ(wholes.value("A") - lines[0].stockQty(), sumItemInOtherLines(lines, "A", 0));
    // 10 in stock less 3 on the other lines leaves 7, enough for the 5 of this line. With the
    // return turned into a sale of 1 below, the others take 6 and the 4 left are too few.
    EXPECT_FALSE(validateLine(lines, 0, kPlain, stockOf).has_value());
    std::vector<SaleLine> more = lines;
    more[2].qty = dec("1");
    EXPECT_EQ(validateLine(more, 0, kPlain, stockOf),
              QString("Invalid Input. Item has not in balance and Negative Inventory not allowed."));
}

TEST(LineCheck, ASerialSellsOncePerSale)
{
    SaleLine first = saleLine("A", "1", "50");
    first.serialNo = "S1";
    SaleLine second = saleLine("B", "1", "50");
    second.serialNo = "S1";
    EXPECT_FALSE(validateLine({first}, 0, kSerial, stockOf).has_value());
    // The two lines are of different items, so the serial itself is what gets counted: the first
    // line has used its stock of 1 and nothing remains for the second.
    EXPECT_EQ(validateLine({first, second}, 1, kSerial, stockOf),
              QString("Invalid Input. This Serialized Item has not in balance."));
}

}  // namespace
