/*
 * Writes dates through fixed patterns in the C locale and reads two of those forms back. Both
 * readers split the text into three parts, turn each into a number or -1, and let one shared check
 * decide whether they make a date. Failure is reported as an invalid QDate, which the writers in
 * turn show as empty text.
 */
#include "core/date_formats.h"

#include <QLocale>
#include <QStringList>

namespace core {

namespace {

QString formatted(QDate date, const char* pattern)
{
    if (!date.isValid())
        return {};
    return QLocale::c().toString(date, QLatin1String(pattern));
}

// A number of `minDigits` to `maxDigits` ASCII digits, or -1.
int number(const QString& text, int minDigits, int maxDigits)
{
    // The width limit also keeps the sum below within an int; callers ask for at most four digits.
    // Signs and inner blanks fail the digit test.
    if (text.size() < minDigits || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Matches the same C locale short names that "MMM" writes, so displayed dates can be read back; -1
// when no month matches.
int monthOfName(const QString& name)
{
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(QLocale::c().monthName(month, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return month;
    }
    return -1;
}

// QDate takes negative years as BC, so an unread part must not reach it.
QDate dateOf(int year, int month, int day)
{
    if (year < 0 || month < 0 || day < 0)
        return {};
    // QDate itself rejects days the month lacks, such as 30 February.
    return QDate(year, month, day);
}

}  // namespace

QString displayDate(QDate date) { return formatted(date, "dd-MMM-yyyy"); }
QString userLineDate(QDate date) { return formatted(date, "dd-MMM-yy"); }
QString reportDateDayFirst(QDate date) { return formatted(date, "dd/MM/yyyy"); }
QString reportDateMonthFirst(QDate date) { return formatted(date, "MM/dd/yyyy"); }
QString sysDate(QDate date) { return formatted(date, "yyyyMMdd"); }
QString isoDate(QDate date) { return formatted(date, "yyyy-MM-dd"); }

QString displayMoment(const QDateTime& moment)
{
    const QString day = displayDate(moment.date());
    // Midnight stands for a date without a time, so a moment at exactly 00:00:00 shows the day
    // alone.
    if (!moment.isValid() || moment.time() == QTime(0, 0))
        return day;
    return day + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

QDate parseDisplayDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    // Exactly three parts are required, so a leading or doubled '-' fails. "5-jan-2026" gives
    // 2026, 1, 5.
    if (parts.size() != 3)
        return {};
    return dateOf(number(parts[2], 4, 4), monthOfName(parts[1]), number(parts[0], 1, 2));
}

QDate parseDayFirstDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    return dateOf(number(parts[2], 4, 4), number(parts[1], 1, 2), number(parts[0], 1, 2));
}

}  // namespace core
