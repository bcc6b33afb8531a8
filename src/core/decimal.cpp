#include "core/decimal.h"

#include "core/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace core {

namespace {

using Wide = __int128;

constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();
// Beyond this many places left of the point every representable value rounds to zero.
constexpr int kLowestPlaces = -20;

template <typename Integer>
Integer magnitude(Integer value)
{
    return value < 0 ? -value : value;
}

[[noreturn]] void throwOverflow() { throw Error(QStringLiteral("Overflow"), 6); }

// The range is kept symmetric, so negation and abs() can never overflow.
Decimal checked(Wide units)
{
    if (magnitude(units) > kMaxUnits)
        throwOverflow();
    return Decimal::fromUnits(std::int64_t(units));
}

// Kept symmetric too, so that magnitude() holds every product.
constexpr Wide kMaxWide = Wide(static_cast<unsigned __int128>(-1) >> 1);

Wide exactProduct(Wide left, Wide right)
{
    Wide product = 0;
    if (__builtin_mul_overflow(left, right, &product) || product < -kMaxWide)
        throwOverflow();
    return product;
}

// 10^0 to 10^38, every power of ten a Wide holds.
constexpr std::array<Wide, 39> kPowersOfTen = [] {
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Wide powerOfTen(int exponent)
{
    if (exponent >= int(kPowersOfTen.size()))
        throwOverflow();
    return kPowersOfTen[std::size_t(exponent)];
}

template <typename Integer>
Integer roundedQuotientOf(Integer numerator, Integer denominator, Decimal::Rounding rule)
{
    const Integer quotient = numerator / denominator;
    // Compared with what is left to the next step rather than doubled, which
    // could pass the type's bits.
    const Integer rest = magnitude(numerator % denominator);
    const Integer toNextStep = magnitude(denominator) - rest;
    const bool awayFromZero = rest > toNextStep
        || (rest == toNextStep && (rule == Decimal::Rounding::HalfAwayFromZero || quotient % 2 != 0));
    if (!awayFromZero)
        return quotient;
    return (numerator < 0) != (denominator < 0) ? quotient - 1 : quotient + 1;
}

// Multiplies `into` by `by`. In 64 bits false when the product passes the
// range (the work is then done again in 128 bits); in 128 bits passing it
// throws.
bool multiply(std::int64_t& into, std::int64_t by)
{
    return !__builtin_mul_overflow(into, by, &into) && into != std::numeric_limits<std::int64_t>::min();
}

bool multiply(Wide& into, Wide by)
{
    into = exactProduct(into, by);
    return true;
}

template <typename Integer>
bool multiplyByPowerOfTen(Integer& into, int exponent)
{
    constexpr int kMost64BitExponent = 18;
    if (std::is_same_v<Integer, std::int64_t> && exponent > kMost64BitExponent)
        return false;
    return multiply(into, Integer(powerOfTen(exponent)));
}

// The units of Decimal::quotient worked in `Integer`; nothing when a step
// passes 64 bits. Nearly every figure's steps fit 64 bits, where each is a
// single instruction; 128-bit products and divisions cost several times more.
template <typename Integer>
std::optional<std::int64_t> quotientUnits(std::initializer_list<Decimal> factors,
                                          std::initializer_list<Decimal> divisors, int places,
                                          Decimal::Rounding rule)
{
    Integer numerator = 1;
    Integer denominator = 1;
    for (const Decimal factor : factors) {
        if (!multiply(numerator, factor.units()))
            return std::nullopt;
    }
    for (const Decimal divisor : divisors) {
        if (divisor.isZero())
            throw Error(QStringLiteral("Division by zero"), 11);
        if (!multiply(denominator, divisor.units()))
            return std::nullopt;
    }
    if (places < kLowestPlaces)
        return 0;
    places = std::min(places, Decimal::kPlaces);
    // Each factor carries four places and each divisor takes four away; the
    // rest shifts the value to count in steps of the places kept.
    const int shift = Decimal::kPlaces * (int(divisors.size()) - int(factors.size())) + places;
    if (!(shift > 0 ? multiplyByPowerOfTen(numerator, shift) : multiplyByPowerOfTen(denominator, -shift)))
        return std::nullopt;
    Integer steps = roundedQuotientOf(numerator, denominator, rule);
    if (!multiplyByPowerOfTen(steps, Decimal::kPlaces - places))
        return std::nullopt;
    return checked(steps).units();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads the whole part, with "," allowed only between full groups of three.
bool readWholeDigits(std::string_view& text, std::string& digits)
{
    int groupLength = 0;
    bool grouped = false;
    while (!text.empty()) {
        const char c = text.front();
        if (isDigit(c)) {
            digits += c;
            ++groupLength;
        } else if (c == ',') {
            if (groupLength == 0 || groupLength > 3 || (grouped && groupLength != 3))
                return false;
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    return !grouped || groupLength == 3;
}

// Exponents far past the range are clamped; they overflow or round to zero all the same.
bool readExponent(std::string_view text, int& exponent)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        value = std::min(value * 10 + (c - '0'), 100000);
    }
    exponent = negative ? -value : value;
    return true;
}

// Units of `digits` × 10^shift, the dropped digits rounded half away from zero.
std::optional<Wide> unitsOf(std::string_view digits, int shift)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return Wide(0);
    const int kept = int(digits.size()) + shift;
    if (kept > std::numeric_limits<std::int64_t>::digits10 + 1)
        return std::nullopt;
    Wide units = 0;
    for (int i = 0; i < kept; ++i)
        units = units * 10 + (i < int(digits.size()) ? digits[i] - '0' : 0);
    if (kept >= 0 && kept < int(digits.size()) && digits[kept] >= '5')
        ++units;
    if (units > kMaxUnits)
        return std::nullopt;
    return units;
}

// Plain text as the back ends give numbers ("-12.5000"), at most 14 whole
// digits and four places, read in one pass; nothing for any other text,
// which the full reading takes.
std::optional<std::int64_t> plainUnits(std::string_view text)
{
    constexpr std::size_t kMostWholeDigits = 14;
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        ++i;
    const std::size_t wholeStart = i;
    // The length first: more digits would overflow the units.
    std::size_t wholeEnd = wholeStart;
    while (wholeEnd < text.size() && isDigit(text[wholeEnd]))
        ++wholeEnd;
    if (wholeEnd == wholeStart || wholeEnd - wholeStart > kMostWholeDigits)
        return std::nullopt;
    std::int64_t units = 0;
    for (; i < wholeEnd; ++i)
        units = units * 10 + (text[i] - '0');
    int places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]) && places < Decimal::kPlaces; ++i, ++places)
            units = units * 10 + (text[i] - '0');
    }
    if (i != text.size())
        return std::nullopt;
    units *= std::int64_t(kPowersOfTen[std::size_t(Decimal::kPlaces - places)]);
    return negative ? -units : units;
}

// Written backwards into the text's own buffer: reports format amounts by
// the hundred thousand.
QString render(std::int64_t units, int places, bool withGroups)
{
    places = std::max(places, 0);
    const int kept = std::min(places, Decimal::kPlaces);
    // Rounded half away from zero in 64 bits: the quotient is never larger
    // than the units, and twice the rest stays below twice 10^4.
    const auto dropped = std::int64_t(kPowersOfTen[Decimal::kPlaces - kept]);
    const std::int64_t rest = units % dropped;
    std::int64_t scaled = units / dropped;
    if (2 * (rest < 0 ? -rest : rest) >= dropped)
        scaled += units < 0 ? -1 : 1;
    const auto scale = std::uint64_t(kPowersOfTen[kept]);
    const std::uint64_t size = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    std::uint64_t whole = size / scale;
    std::uint64_t fraction = size % scale;
    int wholeDigits = 1;
    for (std::uint64_t rest = whole / 10; rest > 0; rest /= 10)
        ++wholeDigits;
    const int separators = withGroups ? (wholeDigits - 1) / 3 : 0;
    const qsizetype length = (scaled < 0 ? 1 : 0) + wholeDigits + separators + (places > 0 ? places + 1 : 0);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data() + length;
    if (places > 0) {
        for (int i = places; i > kept; --i)
            *--out = u'0';
        for (int i = 0; i < kept; ++i, fraction /= 10)
            *--out = QChar(char16_t(u'0' + fraction % 10));
        *--out = u'.';
    }
    for (int n = 0; n == 0 || whole > 0; ++n, whole /= 10) {
        if (withGroups && n > 0 && n % 3 == 0)
            *--out = u',';
        *--out = QChar(char16_t(u'0' + whole % 10));
    }
    if (scaled < 0)
        *--out = u'-';
    return text;
}

}  // namespace

void Decimal::overflow()
{
    throwOverflow();
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    if (const auto units = plainUnits(text))
        return fromUnits(*units);
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    if (!readWholeDigits(text, digits))
        return std::nullopt;
    int fractionDigits = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        while (!text.empty() && isDigit(text.front())) {
            digits += text.front();
            ++fractionDigits;
            text.remove_prefix(1);
        }
    }
    if (digits.empty())
        return std::nullopt;
    int exponent = 0;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        if (!readExponent(text.substr(1), exponent))
            return std::nullopt;
        text = {};
    }
    if (!text.empty())
        return std::nullopt;
    const auto units = unitsOf(digits, exponent - fractionDigits + kPlaces);
    if (!units)
        return std::nullopt;
    return fromUnits(std::int64_t(negative ? -*units : *units));
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    // Numbers are short and plain: read them without a copy on the heap.
    // The blanks trimmed are the same as QString's for such text.
    char ascii[64];
    if (text.size() <= qsizetype(sizeof ascii)) {
        std::size_t size = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                break;
            ascii[size++] = char(c.unicode());
        }
        if (size == std::size_t(text.size()))
            return parse(std::string_view(ascii, size));
    }
    const QByteArray bytes = text.trimmed().toUtf8();
    return parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<Decimal> Decimal::ofNearestDouble(double value)
{
    // A whole number, a half, a quarter down to a sixteenth is the decimal
    // it holds exactly (the scaling by 16 is exact): no rounding and no
    // division to prove it.
    constexpr double kMostUnits = 1e15;
    constexpr double kSixteenths = 16;
    if (const double sixteenths = value * kSixteenths;
        std::fabs(value) < kMostUnits / double(kScale) && sixteenths == double(std::int64_t(sixteenths)))
        return fromUnits(std::int64_t(sixteenths) * (kScale / std::int64_t(kSixteenths)));
    const double scaled = std::round(value * double(kScale));
    if (!(std::fabs(scaled) < kMostUnits) || scaled / double(kScale) != value)
        return std::nullopt;
    return fromUnits(std::int64_t(scaled));
}

Decimal Decimal::fromText(const QString& text)
{
    return parse(text).value_or(Decimal());
}

Decimal Decimal::operator+(Decimal o) const { return checked(Wide(units_) + o.units_); }
Decimal Decimal::operator-(Decimal o) const { return checked(Wide(units_) - o.units_); }
Decimal Decimal::operator-() const { return checked(-Wide(units_)); }

Decimal Decimal::operator*(Decimal o) const { return product({*this, o}, kPlaces, Rounding::HalfAwayFromZero); }

Decimal Decimal::operator/(Decimal o) const { return quotient({*this}, {o}, kPlaces, Rounding::HalfAwayFromZero); }

Decimal Decimal::quotient(std::initializer_list<Decimal> factors, std::initializer_list<Decimal> divisors,
                          int places, Rounding rule)
{
    if (const auto units = quotientUnits<std::int64_t>(factors, divisors, places, rule))
        return fromUnits(*units);
    return fromUnits(*quotientUnits<Wide>(factors, divisors, places, rule));
}

Decimal Decimal::round(int places, Rounding rule) const { return product({*this}, places, rule); }

Decimal Decimal::abs() const { return units_ < 0 ? -*this : *this; }

QString Decimal::toString(int places) const { return render(units_, places, false); }

QString Decimal::toPlainString() const
{
    int places = kPlaces;
    for (std::int64_t rest = units_; places > 0 && rest % 10 == 0; rest /= 10)
        --places;
    return toString(places);
}

QString Decimal::format(int places) const { return render(units_, places, true); }

}  // namespace core
