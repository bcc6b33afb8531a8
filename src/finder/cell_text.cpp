/*
 * Turns a database value into display text by its column's kind, falling back to the value's own
 * text when it does not convert.
 */
#include "finder/cell_text.h"

#include "core/date_formats.h"
#include "platform/db/column_conversion.h"

namespace finder {

namespace {

QString dateText(const QVariant& value)
{
    const std::optional<QDateTime> moment = db::toDateTime(value);
    // A column is judged from its first rows, so a later value may not be a date and is then shown
    // as it came.
    if (!moment || !moment->isValid())
        return value.toString();
    return core::displayMoment(*moment);
}

QString numberText(const QVariant& value)
{
    if (const auto decimal = db::toDecimal(value))
        return decimal->toPlainString();
    return value.toString();
}

}  // namespace

QString cellText(const QVariant& value, ColumnKind kind)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Date:
        return dateText(value);
    case ColumnKind::Number:
        return numberText(value);
    case ColumnKind::Text:
        break;
    }
    return value.toString();
}

}  // namespace finder
