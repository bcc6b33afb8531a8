#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace core {

// Exact fixed-point number for money, prices, rates and quantities:
// a 64-bit count of ten-thousandths. Never converted through a binary float.
class Decimal {
public:
    static constexpr int kPlaces = 4;
    static constexpr std::int64_t kScale = 10000;

    enum class Rounding { HalfAwayFromZero, HalfToEven };

    constexpr Decimal() = default;
    constexpr Decimal(int whole) : units_(std::int64_t(whole) * kScale) {}
    // Throws core::Error when the whole number is beyond the range.
    constexpr Decimal(std::int64_t whole) : units_(scaledWhole(whole)) {}

    static constexpr Decimal fromUnits(std::int64_t units) { Decimal d; d.units_ = units; return d; }

    // Parses "123", "-1,234.5", "0.30000000000000004", "1e3", " 12.34 ".
    // Digits past the fourth place are rounded half away from zero.
    // Empty or malformed text, or a value out of range, gives nullopt.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString& text);
    // A literal would otherwise match both overloads above.
    static std::optional<Decimal> parse(const char* text) { return parse(std::string_view(text)); }
    // As parse, but empty or malformed text gives zero (the original's Val()).
    static Decimal fromText(const QString& text);
    // The number a typed box or cell begins with, whatever follows: blanks,
    // tabs and line feeds skipped (also between digits), an optional sign,
    // digits with at most one point, an optional exponent (E or D); "&H" and
    // "&O" begin a hexadecimal or octal whole number. "12abc" 12, "1 250"
    // 1250, "1.5.2" 1.5, "-.5" -0.5, "1,500" 1; no number, or one beyond
    // the range, gives 0. Independent of the workstation's number format.
    static Decimal leading(const QString& text);
    // As leading, but a number beyond the range gives nothing (no number at
    // all still gives 0).
    static std::optional<Decimal> leadingInRange(const QString& text);

    // The decimal of four places and at most 15 digits whose nearest double
    // is `value` (how SQLite hands back a NUMERIC it keeps as REAL): what
    // parsing the double's shortest text gives, without the text. Nothing
    // for any other double.
    static std::optional<Decimal> ofNearestDouble(double value);

    constexpr std::int64_t units() const { return units_; }

    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator-() const;
    // Which product or quotient to use:
    // - `a * b`, `a / b` give four places, rounded half away from zero. Use
    //   them for a figure that is kept at four places (a unit cost, a rate,
    //   a converted quantity) and is not rounded again.
    // - product() and quotient() take every factor and divisor exactly and
    //   round once, to the places and by the rule named. Use them for every
    //   figure that ends at fewer places (a tax, a discount, a commission,
    //   a line amount, an instalment at two places) and for every chain of
    //   products and quotients: `(a * b).round(2)` rounds twice, so 1.2299 ×
    //   0.5 gives 0.62 where product({a, b}, 2, rule) gives 0.61, and
    //   `a / b * b` loses the quotient's dropped places (10 / 3 * 3 is 9.9999).
    // All of them work in a 128-bit intermediate and throw core::Error on
    // division by zero and on overflow ("Overflow"); product() and quotient()
    // overflow also when the exact intermediate (the units of the factors
    // multiplied together) passes 128 bits, about 1.7 × 10^38; a product of
    // up to three factors passes it only when its result is beyond the range too.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;
    // The product of `factors`, rounded once to `places` as round() takes them.
    static Decimal product(std::initializer_list<Decimal> factors, int places, Rounding rule)
    {
        return quotient(factors, {}, places, rule);
    }
    // The product of `factors` divided by the product of `divisors`, rounded
    // once: quotient({amount, rate}, {Decimal(100)}, 2, rule) is a tax.
    static Decimal quotient(std::initializer_list<Decimal> factors, std::initializer_list<Decimal> divisors,
                            int places, Rounding rule);
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    constexpr auto operator<=>(const Decimal&) const = default;

    // Rounds to 0..4 places; negative places round to tens, hundreds, ...
    Decimal round(int places, Rounding rule = Rounding::HalfAwayFromZero) const;
    Decimal abs() const;
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    // Whole part, truncated toward zero.
    std::int64_t truncated() const { return units_ / kScale; }

    // Plain text with "." and exactly `places` decimals (rounded half away
    // from zero), no grouping: "-1234.50". Used for SQL binding and files.
    QString toString(int places = kPlaces) const;
    // Shortest plain text: trailing zeros and a trailing point dropped ("12.5", "3").
    QString toPlainString() const;
    // Grouped with `places` decimals: "#,##0.00" is format(2).
    QString format(int places = 2) const;

private:
    static constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / kScale;
    static constexpr std::int64_t scaledWhole(std::int64_t whole)
    {
        if (whole > kMaxWhole || whole < -kMaxWhole)
            overflow();
        return whole * kScale;
    }
    [[noreturn]] static void overflow();

    std::int64_t units_ = 0;
};

}  // namespace core
