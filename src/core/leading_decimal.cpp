/*
 * Reads a number off the front of a text in one pass, through a reader that steps over white space
 * before showing each character. Accepted characters are gathered into a string for
 * Decimal::parse, while "&H" and "&O" numbers are summed directly. A failure in either ends as 0.
 */
#include "core/leading_decimal.h"

#include <optional>

namespace core {

namespace {

class LeadingText {
public:
    explicit LeadingText(const QString& text) : text_(text) {}

    // Moves past white space itself, so take() must follow a peek() to drop the character just
    // shown. At the end it gives a null QChar, which stops the digit loops.
    QChar peek()
    {
        while (at_ < text_.size() && text_.at(at_).isSpace())
            ++at_;
        return at_ < text_.size() ? text_.at(at_) : QChar();
    }
    void take() { ++at_; }

private:
    const QString& text_;
    qsizetype at_ = 0;
};

std::optional<Decimal> radixNumber(LeadingText& text, int radix)
{
    std::int64_t value = 0;
    bool any = false;
    for (;;) {
        bool ok = false;
        const int digit = QString(text.peek()).toInt(&ok, 16);
        if (!ok || digit >= radix || text.peek().isNull())
            break;
        // Tested before multiplying: value is at most 2^40 here, so a hexadecimal step stays near
        // 2^44, well inside 64 bits.
        if (value > (std::int64_t(1) << 40))
            return std::nullopt;
        value = value * radix + digit;
        any = true;
        text.take();
    }
    return any ? std::optional<Decimal>(Decimal(value)) : std::nullopt;
}

void takeDigits(LeadingText& text, QString& into)
{
    while (text.peek().isDigit() && text.peek().unicode() < 128) {
        into += text.peek();
        text.take();
    }
}

}  // namespace

Decimal leadingDecimal(const QString& text)
{
    LeadingText reader(text);
    if (reader.peek() == '&') {
        reader.take();
        const QChar kind = reader.peek().toUpper();
        if (kind != 'H' && kind != 'O')
            return {};
        reader.take();
        return radixNumber(reader, kind == 'H' ? 16 : 8).value_or(Decimal());
    }
    QString number;
    if (reader.peek() == '-' || reader.peek() == '+') {
        number += reader.peek();
        reader.take();
    }
    takeDigits(reader, number);
    if (reader.peek() == '.') {
        number += '.';
        reader.take();
        takeDigits(reader, number);
    }
    const QChar exponent = reader.peek().toUpper();
    if (exponent == 'E' || exponent == 'D') {
        QString power = "E";
        reader.take();
        if (reader.peek() == '-' || reader.peek() == '+') {
            power += reader.peek();
            reader.take();
        }
        // A marker without digits is dropped: "12E+" stays 12, while "1.5D2" goes on as 1.5E2.
        const qsizetype before = power.size();
        takeDigits(reader, power);
        if (power.size() > before)
            number += power;
    }
    return Decimal::parse(number).value_or(Decimal());
}

}  // namespace core
