/*
 * Reads a QVariant cell as text, number or flag, and orders two cells for sorting. cellNumber is
 * the base of the numeric readers: it gives nothing where there is no number, and cellDecimal
 * turns that into zero. Booleans are kept out of cellNumber, so each reader decides for itself
 * what a flag counts as.
 */
#include "widgets/cell_value.h"

#include <QMetaType>

namespace widgets {

QString cellText(const QVariant& value)
{
    if (isDecimalCell(value))
        return value.value<core::Decimal>().toPlainString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

std::optional<core::Decimal> cellNumber(const QVariant& value)
{
    if (isDecimalCell(value))
        return value.value<core::Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return core::Decimal(std::int64_t(value.toLongLong()));
    case QMetaType::Bool:
        return std::nullopt;
    default:
        // Types not listed above, doubles included, are read through their text.
        return core::Decimal::parse(value.toString());
    }
}

core::Decimal cellDecimal(const QVariant& value)
{
    // Must come before cellNumber, which gives nothing for a flag and would make true read as 0.
    if (value.typeId() == QMetaType::Bool)
        return core::Decimal(value.toBool() ? 1 : 0);
    return cellNumber(value).value_or(core::Decimal());
}

bool cellFlag(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
               || !core::Decimal::fromText(text).isZero();
    }
    return !cellDecimal(value).isZero();
}

core::Decimal leadingCellNumber(const QVariant& value)
{
    // Text and flags go by their leading characters instead: "12abc" gives 12, and true, read as
    // "True", gives 0.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Bool) {
        if (const auto number = cellNumber(value))
            return *number;
    }
    return core::Decimal::leading(cellText(value));
}

bool cellBefore(const QVariant& a, const QVariant& b)
{
    const auto numberA = cellNumber(a);
    const auto numberB = cellNumber(b);
    if (numberA && numberB)
        return *numberA < *numberB;
    // Exactly one cell is a number here, and it goes first: 5 is before "abc", and "abc" is not
    // before 5. An empty cell counts as text, so it follows the numbers.
    if (numberA || numberB)
        return bool(numberA);
    return cellText(a).compare(cellText(b), Qt::CaseInsensitive) < 0;
}

QVariant decimalCell(core::Decimal value)
{
    return QVariant::fromValue(value);
}

bool isDecimalCell(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<core::Decimal>();
}

}  // namespace widgets
