#include "widgets/setup_key.h"

#include "core/code_mask.h"

#include <limits>

namespace widgets {

namespace {

bool isBlank(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

SetupKey numericKey(const QString& text)
{
    // Read as a typed number is read: blanks anywhere are skipped.
    QString kept;
    for (const QChar c : text) {
        if (!isBlank(c))
            kept.append(c);
    }
    qsizetype at = 0;
    const bool negative = at < kept.size() && kept.at(at) == '-';
    if (at < kept.size() && (kept.at(at) == '-' || kept.at(at) == '+'))
        ++at;
    std::int64_t value = 0;
    bool overflow = false;
    for (; at < kept.size() && isDigit(kept.at(at)); ++at) {
        value = value * 10 + (kept.at(at).unicode() - '0');
        overflow = overflow || value > std::numeric_limits<std::int32_t>::max();
        if (overflow)
            value = 0;
    }
    bool fraction = false;
    if (at < kept.size() && kept.at(at) == '.') {
        for (++at; at < kept.size() && isDigit(kept.at(at)); ++at)
            fraction = fraction || kept.at(at) != '0';
    }
    if (overflow || fraction)
        return {SetupKey::State::Refused, text, 0};
    if (value == 0)
        return {};
    const std::int64_t number = negative ? -value : value;
    return {SetupKey::State::Ready, QString::number(number), number};
}

SetupKey textKey(const QString& text)
{
    if (text.isEmpty())
        return {};
    return {SetupKey::State::Ready, text, 0};
}

SetupKey itemCodeKey(const QString& maskedText)
{
    if (core::itemCodeMask().isEmpty(maskedText))
        return {};
    return {SetupKey::State::Ready, maskedText, 0};
}

}  // namespace widgets
