/*
 * Checks that a number is read from the front of a text and the rest ignored, with 0 when no
 * number stands there.
 */
#include "core/leading_decimal.h"

#include <gtest/gtest.h>

namespace {

// Blanks between digits are skipped, an exponent without digits is dropped, and 0.12345 rounds to
// 0.1235.
TEST(LeadingDecimal, ReadsTheLongestLeadingNumber)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12abc", "12"}, {"1 250", "1250"}, {"1.5.2", "1.5"}, {"-.5", "-0.5"}, {"+7", "7"},
        {"2e3x", "2000"}, {"2D2", "200"}, {"3e", "3"}, {"&H1F", "31"}, {"&o17", "15"},
        {"", "0"}, {"abc", "0"}, {"-", "0"}, {".", "0"}, {"0.12345", "0.1235"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::leadingDecimal(c.text), *core::Decimal::parse(c.expected)) << c.text;
}

}  // namespace
