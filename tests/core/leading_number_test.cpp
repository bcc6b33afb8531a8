/*
 * Checks the readers that take the number a text begins with and ignore what follows. One gives a
 * decimal and one a whole number, and both answer 0 when nothing can be read or the number is too
 * large. A third returns an empty optional for a number too large, so its caller can tell that
 * from a real 0.
 */
#include "core/decimal.h"
#include "core/leading_number.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith)
{
    // A comma ends the number, so 1,500 reads as 1, while a blank does not. D marks an exponent
    // just as E does: 1D-2 is 0.01.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12abc", "12"},  {"1 250", "1250"}, {"1.5.2", "1.5"},   {"-.5", "-0.5"},   {"1,500", "1"},
        {" \t\n7", "7"},  {"+3.", "3"},      {"2.5e2", "250"},   {"1D-2", "0.01"},  {"4e", "4"},
        {"4e+", "4"},     {"&H1F", "31"},    {"&o17x", "15"},    {"&Hg", "0"},      {"&", "0"},
        {"abc", "0"},     {"", "0"},         {"-", "0"},         {".", "0"},        {"0.00", "0"},
        {"1e30", "0"},    {"12.34567", "12.3457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::Decimal::leading(c.text), core::Decimal::parse(c.expected).value()) << c.text;
}

TEST(LeadingNumber, WholeNumberOfATypedId)
{
    // The fraction is cut off, not rounded, so 3.9 gives 3.
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"07", 7}, {"12abc", 12}, {" 5", 5}, {"-1", -1}, {"ab", 0}, {"", 0}, {"0", 0}, {"99999999999", 0}, {"3.9", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::leadingNumber(c.text), c.expected) << c.text;
}

TEST(LeadingDecimal, ReadsTheNumberATypedTextBeginsWithBlanksSkipped)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12.5 %", "12.5"}, {"1 2", "12"}, {"abc", "0"}, {"", "0"}, {"7.5", "7.5"}, {".5", "0.5"},
        {"-3.25x", "-3.25"}, {"4.", "4"}, {"1.2.3", "1.2"}, {"- 2", "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::Decimal::leadingInRange(c.text), core::Decimal::parse(c.expected)) << c.text;
    EXPECT_FALSE(core::Decimal::leadingInRange("99999999999999999999"));
}

}  // namespace
