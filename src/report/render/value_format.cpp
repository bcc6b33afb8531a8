#include "report/render/value_format.h"

#include "core/date_formats.h"

#include <QLocale>

namespace report {

namespace {

bool isNumberPattern(const QString& format)
{
    for (const QChar c : format) {
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return !format.isEmpty();
}

QString number(core::Decimal n, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int places = point < 0 ? 0 : int(pattern.size() - point - 1);
    return pattern.contains(QLatin1Char(',')) ? n.format(places) : n.toString(places);
}

}  // namespace

QString formatValue(const Value& value, const QString& format, bool blankWhenZero)
{
    if (value.isNull())
        return {};
    const QString pattern = format == QLatin1String("amount") ? QStringLiteral("#,##0.00") : format;
    if (isNumberPattern(pattern)) {
        const core::Decimal n = value.toNumber();
        if (blankWhenZero && n.round(int(pattern.size())).isZero())
            return {};
        return number(n, pattern);
    }
    if (blankWhenZero && value.type() == Value::Type::Number && value.toNumber().isZero())
        return {};
    switch (value.type()) {
    case Value::Type::Number:
        return value.toNumber().toPlainString();
    case Value::Type::Date:
    case Value::Type::DateTime:
        break;
    default:
        if (pattern.isEmpty())
            return value.toText();
        break;
    }
    static const QLocale english(QLocale::English);
    if (value.type() != Value::Type::DateTime) {
        const QDate day = value.toDate();
        if (!day.isValid())
            return value.toText();
        return pattern.isEmpty() ? core::displayDate(day) : english.toString(day, pattern);
    }
    const QDateTime when = value.toDateTime();
    if (pattern.isEmpty())
        return when.time() != QTime(0, 0) ? core::displayDate(when.date()) + when.toString(QStringLiteral(" HH:mm"))
                                           : core::displayDate(when.date());
    return english.toString(when, pattern);
}

}  // namespace report
