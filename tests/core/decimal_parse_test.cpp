/*
 * Checks how Decimal is read from text and from a double. parse gives exact units or nothing,
 * fromText turns the same failure into zero, and ofNearestDouble accepts a double only if it is
 * the closest one to a four-place decimal. Tables cover the grammar and the range limits, and
 * seeded random values compare the results with a second way of reaching them.
 */
#include "core/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using core::Decimal;

struct GoodText {
    const char* text;
    std::int64_t units;
};

class DecimalParseGood : public testing::TestWithParam<GoodText> {};

TEST_P(DecimalParseGood, GivesExactUnits)
{
    const auto parsed = Decimal::parse(GetParam().text);
    // ASSERT stops the test here, since the next lines dereference the optional.
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_EQ(parsed->units(), GetParam().units) << GetParam().text;
    EXPECT_EQ(Decimal::parse(QString::fromLatin1(GetParam().text)), parsed);
}

// The fifth decimal place decides the rounding: 0.12345 is 1234.5 units and gives 1235, while
// 0.12344999 gives 1234. The exponent counts first, so -2.5e-4 is -2.5 units and gives -3. At the
// top, ...5807|4 rounds down onto the largest value; the same digits ending in 5 are in the bad
// list, as rounding up leaves the range.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalParseGood, testing::Values(
    GoodText{"0", 0},
    GoodText{"123", 1230000},
    GoodText{"-123", -1230000},
    GoodText{"+7", 70000},
    GoodText{" 12.34 ", 123400},
    GoodText{"\t-0.5\r\n", -5000},
    GoodText{".5", 5000},
    GoodText{"-.5", -5000},
    GoodText{"5.", 50000},
    GoodText{"007.50", 75000},
    GoodText{"1,234.5", 12345000},
    GoodText{"-1,234,567.89", -12345678900},
    GoodText{"0.30000000000000004", 3000},
    GoodText{"0.12345", 1235},
    GoodText{"-0.12345", -1235},
    GoodText{"0.12344999", 1234},
    GoodText{"0.00005", 1},
    GoodText{"0.00004999", 0},
    GoodText{"9.99995", 100000},
    GoodText{"1e3", 10000000},
    GoodText{"1E+3", 10000000},
    GoodText{"1.5E-2", 150},
    GoodText{"-2.5e-5", 0},
    GoodText{"-2.5e-4", -3},
    GoodText{"12345e-4", 12345},
    GoodText{"0e99999999", 0},
    GoodText{"1e-99999999", 0},
    GoodText{"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
    GoodText{"-922337203685477.5807", -std::numeric_limits<std::int64_t>::max()},
    GoodText{"922337203685477.58074", std::numeric_limits<std::int64_t>::max()},
    GoodText{"0000000000000000000000001", 10000},
    // Longer than a 64-bit count holds: read by their length, never multiplied out.
    GoodText{"000000000000000000000012.5", 125000},
    GoodText{"-0000000000000000000000000000000000000001", -10000}));

class DecimalParseBad : public testing::TestWithParam<const char*> {};

TEST_P(DecimalParseBad, GivesNothing)
{
    EXPECT_FALSE(Decimal::parse(GetParam()).has_value()) << GetParam();
    // fromText cannot be used to detect bad input, because its zero looks the same as a parsed
    // "0".
    EXPECT_EQ(Decimal::fromText(QString::fromLatin1(GetParam())), Decimal()) << GetParam();
}

// Commas must separate groups of exactly three whole digits, so "1,2" and "12,34.5" fail. The last
// two numbers are 2^64 + 1 and 2^63: a 64-bit count that wrapped would turn the first into 1 and
// accept it.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalParseBad, testing::Values(
    "", "   ", "-", "+", ".", "-.", "abc", "12abc", "1.2.3", "1..2", "--1", "+-1", "- 1",
    "1 000", "1,2", "1,2345", ",123", "123,", "1,,234", "12,34.5", "1.234,5", "1,234.5,6",
    "e3", "1e", "1e+", "1e3.5", "1e3e4", "0x10", "1.5%", "$5", "inf", "nan",
    "922337203685477.58075", "-922337203685477.58075", "922337203685478", "1e15",
    "99999999999999999999999", "1e99999999", "123456789012345678901234567890", "-99999999999999999999.5",
    "18446744073709551617", "9223372036854775808"));

// Plain digits, as the back ends give numbers, read as the same text among
// blanks: up to 16 whole digits, none to six places, either sign.
TEST(DecimalParseText, PlainDigitsReadAsTheSameTextAmongBlanks)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::string text = random() % 2 ? "-" : "";
        // Zero to 16 digits: the range ends within 15 whole digits, so some texts overflow, and
        // zero digits with no point leaves "" or "-".
        const int whole = int(random() % 17);
        const int places = int(random() % 8) - 1;  // -1: no point
        for (int i = 0; i < whole; ++i)
            text += char('0' + random() % 10);
        if (places >= 0)
            text += '.';
        for (int i = 0; i < places; ++i)
            text += char('0' + random() % 10);
        // Rejected texts count too: both calls must then give nothing.
        EXPECT_EQ(Decimal::parse(text), Decimal::parse(" " + text + " ")) << text;
    }
}

TEST(DecimalParseText, UnicodeBlanksAreTrimmed)
{
    // A no-break space in front and an em space behind are trimmed like ordinary blanks.
    EXPECT_EQ(Decimal::parse(QStringLiteral("\u00a012.5\u2003")), Decimal::parse("12.5"));
}

TEST(DecimalParseText, NonAsciiDigitsAreRejected)
{
    // These are the Arabic-Indic digits one and two, which Unicode classes as digits, so a check
    // by QChar::isDigit would let them through.
    EXPECT_FALSE(Decimal::parse(QStringLiteral("\u0661\u0662")).has_value());
}

TEST(DecimalParseText, FromTextReadsGoodText)
{
    EXPECT_EQ(Decimal::fromText(QStringLiteral("1,250.75")), *Decimal::parse("1250.75"));
}

TEST(DecimalParseText, ADoubleIsTheDecimalItIsNearestTo)
{
    // 0.1 + 0.2 is a neighbour of the double nearest to 0.3, not that double itself, so it is
    // refused. 1.23456 needs a fifth place, and 1e15 lies outside the range.
    const struct {
        double value;
        const char* decimal;  // nullptr: none
    } cases[] = {
        {0.5, "0.5"},          {-0.25, "-0.25"},        {12.3456, "12.3456"}, {40, "40"},
        {99999999999.9999, "99999999999.9999"},       {0.1 + 0.2, nullptr}, {1.23456, nullptr},
        {1e15, nullptr},       {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {std::numeric_limits<double>::infinity(), nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::ofNearestDouble(c.value), c.decimal ? Decimal::parse(c.decimal) : std::nullopt)
            << c.value;
    }
}

// Around every kind of value a shortcut could get wrong (neighbours of
// four-place decimals, of sixteenths and of powers of two, the range's
// ends), it agrees with dividing the rounded units back.
TEST(DecimalParseText, ADoubleNearADecimalIsCheckedExactly)
{
    const auto divided = [](double value) -> std::optional<Decimal> {
        const double scaled = std::round(value * 1e4);
        // The comparison is negated so that NaN, for which it is false, also gives nothing. Below
        // 1e15 a whole number is exact in a double, so dividing by 1e4 yields the double nearest
        // to that decimal, and equality proves the match.
        if (!(std::fabs(scaled) < 1e15) || scaled / 1e4 != value)
            return std::nullopt;
        return Decimal::fromUnits(std::int64_t(scaled));
    };
    std::vector<double> values{0.0, -0.0, 0.00005, 0.000049999999999999996, 0.00015, 5e-324, 1e11, 99999999999.9375,
                               std::ldexp(1.0, 36), std::ldexp(1.0, -14)};
    std::mt19937_64 random(34);
    for (int i = 0; i < 200000; ++i) {
        // Odd rounds draw units from the whole range below 1e15, even rounds from below 1e9, so
        // small amounts are covered as well.
        const std::int64_t units = std::int64_t(random() % 1'000'000'000'000'000) / (i % 2 ? 1 : 1'000'000);
        values.push_back(double(i % 4 < 2 ? units : -units) / 1e4);
        // Powers from 2^-15 to 2^36, tripled in one round out of three; the largest of those pass
        // 1e11 and must be refused.
        values.push_back(std::ldexp(1.0, int(random() % 52) - 15) * (i % 3 ? 1 : 3));
        // A sixteenth is 0.0625, exact both in binary and in four decimal places.
        values.push_back(double(std::int64_t(random() % 1'600'000'000'000)) / 16);
        // Bit patterns of positive doubles sort like their values, so a pattern below that of 1e11
        // is a double from 0 up to it, of widely varying magnitude.
        values.push_back(std::bit_cast<double>(random() % std::bit_cast<std::uint64_t>(1e11)));
    }
    for (const double value : values) {
        // Starts two representable doubles below the value and steps through five, ending two
        // above it, so the value itself comes third.
        for (double near = std::nextafter(std::nextafter(value, -1e300), -1e300), step = 0; step < 5;
             ++step, near = std::nextafter(near, 1e300)) {
            EXPECT_EQ(Decimal::ofNearestDouble(near), divided(near)) << std::hexfloat << near;
            // The sign must not change the outcome, so each neighbour is tried negated too.
            EXPECT_EQ(Decimal::ofNearestDouble(-near), divided(-near)) << std::hexfloat << -near;
        }
    }
}

}  // namespace
