/*
 * Makes the grid rows for a run of post-dated cheques, one number and one month apart, and reads a
 * date back from a grid cell. Bad input comes back as text in the refusal field, with no rows,
 * instead of as an exception.
 */
#include "tools/remitta/cheque_series.h"

#include "core/date_formats.h"
#include "core/decimal.h"

#include <cmath>
#include <optional>

namespace remitta {

namespace {

const QString dateForm = QStringLiteral("dd-MMM-yyyy");
// A bundle of post-dated cheques is a few years' instalments; a wider range
// is a typing slip, which would fill the grid for minutes.
constexpr std::int64_t mostCheques = 1000;

std::optional<std::int64_t> wholeNumber(const QString& text)
{
    const auto number = core::Decimal::parse(text.trimmed());
    if (!number)
        return std::nullopt;
    // A fraction is rounded away, not refused: "100.4" counts as 100.
    return number->round(0).truncated();
}

QDate dueDate(const QDate& start, int month)
{
    // Counted from the start date each time, so a shifted date does not move later ones. From 31
    // January 2025 the dates are 1 February, 1 March (28 February is a Friday) and 31 March.
    QDate due = start.addMonths(month);  // the month's last day when the day is missing
    if (due.dayOfWeek() == Qt::Friday)
        due = due.addDays(1);
    return due;
}

QString thousands(const core::Decimal& total)
{
    const std::int64_t whole = total.round(0).truncated();
    // A total that rounds to 0 gives empty text; 1234567 gives "1,234,567".
    if (whole == 0)
        return {};
    return QLocale(QLocale::English).toString(qlonglong(whole));
}

}  // namespace

ChequeSeries createSeries(const QString& fromChequeNo, const QString& toChequeNo, const QString& amount,
                          const QDate& startDate, const QLocale& locale)
{
    ChequeSeries series;
    const auto first = wholeNumber(fromChequeNo);
    const auto last = wholeNumber(toChequeNo);
    // Both ends count, so 1 to 1000 differs by 999 and passes, while 1 to 1001 is refused. A last
    // number below the first also passes and gives no rows.
    if (!first || !last || *last - *first >= mostCheques) {
        series.refusal = QStringLiteral("Invalid cheque no.");
        return series;
    }
    const auto chequeAmount = core::Decimal::parse(amount.trimmed());
    if (!chequeAmount) {
        series.refusal = QStringLiteral("Invalid cheque amount.");
        return series;
    }
    core::Decimal total;
    for (std::int64_t number = *first; number <= *last; ++number) {
        const int month = int(number - *first);
        const QDate due = dueDate(startDate, month);
        series.rows.push_back({QString::number(month + 1), QString::number(number), locale.toString(due, dateForm),
                               locale.toString(due, QStringLiteral("dddd")), amount});
        total += *chequeAmount;
    }
    series.countLabel = QStringLiteral("%1 cheques (%2)").arg(series.rows.size()).arg(thousands(total));
    return series;
}

QDate chequeDateOf(const QString& cell, const QLocale& locale)
{
    // Tries the form createSeries writes, so pass the same locale; other spellings go to
    // parseDisplayDate.
    const QDate date = locale.toDate(cell.trimmed(), dateForm);
    return date.isValid() ? date : core::parseDisplayDate(cell);
}

}  // namespace remitta
