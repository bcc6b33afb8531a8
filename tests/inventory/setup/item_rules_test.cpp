/*
 * Pins down the rules for item serials, generated codes and unit rows as plain functions, without
 * a database or a screen. Serials are text of four digits that wrap at the top, and an empty
 * optional stands for no possible serial. Unit rows are checked twice: one by one while they are
 * edited, and as a whole list before a save.
 */
#include "inventory/setup/item_serial.h"
#include "inventory/setup/item_units.h"

#include <gtest/gtest.h>

namespace {

using namespace inventory;

TEST(ItemSerial, FollowsTheHighestOfTheFamily)
{
    EXPECT_EQ(serialAfter(std::nullopt), "0001");
    EXPECT_EQ(serialAfter(QString("0005")), "0006");
    EXPECT_EQ(serialAfter(QString("0009")), "0010");
    // The serial keeps four digits, so the one after 9999 wraps to 0000; text that is not a
    // number, such as 00AB, has no successor.
    EXPECT_EQ(serialAfter(QString("9999")), "0000");
    EXPECT_EQ(serialAfter(QString("00AB")), std::nullopt);
}

TEST(ItemSerial, TheArrowsStepTheSerial)
{
    // An empty serial counts as 0 when stepping up and so gives 0001. Stepping down ends at 0001:
    // from there, or from an empty box, there is no result.
    const struct {
        const char* serial;
        int step;
        std::optional<QString> result;
    } cases[] = {
        {"", 1, "0001"},    {"0009", 1, "0010"}, {"9999", 1, "0000"}, {"0005", -1, "0004"},
        {"0001", -1, {}},   {"", -1, {}},        {"0002", -1, "0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << " " << c.step);
        EXPECT_EQ(steppedSerial(c.serial, c.step), c.result);
    }
}

TEST(ItemSerial, GeneratedCodeEndsInOptionFourOfThreeDigits)
{
    // The dashes are dropped and the option is padded to three digits, so 5 becomes 005; an empty
    // option counts as 000.
    EXPECT_EQ(generatedCode("01-02-03-0001", "5"), "0102030001005");
    EXPECT_EQ(generatedCode("01-02-03-0001", "12"), "0102030001012");
    EXPECT_EQ(generatedCode("01-02-03-0001", ""), "0102030001000");
    EXPECT_EQ(generatedCode("01-02-03-0001", " 7 "), "0102030001007");
}

TEST(ItemUnits, RowChecks)
{
    const std::vector<ItemUnit> units{{"Pack", "1"}, {"Carton", "12"}};
    // The row is the position being edited, with -1 for a new one. A row is not compared with
    // itself, so Carton may change its factor at row 1. Names match without regard to case or
    // outer blanks, and factors match by value, so 1.0 is a second stock unit, the one warning
    // here that stops the edit.
    const struct {
        ItemUnit edited;
        int row;
        std::vector<QString> warnings;
        bool stop;
    } cases[] = {
        {{"Box", "6"}, -1, {}, false},
        {{"", ""}, -1, {"Unit code can not be blank.", "Convertion code can not be blank."}, false},
        {{"Box", "abc"}, -1, {"Conversion factor must be a number above 0."}, false},
        {{"Box", "0"}, -1, {"Conversion factor must be a number above 0."}, false},
        {{"Box", "-2"}, -1, {"Conversion factor must be a number above 0."}, false},
        {{" Carton ", "6"}, -1, {"Duplicate unit found."}, false},
        {{"carton", "6"}, -1, {"Duplicate unit found."}, false},
        {{"Carton", "24"}, 1, {}, false},
        {{"Box", "1.0"}, -1, {"Only one stock unit can be defined."}, true},
        {{"Pack", "1"}, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited.unit.toStdString() + "/" + c.edited.factor.toStdString());
        std::vector<QString> texts;
        bool stop = false;
        for (const UnitWarning& warning : unitRowWarnings(units, c.row, c.edited)) {
            texts.push_back(warning.text);
            stop = stop || warning.stop;
        }
        EXPECT_EQ(texts, c.warnings);
        EXPECT_EQ(stop, c.stop);
    }
}

TEST(ItemUnits, SaveNeedsTheStockUnitOfFactorOne)
{
    const QString missing = "One Unit must be define with conversion factor 1.";
    // An empty message means that the units may be saved.
    EXPECT_EQ(unitsMessage({{"Pack", "1"}, {"Carton", "12"}}, "Pack"), "");
    EXPECT_EQ(unitsMessage({{"Pack", "1"}}, ""), missing);
    EXPECT_EQ(unitsMessage({{"Pack", "2"}}, "Pack"), missing);
    EXPECT_EQ(unitsMessage({{"Carton", "12"}}, "Pack"), missing);
    // A bad factor in any row blocks the save, even when the stock unit itself is right.
    EXPECT_EQ(unitsMessage({{"Pack", "1"}, {"Box", "x"}}, "Pack"), "Conversion factor must be a number above 0.");
    // A factor equal to 1 makes the edited unit the stock unit; with any other factor the present
    // one stays.
    EXPECT_EQ(stockUnitAfter({"Pack", "1.0"}, ""), "Pack");
    EXPECT_EQ(stockUnitAfter({"Carton", "12"}, "Pack"), "Pack");
}

}  // namespace
