/*
 * Covers the ways a decimal becomes text: a fixed number of places with or without thousands
 * separators, the shortest form, and the amount format with two places. The fixed forms round half
 * away from zero, pad with zeros and drop the sign of a result that shows as zero. The round trip
 * then confirms that the parser reads back what these forms print, commas included.
 */
#include "core/amount_format.h"
#include "core/decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::Decimal;

struct TextCase {
    const char* value;
    int places;
    const char* plain;
    const char* grouped;
};

class DecimalText : public testing::TestWithParam<TextCase> {};

TEST_P(DecimalText, PlainAndGrouped)
{
    const TextCase& c = GetParam();
    // parse returns an optional that is read here unchecked, so each row has to hold a valid
    // number.
    const Decimal value = *Decimal::parse(c.value);
    EXPECT_EQ(value.toString(c.places), QLatin1String(c.plain));
    EXPECT_EQ(value.format(c.places), QLatin1String(c.grouped));
}

// The sign is settled after rounding: -0.004 prints 0.00 while -0.005 prints -0.01. Negative
// places act like zero places, so -5 at -1 stays -5 and is not rounded to tens. The last row
// prints -922337203685478, which is beyond the range of the type, so the text cannot come from a
// value rounded beforehand.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalText, testing::Values(
    TextCase{"0", 2, "0.00", "0.00"},
    TextCase{"0", 0, "0", "0"},
    TextCase{"-1234.5", 2, "-1234.50", "-1,234.50"},
    TextCase{"1234.5", 2, "1234.50", "1,234.50"},
    TextCase{"123", 2, "123.00", "123.00"},
    TextCase{"999.995", 2, "1000.00", "1,000.00"},
    TextCase{"-999.995", 2, "-1000.00", "-1,000.00"},
    TextCase{"1234567.8912", 4, "1234567.8912", "1,234,567.8912"},
    TextCase{"1234567.8912", 0, "1234568", "1,234,568"},
    TextCase{"100000", 1, "100000.0", "100,000.0"},
    TextCase{"0.0001", 2, "0.00", "0.00"},
    TextCase{"-0.0001", 2, "0.00", "0.00"},
    TextCase{"-0.004", 2, "0.00", "0.00"},
    TextCase{"-0.005", 2, "-0.01", "-0.01"},
    TextCase{"0.125", 2, "0.13", "0.13"},
    TextCase{"-0.4", 0, "0", "0"},
    TextCase{"0.0505", 6, "0.050500", "0.050500"},
    TextCase{"-5", -1, "-5", "-5"},
    TextCase{"922337203685477.5807", 2, "922337203685477.58", "922,337,203,685,477.58"},
    TextCase{"-922337203685477.5807", 0, "-922337203685478", "-922,337,203,685,478"}));

struct PlainCase {
    const char* value;
    const char* shortest;
};

class DecimalPlainText : public testing::TestWithParam<PlainCase> {};

TEST_P(DecimalPlainText, DropsTrailingZeros)
{
    EXPECT_EQ(Decimal::parse(GetParam().value)->toPlainString(), QLatin1String(GetParam().shortest));
}

// Zeros are dropped only after the point, so 100 stays 100, and -0 loses its sign.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalPlainText, testing::Values(
    PlainCase{"0", "0"},
    PlainCase{"-0", "0"},
    PlainCase{"3", "3"},
    PlainCase{"100", "100"},
    PlainCase{"12.5", "12.5"},
    PlainCase{"-12.50", "-12.5"},
    PlainCase{"0.0001", "0.0001"},
    PlainCase{"-1000.001", "-1000.001"},
    PlainCase{"1234567", "1234567"}));

TEST(DecimalTextRoundTrip, PlainTextParsesBack)
{
    for (const std::int64_t units : {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(123456789),
                                     std::numeric_limits<std::int64_t>::max(),
                                     -std::numeric_limits<std::int64_t>::max()}) {
        const Decimal value = Decimal::fromUnits(units);
        // Comparing the optional itself turns a failed parse into a test failure instead of a read
        // of an empty value.
        EXPECT_EQ(Decimal::parse(value.toString()), value);
        EXPECT_EQ(Decimal::parse(value.toPlainString()), value);
        // One unit is 0.0001, so format needs all four places here or the last digits would be
        // lost.
        EXPECT_EQ(Decimal::parse(value.format(4)), value);
    }
}

TEST(AmountFormat, IsGroupedWithTwoPlaces)
{
    EXPECT_EQ(core::formatAmount(*Decimal::parse("-1234.5")), QStringLiteral("-1,234.50"));
    EXPECT_EQ(core::formatAmount(*Decimal::parse("-0.001")), QStringLiteral("0.00"));
    EXPECT_EQ(core::formatAmount(Decimal(1000000)), QStringLiteral("1,000,000.00"));
}

}  // namespace
