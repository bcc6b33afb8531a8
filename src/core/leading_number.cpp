/*
 * Gathers the number at the front of a text into a plain ASCII string, tidies it into a form with
 * digits on both sides of any point, and gives it to Decimal::parse. leadingInRange does the
 * reading and keeps "no number" (0) apart from "out of range" (nothing); leading turns both into
 * 0, and leadingNumber cuts its result to a whole 32-bit number.
 */
#include "core/leading_number.h"

#include "core/decimal.h"

#include <limits>
#include <string>
#include <string_view>

namespace core {

namespace {

bool isBlankChar(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigitChar(QChar c) { return c >= '0' && c <= '9'; }

// Reads the text left to right, skipping blanks between any two characters.
class LeadingReader {
public:
    explicit LeadingReader(const QString& text) : text_(text) { skipBlanks(); }

    // Blanks are already skipped by the constructor and take(), so this only looks; the null QChar
    // at the end matches no digit, sign or point.
    QChar peek() const { return at_ < text_.size() ? text_.at(at_) : QChar(); }
    void take()
    {
        ++at_;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && isBlankChar(text_.at(at_)))
            ++at_;
    }

    const QString& text_;
    qsizetype at_ = 0;
};

// A character that is no digit at all takes the value `base`, so the one test below turns it away
// along with digits too large for the base, such as 8 in octal.
int digitValue(QChar c, int base)
{
    const char16_t u = c.toLower().unicode();
    const int value = u >= '0' && u <= '9' ? u - '0' : u >= 'a' && u <= 'f' ? u - 'a' + 10 : base;
    return value < base ? value : -1;
}

// "&H1F" or "&O17": a whole number in base 16 or 8; nothing beyond 32 bits.
std::optional<Decimal> radixNumber(LeadingReader& reader, int base)
{
    std::int64_t value = 0;
    for (int digit; (digit = digitValue(reader.peek(), base)) >= 0;) {
        value = value * base + digit;
        // Checked after each digit, so value is below 2^31 before the next multiplication and
        // cannot overflow. "&H7FFFFFFF" passes, "&H80000000" gives nothing; "&H" without digits
        // gives 0.
        if (value > Decimal(std::numeric_limits<std::int32_t>::max()).truncated())
            return std::nullopt;
        reader.take();
    }
    return Decimal(value);
}

}  // namespace

Decimal Decimal::leading(const QString& text)
{
    return leadingInRange(text).value_or(Decimal());
}

std::optional<Decimal> Decimal::leadingInRange(const QString& text)
{
    LeadingReader reader(text);
    if (reader.peek() == '&') {
        reader.take();
        const QChar radix = reader.peek().toUpper();
        if (radix != 'H' && radix != 'O')
            return Decimal();
        reader.take();
        return radixNumber(reader, radix == 'H' ? 16 : 8);
    }
    // The number's characters are all ASCII: gathered without a QString.
    std::string number;
    const auto append = [&number](QChar c) { number += char(c.unicode()); };
    if (reader.peek() == '-' || reader.peek() == '+') {
        append(reader.peek());
        reader.take();
    }
    bool digits = false;
    while (isDigitChar(reader.peek())) {
        append(reader.peek());
        digits = true;
        reader.take();
    }
    if (reader.peek() == '.') {
        number += '.';
        reader.take();
        while (isDigitChar(reader.peek())) {
            append(reader.peek());
            digits = true;
            reader.take();
        }
    }
    // A lone sign or point, as in "-." or "abc", is a valid 0 and not a range failure.
    if (!digits)
        return Decimal();
    // "12." becomes "12"; a digit is sure to remain, since digits were seen.
    if (number.back() == '.')
        number.pop_back();
    // An exponent counts only when digits follow it.
    if (reader.peek().toUpper() == 'E' || reader.peek().toUpper() == 'D') {
        std::string exponent = "e";
        reader.take();
        if (reader.peek() == '-' || reader.peek() == '+') {
            exponent += char(reader.peek().unicode());
            reader.take();
        }
        bool exponentDigits = false;
        while (isDigitChar(reader.peek())) {
            exponent += char(reader.peek().unicode());
            exponentDigits = true;
            reader.take();
        }
        if (exponentDigits)
            number += exponent;
    }
    // Puts a zero before a leading point: ".5" becomes "0.5" and "-.5" becomes "-0.5", while "1.5"
    // has a digit there and is left alone.
    const std::size_t point = number.find('.');
    if (point == 0 || (point == 1 && !isDigitChar(QChar(number[0]))))
        number.insert(point, 1, '0');
    return parse(std::string_view(number));
}

std::int64_t leadingNumber(const QString& text)
{
    const std::int64_t whole = Decimal::leading(text).truncated();
    if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min())
        return 0;
    return whole;
}


}  // namespace core
