#include "core/leading_number.h"

#include <QRegularExpression>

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

Decimal leadingAmount(const QString& text)
{
    static const QRegularExpression number(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    QString compact = text;
    compact.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
    const QRegularExpressionMatch match = number.match(compact);
    if (!match.hasMatch())
        return Decimal();
    return Decimal::parse(match.captured(0)).value_or(Decimal());
}

}  // namespace core
