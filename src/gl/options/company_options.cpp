/*
 * Turns typed text into a 32-bit whole number, or into nothing when it cannot.
 */
#include "gl/options/company_options.h"

#include <cmath>
#include <limits>

namespace gl {

std::optional<std::int32_t> parseDatabaseId(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    // The range is tested while the value is still a double, because casting one that does not fit
    // is undefined.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace gl
