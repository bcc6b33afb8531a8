/*
 * Wraps text and integers as QVariant values of a fixed number type, whichever dialog sends them.
 */
#include "inventory/reports/print_values.h"

#include "core/error.h"
#include "core/strict_whole_number.h"

#include <cmath>
#include <cstdint>

namespace inventory {

QVariant whole32(const QString& text)
{
    return QVariant::fromValue(core::strictWholeNumber(text));
}

QVariant quantity(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw core::Error(QStringLiteral("Type mismatch"), 13);
    return QVariant::fromValue(value);
}

QVariant short16(int value)
{
    // The cast checks no range; callers must stay within -32768 to 32767.
    return QVariant::fromValue(static_cast<std::int16_t>(value));
}

QVariant long32(int value)
{
    return QVariant::fromValue(static_cast<std::int32_t>(value));
}

}  // namespace inventory
