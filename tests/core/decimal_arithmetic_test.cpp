/*
 * Checks Decimal arithmetic, which counts in units of 1/10000: sums are exact, while products and
 * quotients round to four places with halves away from zero. A result outside the range and a
 * division by zero throw core::Error instead of wrapping.
 */
#include "core/decimal.h"
#include "core/error.h"
#include "support/decimal_literal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::Decimal;


TEST(DecimalSums, AreExact)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(dec("0.3") - dec("0.1"), dec("0.2"));
    EXPECT_EQ(dec("-1.5") + dec("1.5"), Decimal());
    // Ten additions of 0.1 in binary floating point end just below 1, while units give 10 * 1000 =
    // 10000 exactly.
    Decimal total;
    for (int i = 0; i < 10; ++i)
        total += dec("0.1");
    EXPECT_EQ(total, Decimal(1));
}

TEST(DecimalSums, OverflowThrows)
{
    EXPECT_THROW(kLargestDecimal + Decimal::fromUnits(1), core::Error);
    // One unit beyond the negated largest value throws as well, so the range is symmetric.
    // Negation and abs depend on this, because neither can then leave the range.
    EXPECT_THROW(-kLargestDecimal - Decimal::fromUnits(1), core::Error);
    EXPECT_THROW(kLargestDecimal - (-kLargestDecimal), core::Error);
    EXPECT_NO_THROW(kLargestDecimal - kLargestDecimal);
}

TEST(DecimalWholes, BeyondTheRangeThrowsInsteadOfWrapping)
{
    // Integer division drops the fraction, so this is the largest whole number whose units still
    // fit 64 bits: 922337203685477 at 10000 units each. One more would overflow the multiplication
    // in the constructor.
    const std::int64_t largestWhole = std::numeric_limits<std::int64_t>::max() / Decimal::kScale;
    EXPECT_EQ(Decimal(largestWhole).units(), largestWhole * Decimal::kScale);
    EXPECT_EQ(Decimal(-largestWhole).units(), -largestWhole * Decimal::kScale);
    EXPECT_THROW(Decimal(largestWhole + 1), core::Error);
    EXPECT_THROW(Decimal(-largestWhole - 1), core::Error);
}

TEST(DecimalSums, NegationStaysInRange)
{
    EXPECT_EQ(-(-kLargestDecimal), kLargestDecimal);
    EXPECT_EQ((-kLargestDecimal).abs(), kLargestDecimal);
    EXPECT_EQ(dec("-2.5").abs(), dec("2.5"));
}

struct ProductCase {
    const char* left;
    const char* right;
    const char* product;
};

class DecimalProducts : public testing::TestWithParam<ProductCase> {};

TEST_P(DecimalProducts, RoundHalfAwayFromZeroToFourPlaces)
{
    const ProductCase& c = GetParam();
    // Both orders are checked, so rounding may not depend on which factor comes first.
    EXPECT_EQ(dec(c.left) * dec(c.right), dec(c.product));
    EXPECT_EQ(dec(c.right) * dec(c.left), dec(c.product));
}

// 0.0001 * 0.5 = 0.00005 is half a unit and rounds away from zero to 0.0001, while a factor of
// 0.4999 falls short and gives 0. 1.2345 squared is 1.52399025, which rounds to 1.5240.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalProducts, testing::Values(
    ProductCase{"1.5", "2", "3"},
    ProductCase{"0.0001", "0.5", "0.0001"},
    ProductCase{"-0.0001", "0.5", "-0.0001"},
    ProductCase{"0.0001", "0.4999", "0"},
    ProductCase{"1.2345", "1.2345", "1.5240"},
    ProductCase{"-1.2345", "1.2345", "-1.5240"},
    ProductCase{"-3", "-4.25", "12.75"},
    ProductCase{"123.45", "17", "2098.65"},
    // Both factors' units multiply far past 64 bits before scaling back.
    ProductCase{"40000000000", "20000", "800000000000000"},
    ProductCase{"900000000000000", "0.0001", "90000000000"},
    ProductCase{"922337203685477.5807", "1", "922337203685477.5807"},
    ProductCase{"922337203685477.5807", "-1", "-922337203685477.5807"}));

TEST(DecimalProductLimits, OverflowThrows)
{
    EXPECT_THROW(kLargestDecimal * Decimal(2), core::Error);
    // Both factors are well in range, but the product of 10^16 is beyond the limit of about 9.2 *
    // 10^14.
    EXPECT_THROW(dec("100000000000") * dec("100000"), core::Error);
}

struct QuotientCase {
    const char* dividend;
    const char* divisor;
    const char* quotient;
};

class DecimalQuotients : public testing::TestWithParam<QuotientCase> {};

TEST_P(DecimalQuotients, RoundHalfAwayFromZeroToFourPlaces)
{
    const QuotientCase& c = GetParam();
    EXPECT_EQ(dec(c.dividend) / dec(c.divisor), dec(c.quotient));
}

// The sign is applied without changing the rounding: -2 / 3 and 2 / -3 both give -0.6667. In the
// last case the dividend has an odd number of units, so halving leaves exactly half a unit, which
// rounds up to .7904.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalQuotients, testing::Values(
    QuotientCase{"1", "3", "0.3333"},
    QuotientCase{"2", "3", "0.6667"},
    QuotientCase{"-2", "3", "-0.6667"},
    QuotientCase{"2", "-3", "-0.6667"},
    QuotientCase{"-2", "-3", "0.6667"},
    QuotientCase{"1", "8", "0.125"},
    QuotientCase{"0.0001", "2", "0.0001"},
    QuotientCase{"-0.0001", "2", "-0.0001"},
    QuotientCase{"0.0001", "3", "0"},
    QuotientCase{"100", "0.0001", "1000000"},
    QuotientCase{"922337203685477.5807", "922337203685477.5807", "1"},
    QuotientCase{"922337203685477.5807", "2", "461168601842738.7904"}));

TEST(DecimalQuotientLimits, DivisionByZeroThrows)
{
    EXPECT_THROW(Decimal(1) / Decimal(), core::Error);
    // Zero divided by zero throws too; there is no NaN to return.
    EXPECT_THROW(Decimal() / Decimal(), core::Error);
}

TEST(DecimalQuotientLimits, OverflowThrows)
{
    EXPECT_THROW(kLargestDecimal / dec("0.5"), core::Error);
    // Dividing by 0.0001 multiplies by 10000, so 10^11 becomes 10^15 and leaves the range.
    EXPECT_THROW(Decimal(100000000000) / dec("0.0001"), core::Error);
}

TEST(DecimalParts, TruncatedIsTowardZero)
{
    EXPECT_EQ(dec("12.9999").truncated(), 12);
    // Rounding down would give -13 here; truncation drops the fraction on either side of zero.
    EXPECT_EQ(dec("-12.9999").truncated(), -12);
    EXPECT_TRUE(dec("-0.0001").isNegative());
    // Units are an integer count, so there is no negative zero to tell apart from zero.
    EXPECT_TRUE(dec("-0").isZero());
}

}  // namespace
