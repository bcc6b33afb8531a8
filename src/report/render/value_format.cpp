/*
 * Shows a value by a pattern that the constructor sorts once into number or other. text() picks
 * the path: number patterns go through the decimal places and grouping read from the pattern, the
 * rest is shown as a date or as plain text. Formatted dates are kept in two caches, by day and by
 * the storage of a date's text, which the const methods fill as they go.
 */
#include "report/render/value_format.h"

#include "core/date_formats.h"

#include <QHash>
#include <QLocale>

namespace report {

namespace {

// An empty pattern is no number pattern, and a single letter, as in "dd.MM.yyyy", makes it a date
// pattern.
bool isNumberPattern(const QString& format)
{
    for (const QChar c : format) {
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return !format.isEmpty();
}

}  // namespace

QString formatValue(const Value& value, const QString& format, bool blankWhenZero)
{
    return ValueFormat(format, blankWhenZero).text(value);
}

ValueFormat::ValueFormat(const QString& format, bool blankWhenZero)
    : pattern_(format == QLatin1String("amount") ? QStringLiteral("#,##0.00") : format), blankWhenZero_(blankWhenZero),
      number_(isNumberPattern(pattern_)), grouped_(pattern_.contains(QLatin1Char(',')))
{
    // In "#,##0.00" the point is at 5 of 8 characters, which leaves 2 places. The count is used
    // for number patterns alone.
    const qsizetype point = pattern_.indexOf(QLatin1Char('.'));
    places_ = point < 0 ? 0 : int(pattern_.size() - point - 1);
}

// A number is left out when it shows as zero at the pattern's places:
// rounded half away from zero, that is below half a step of the last one.
bool ValueFormat::roundsToZero(core::Decimal n) const
{
    if (places_ >= core::Decimal::kPlaces)
        return n.isZero();
    // Two places divide by ten twice, leaving 0.005 in units: 0.004 is blanked, 0.005 shows as
    // 0.01 and stays.
    std::int64_t halfStep = core::Decimal::kScale / 2;
    for (int i = 0; i < places_; ++i)
        halfStep /= 10;
    return n.units() < halfStep && n.units() > -halfStep;
}

// A ledger shows a few hundred days many thousand times: each is formatted once.
QString ValueFormat::dateText(const QDate& day) const
{
    constexpr qsizetype kCachedDays = 4096;
    const auto found = days_.constFind(day.toJulianDay());
    if (found != days_.cend())
        return *found;
    static const QLocale english(QLocale::English);
    const QString text = pattern_.isEmpty() ? core::displayDate(day) : english.toString(day, pattern_);
    // Dropping the whole cache bounds its memory; a day needed again is simply formatted anew.
    if (days_.size() >= kCachedDays)
        days_.clear();
    days_.insert(day.toJulianDay(), text);
    return text;
}

QString ValueFormat::dateOfText(const Value& value, const QString& text) const
{
    constexpr std::size_t kSlots = 1024;
    // Texts without storage of their own (literals, raw data) are not kept.
    if (!text.data_ptr().isMutable()) {
        const QDate day = value.toDate();
        return day.isValid() ? dateText(day) : text;
    }
    if (texts_.empty())
        texts_.resize(kSlots);
    const auto address = reinterpret_cast<quintptr>(text.constData());
    // The shift by 54 keeps the top 10 bits of the product, a slot from 0 to 1023. Texts that meet
    // in one slot replace each other.
    ShownText& slot = texts_[std::size_t((std::uint64_t(address >> 4) * 0x9E3779B97F4A7C15ull) >> 54) % kSlots];
    // Compares the storage address and length, not the characters, so a hit costs no parsing. An
    // equal text stored elsewhere just misses.
    if (slot.text.constData() == text.constData() && slot.text.size() == text.size())
        return slot.shown;
    const QDate day = value.toDate();
    // Text that is no date is shown as it stands, and that outcome is cached too.
    slot.shown = day.isValid() ? dateText(day) : text;
    slot.text = text;
    return slot.shown;
}

QString ValueFormat::text(const Value& value) const
{
    if (value.isNull())
        return {};
    // A whole number past the decimal's range is never zero.
    const bool wide = value.wideWhole().has_value();
    if (number_) {
        if (blankWhenZero_ && !wide && roundsToZero(value.toNumber()))
            return {};
        return value.toNumberText(places_, grouped_);
    }
    // Without a number pattern only an exact zero is blanked, as there are no places to round to.
    if (blankWhenZero_ && value.type() == Value::Type::Number && !wide && value.toNumber().isZero())
        return {};
    switch (value.type()) {
    case Value::Type::Number:
        return value.toText();
    case Value::Type::Date:
    case Value::Type::DateTime:
        break;
    // With a date pattern, other types go on to be tried as dates.
    default:
        if (pattern_.isEmpty())
            return value.toText();
        break;
    }
    if (const QString* text = value.textIf())
        return dateOfText(value, *text);
    if (value.type() != Value::Type::DateTime) {
        const QDate day = value.toDate();
        if (!day.isValid())
            return value.toText();
        return dateText(day);
    }
    static const QLocale english(QLocale::English);
    const QDateTime when = value.toDateTime();
    // Midnight counts as a date without a time, so 00:00 is left off.
    if (pattern_.isEmpty())
        return when.time() != QTime(0, 0) ? core::displayDate(when.date()) + when.toString(QStringLiteral(" HH:mm"))
                                           : core::displayDate(when.date());
    return english.toString(when, pattern_);
}

}  // namespace report
