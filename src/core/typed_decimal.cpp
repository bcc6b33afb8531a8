/*
 * Leaves the accepted number forms to Decimal::parse and turns its failure into an error naming
 * the field.
 */
#include "core/typed_decimal.h"

#include "core/error.h"

namespace core {

Decimal typedDecimal(const QString& text, const QString& field)
{
    const std::optional<Decimal> value = Decimal::parse(text.trimmed());
    if (!value)
        throw Error(QStringLiteral("%1 is not a number.").arg(field), 13);
    return *value;
}

}  // namespace core
