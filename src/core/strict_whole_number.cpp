/*
 * Checks the form of the text before its size, so that the two failures carry different error
 * numbers: 13 for text that is no number, 6 for one too large.
 */
#include "core/strict_whole_number.h"

#include "core/decimal.h"
#include "core/error.h"

#include <limits>

namespace core {

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

// Takes ASCII digits, a sign in first place and one point at most; "1E3" and "1,000" are refused.
bool plainNumber(const QString& text)
{
    bool digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (!((c == '-' || c == '+') && i == 0) && c != '.')
            return false;
    }
    return digits && text.count('.') <= 1;
}

}  // namespace

std::int32_t strictWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!plainNumber(trimmed))
        throw Error(QStringLiteral("Type mismatch"), kTypeMismatch);
    const std::optional<Decimal> number = Decimal::parse(trimmed);
    if (!number)
        throw Error(QStringLiteral("Overflow"), kOverflow);
    // Rounding comes before the range check, since it can carry a value out: 2147483647.5 becomes
    // 2147483648 and overflows.
    const std::int64_t whole = number->round(0, Decimal::Rounding::HalfToEven).truncated();
    if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min())
        throw Error(QStringLiteral("Overflow"), kOverflow);
    return static_cast<std::int32_t>(whole);
}

}  // namespace core
