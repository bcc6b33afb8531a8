/*
 * Pins how a decimal rounds itself to a given number of places under the two tie rules. One table
 * runs its values through both rules. Single tests then fix the edges: a step far larger than the
 * value, a result out of range, and the rule used when the caller names none.
 */
#include "core/decimal.h"
#include "core/error.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::Decimal;
using Rule = Decimal::Rounding;


struct RoundingCase {
    const char* value;
    int places;
    const char* awayFromZero;
    const char* toEven;
};

class DecimalRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(DecimalRounding, BothRules)
{
    const RoundingCase& c = GetParam();
    EXPECT_EQ(dec(c.value).round(c.places, Rule::HalfAwayFromZero), dec(c.awayFromZero));
    EXPECT_EQ(dec(c.value).round(c.places, Rule::HalfToEven), dec(c.toEven));
}

// Only an exact tie separates the rules: 2.5001 goes to 3 under both, 2.5 to 3 or 2. 1249.9999 to
// hundreds has to give 1200; going through whole numbers first would make it 1250 and then 1300.
// Places beyond the fourth leave the value as it is.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalRounding, testing::Values(
    RoundingCase{"2.5", 0, "3", "2"},
    RoundingCase{"3.5", 0, "4", "4"},
    RoundingCase{"-2.5", 0, "-3", "-2"},
    RoundingCase{"-3.5", 0, "-4", "-4"},
    RoundingCase{"0.5", 0, "1", "0"},
    RoundingCase{"-0.5", 0, "-1", "0"},
    RoundingCase{"2.4999", 0, "2", "2"},
    RoundingCase{"2.5001", 0, "3", "3"},
    RoundingCase{"-2.5001", 0, "-3", "-3"},
    RoundingCase{"0.125", 2, "0.13", "0.12"},
    RoundingCase{"0.135", 2, "0.14", "0.14"},
    RoundingCase{"-0.125", 2, "-0.13", "-0.12"},
    RoundingCase{"1.005", 2, "1.01", "1.00"},
    RoundingCase{"1.0050", 2, "1.01", "1.00"},
    RoundingCase{"1.0049", 2, "1.00", "1.00"},
    RoundingCase{"1.2345", 3, "1.235", "1.234"},
    RoundingCase{"1.2355", 3, "1.236", "1.236"},
    RoundingCase{"0.05", 1, "0.1", "0"},
    RoundingCase{"1.2345", 4, "1.2345", "1.2345"},
    RoundingCase{"1.2345", 9, "1.2345", "1.2345"},
    RoundingCase{"1250", -2, "1300", "1200"},
    RoundingCase{"1350", -2, "1400", "1400"},
    RoundingCase{"-1250", -2, "-1300", "-1200"},
    RoundingCase{"15", -1, "20", "20"},
    RoundingCase{"25", -1, "30", "20"},
    RoundingCase{"1249.9999", -2, "1200", "1200"},
    RoundingCase{"49", -2, "0", "0"},
    RoundingCase{"0", 2, "0", "0"}));

TEST(DecimalRoundingLimits, FarLeftOfThePointGivesZero)
{
    // fromUnits takes ten-thousandths, so this is 922337203685477.5807, far less than half of
    // 10^30.
    EXPECT_EQ(Decimal::fromUnits(std::numeric_limits<std::int64_t>::max()).round(-30), Decimal());
}

TEST(DecimalRoundingLimits, RoundingPastTheRangeThrows)
{
    // The result 922337203685478 would need 9223372036854780000 units, more than a signed 64-bit
    // integer holds.
    EXPECT_THROW(Decimal::fromUnits(std::numeric_limits<std::int64_t>::max()).round(0), core::Error);
}

TEST(DecimalRoundingLimits, DefaultRuleIsHalfAwayFromZero)
{
    EXPECT_EQ(dec("2.5").round(0), Decimal(3));
    EXPECT_EQ(dec("-0.125").round(2), dec("-0.13"));
}

}  // namespace
