#include "report/render/value_format.h"

#include "core/date_formats.h"

#include <QHash>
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

// A ledger shows a few hundred days many thousand times: each day is
// formatted once per pattern and thread.
QString formattedDate(const QDate& day, const QString& pattern)
{
    constexpr qsizetype kCachedDays = 4096;
    thread_local QHash<QString, QHash<qint64, QString>> cache;
    thread_local qsizetype cached = 0;
    QHash<qint64, QString>& days = cache[pattern];
    const auto found = days.constFind(day.toJulianDay());
    if (found != days.cend())
        return *found;
    static const QLocale english(QLocale::English);
    const QString text = pattern.isEmpty() ? core::displayDate(day) : english.toString(day, pattern);
    if (++cached > kCachedDays) {
        cache.clear();
        cached = 0;
    } else {
        days.insert(day.toJulianDay(), text);
    }
    return text;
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
    if (value.type() != Value::Type::DateTime) {
        const QDate day = value.toDate();
        if (!day.isValid())
            return value.toText();
        return formattedDate(day, pattern);
    }
    static const QLocale english(QLocale::English);
    const QDateTime when = value.toDateTime();
    if (pattern.isEmpty())
        return when.time() != QTime(0, 0) ? core::displayDate(when.date()) + when.toString(QStringLiteral(" HH:mm"))
                                           : core::displayDate(when.date());
    return english.toString(when, pattern);
}

}  // namespace report
