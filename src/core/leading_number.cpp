#include "core/leading_number.h"

#include <limits>

namespace core {

std::int64_t leadingNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == '-' || text.at(at) == '+')) {
        negative = text.at(at) == '-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text.at(at) >= '0' && text.at(at) <= '9'; ++at) {
        value = value * 10 + (text.at(at).unicode() - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return negative ? -value : value;
}

std::optional<Decimal> leadingDecimal(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        const bool sign = number.isEmpty() && (c == '-' || c == '+');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.' && !point) {
            point = true;
        } else if (!sign && !digit) {
            break;
        }
        number.append(c);
    }
    if (number.isEmpty() || number == "-" || number == "+" || number == "." || number == "-." || number == "+.")
        return Decimal();
    if (number.endsWith('.'))
        number.chop(1);
    if (number.startsWith('.') || number.startsWith("-.") || number.startsWith("+."))
        number.insert(number.indexOf('.'), '0');
    return Decimal::parse(number);
}

}  // namespace core
