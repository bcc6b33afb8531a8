/*
 * Checks that a product or quotient of several decimals is rounded a single time, to the places
 * and by the rule the caller names. Two tables drive the parameterised tests, and their rows carry
 * one expected value for ties away from zero and one for ties to even. Single tests add longer
 * factor and divisor lists, results that vanish left of the point, and the errors for overflow and
 * a zero divisor. Several rows come out differently if the value passes through the four-place
 * operators on the way, so they fail once an extra rounding slips in.
 */
#include "core/decimal.h"
#include "core/error.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using core::Decimal;
using Rule = Decimal::Rounding;


// Values are held as text because a double has only 53 bits and could not carry
// 922337203685477.5807 exactly.
struct RoundedProductCase {
    const char* left;
    const char* right;
    // Digits kept after the point; a negative count rounds to the left of it, so -2 means whole
    // hundreds.
    int places;
    const char* awayFromZero;
    // Differs from the other result only on an exact tie: 0.25 × 0.5 = 0.125 gives 0.13 away from
    // zero but 0.12 to even.
    const char* toEven;
};

class DecimalProductRoundedOnce : public testing::TestWithParam<RoundedProductCase> {};

TEST_P(DecimalProductRoundedOnce, BothRules)
{
    const RoundedProductCase& c = GetParam();
    for (const auto& [rule, expected] : {std::pair{Rule::HalfAwayFromZero, c.awayFromZero},
                                         std::pair{Rule::HalfToEven, c.toEven}}) {
        EXPECT_EQ(Decimal::product({dec(c.left), dec(c.right)}, c.places, rule), dec(expected))
            << c.left << " × " << c.right << " to " << c.places;
        // The swapped factors have to give the same result, so the order of multiplication cannot
        // decide the rounding.
        EXPECT_EQ(Decimal::product({dec(c.right), dec(c.left)}, c.places, rule), dec(expected))
            << c.right << " × " << c.left << " to " << c.places;
    }
}

// A tie goes to the even digit, so 0.35 × 0.5 = 0.175 gives 0.18 under both rules, because 7 is
// odd. -0.0001 × 0.5 is the tie -0.00005, and to even it becomes plain zero. With places -2, 1250
// lies midway between 1200 and 1300.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalProductRoundedOnce, testing::Values(
    // 0.61495 exactly; rounded to four places first it would give 0.62.
    RoundedProductCase{"1.2299", "0.5", 2, "0.61", "0.61"},
    RoundedProductCase{"0.25", "0.5", 2, "0.13", "0.12"},
    RoundedProductCase{"-0.25", "0.5", 2, "-0.13", "-0.12"},
    RoundedProductCase{"0.35", "0.5", 2, "0.18", "0.18"},
    // Ties past the fourth place, which the operator would have rounded away.
    RoundedProductCase{"0.0001", "0.5", 4, "0.0001", "0"},
    RoundedProductCase{"-0.0001", "0.5", 4, "-0.0001", "0"},
    RoundedProductCase{"1.0001", "0.5", 4, "0.5001", "0.5"},
    RoundedProductCase{"-1.0001", "0.5", 4, "-0.5001", "-0.5"},
    RoundedProductCase{"-1.0003", "-0.5", 4, "0.5002", "0.5002"},
    RoundedProductCase{"2.5", "1", 0, "3", "2"},
    RoundedProductCase{"-2.5", "1", 0, "-3", "-2"},
    RoundedProductCase{"1250", "1", -2, "1300", "1200"},
    RoundedProductCase{"123.45", "0.15", 2, "18.52", "18.52"},
    RoundedProductCase{"-123.45", "0.15", 2, "-18.52", "-18.52"},
    RoundedProductCase{"0.0049", "1", 2, "0", "0"},
    RoundedProductCase{"99.995", "1", 2, "100", "100"},
    // More places than the type keeps give its four.
    RoundedProductCase{"1.2345", "1.2345", 9, "1.524", "1.524"},
    // Units that multiply far past 64 bits.
    RoundedProductCase{"123456789.1234", "987.6543", 2, "121932628641.92", "121932628641.92"},
    RoundedProductCase{"40000000000", "20000", 2, "800000000000000", "800000000000000"},
    RoundedProductCase{"922337203685477.5807", "1", 4, "922337203685477.5807", "922337203685477.5807"},
    RoundedProductCase{"922337203685477.5807", "-1", 2, "-922337203685477.58", "-922337203685477.58"}));

// a × b ÷ c
struct RoundedQuotientCase {
    const char* left;
    const char* right;
    const char* divisor;
    int places;
    const char* awayFromZero;
    const char* toEven;
};

class DecimalQuotientRoundedOnce : public testing::TestWithParam<RoundedQuotientCase> {};

TEST_P(DecimalQuotientRoundedOnce, BothRules)
{
    const RoundedQuotientCase& c = GetParam();
    for (const auto& [rule, expected] : {std::pair{Rule::HalfAwayFromZero, c.awayFromZero},
                                         std::pair{Rule::HalfToEven, c.toEven}}) {
        EXPECT_EQ(Decimal::quotient({dec(c.left), dec(c.right)}, {dec(c.divisor)}, c.places, rule), dec(expected))
            << c.left << " × " << c.right << " ÷ " << c.divisor << " to " << c.places;
    }
}

// 0.0003 × 0.0005 ÷ 0.001 is 0.00015, a tie that both rules take to 0.0002; rounding the product
// to four places first would leave 0. The sign follows from all three operands, so -200 ÷ -3 is
// 66.67. The largest value times itself and divided by itself must survive an intermediate far
// beyond 64 bits.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalQuotientRoundedOnce, testing::Values(
    // 10 ÷ 3 × 3 through the operators gives 9.9999.
    RoundedQuotientCase{"10", "3", "3", 2, "10", "10"},
    RoundedQuotientCase{"10", "3", "3", 4, "10", "10"},
    RoundedQuotientCase{"100", "1", "3", 2, "33.33", "33.33"},
    RoundedQuotientCase{"200", "1", "3", 2, "66.67", "66.67"},
    RoundedQuotientCase{"-200", "1", "3", 2, "-66.67", "-66.67"},
    RoundedQuotientCase{"200", "1", "-3", 2, "-66.67", "-66.67"},
    RoundedQuotientCase{"-200", "1", "-3", 2, "66.67", "66.67"},
    RoundedQuotientCase{"12.5", "1", "100", 2, "0.13", "0.12"},
    RoundedQuotientCase{"-12.5", "1", "100", 2, "-0.13", "-0.12"},
    RoundedQuotientCase{"199.99", "17", "100", 2, "34", "34"},
    RoundedQuotientCase{"1", "1", "8", 2, "0.13", "0.12"},
    RoundedQuotientCase{"1", "-1", "8", 2, "-0.13", "-0.12"},
    RoundedQuotientCase{"2", "1", "3", 4, "0.6667", "0.6667"},
    RoundedQuotientCase{"0.0001", "1", "2", 4, "0.0001", "0"},
    RoundedQuotientCase{"0.0003", "0.0005", "0.001", 4, "0.0002", "0.0002"},
    RoundedQuotientCase{"0.0001", "0.0001", "3", 4, "0", "0"},
    RoundedQuotientCase{"1", "1", "3", 9, "0.3333", "0.3333"},
    RoundedQuotientCase{"1250", "1", "100", 0, "13", "12"},
    RoundedQuotientCase{"5", "1", "2", 0, "3", "2"},
    RoundedQuotientCase{"7", "1", "2", 0, "4", "4"},
    RoundedQuotientCase{"922337203685477.5807", "922337203685477.5807", "922337203685477.5807", 4,
                 "922337203685477.5807", "922337203685477.5807"},
    RoundedQuotientCase{"922337203685477.5807", "2", "4", 2, "461168601842738.79", "461168601842738.79"}));

// The first case is 1000 × 2.5 = 2500 over 100 × 12 = 1200, which is 2.0833 and gives 2.08.
TEST(DecimalRoundedOnce, TakesAnyNumberOfFactorsAndDivisors)
{
    // A monthly commission: 2.5% of 1,000 over twelve months.
    EXPECT_EQ(Decimal::quotient({Decimal(1000), dec("2.5")}, {Decimal(100), Decimal(12)}, 2, Rule::HalfAwayFromZero),
              dec("2.08"));
    // A tie at the fifth place that the operators would have rounded away.
    EXPECT_EQ(Decimal::product({dec("0.05"), dec("0.05"), dec("0.5")}, 4, Rule::HalfToEven), dec("0.0012"));
    // The exact product is -0.00125, and away from zero means downwards here, to -0.0013.
    EXPECT_EQ(Decimal::product({dec("0.05"), dec("0.05"), dec("-0.5")}, 4, Rule::HalfAwayFromZero), dec("-0.0013"));
    EXPECT_EQ(Decimal::product({dec("12.345")}, 2, Rule::HalfToEven), dec("12.34"));
    EXPECT_EQ(Decimal::quotient({Decimal(1)}, {Decimal(3), Decimal(3)}, 4, Rule::HalfAwayFromZero), dec("0.1111"));
    // An empty divisor list counts as a divisor of one.
    EXPECT_EQ(Decimal::quotient({Decimal(1)}, {}, 2, Rule::HalfAwayFromZero), Decimal(1));
    // Units at the edge of 64 bits, and just past it.
    EXPECT_EQ(Decimal::quotient({-kLargestDecimal}, {Decimal(2)}, 0, Rule::HalfAwayFromZero),
              dec("-461168601842739"));
    EXPECT_EQ(Decimal::quotient({dec("922337203685476.5")}, {Decimal(1)}, 0, Rule::HalfToEven),
              dec("922337203685476"));
    EXPECT_EQ(Decimal::quotient({dec("922337203685476.5")}, {Decimal(1)}, 0, Rule::HalfAwayFromZero),
              dec("922337203685477"));
    // Half of 9223372036854775807 units is 4611686018427387903.5, so this is a tie at the last
    // kept place, and even picks the unit ending in 4.
    EXPECT_EQ(Decimal::quotient({kLargestDecimal}, {Decimal(2)}, 4, Rule::HalfToEven), dec("461168601842738.7904"));
}

TEST(DecimalRoundedOnce, FarLeftOfThePointGivesZero)
{
    // Half of the rounding step 10^30 is far above the largest value, about 9.2 × 10^14, so the
    // answer is zero and not an overflow of the power of ten.
    EXPECT_EQ(Decimal::product({kLargestDecimal, Decimal(1)}, -30, Rule::HalfAwayFromZero), Decimal());
    EXPECT_EQ(Decimal::product({kLargestDecimal, Decimal(1)}, -20, Rule::HalfAwayFromZero), Decimal());
}

struct FailingCase {
    const char* what;
    // Held as a function so that the throwing call runs inside the try block of the loop and not
    // while the table is built.
    std::function<Decimal()> compute;
    const char* description;
};

// Rounding 922337203685477.5807 to a whole number needs 922337203685478, which is over the limit
// even though the product itself fits. Three largest values multiply to about 7.8 × 10^56 units,
// past 128 bits. A zero divisor is reported ahead of a shortcut to zero: 0 ÷ 0 throws, and so does
// the row with -30 places, where the result would otherwise round to nothing.
TEST(DecimalRoundedOnce, OverflowAndDivisionByZeroThrow)
{
    const FailingCase cases[] = {
        {"result past the range", [] { return Decimal::product({kLargestDecimal, Decimal(2)}, 2, Rule::HalfToEven); },
         "Overflow"},
        {"negative result past the range",
         [] { return Decimal::product({-kLargestDecimal, Decimal(2)}, 2, Rule::HalfAwayFromZero); }, "Overflow"},
        {"rounding up past the range", [] { return Decimal::product({kLargestDecimal, Decimal(1)}, 0, Rule::HalfToEven); },
         "Overflow"},
        {"intermediate past 128 bits",
         [] { return Decimal::product({kLargestDecimal, kLargestDecimal, kLargestDecimal}, 2, Rule::HalfAwayFromZero); }, "Overflow"},
        {"quotient past the range",
         [] { return Decimal::quotient({kLargestDecimal, Decimal(1)}, {dec("0.5")}, 2, Rule::HalfAwayFromZero); },
         "Overflow"},
        {"divisor of zero",
         [] { return Decimal::quotient({Decimal(1), Decimal(1)}, {Decimal()}, 2, Rule::HalfAwayFromZero); },
         "Division by zero"},
        {"zero over zero", [] { return Decimal::quotient({Decimal()}, {Decimal()}, 2, Rule::HalfToEven); },
         "Division by zero"},
        {"a zero among the divisors",
         [] { return Decimal::quotient({Decimal(1)}, {Decimal(2), Decimal()}, -30, Rule::HalfToEven); },
         "Division by zero"},
    };
    for (const FailingCase& c : cases) {
        // Both failures throw the same type, so the description has to be compared; EXPECT_THROW
        // could not tell an overflow from a division by zero.
        try {
            c.compute();
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), c.description) << c.what;
        }
    }
}

}  // namespace
