/*
 * Checks one line's figures and throws at the first that fails, so a normal return means they all
 * passed. The stored figures go first, then the quantity in stock units, and the sign of the rate
 * last.
 */
#include "pos/pricing/sale_line_figures.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "pos/pricing/sale_line.h"

namespace pos {

void refuseBadLineFigures(const SaleLine& line)
{
    // The fields' names as literals: no text made for each of a long sale's figures.
    for (const auto& [value, field] : {std::pair{line.qty, QStringLiteral("Quantity")},
                                       {line.conversion, QStringLiteral("Conversion")},
                                       {line.rate, QStringLiteral("Rate")},
                                       {line.amount, QStringLiteral("Amount")},
                                       {line.discount, QStringLiteral("Discount")},
                                       {line.taxAmount, QStringLiteral("Tax amount")},
                                       {line.exclTaxAmount, QStringLiteral("Amount")},
                                       {line.hireAmount, QStringLiteral("Hire amount")},
                                       {line.promoAmount, QStringLiteral("Promotion amount")}})
        database::refuseOutOfRange(value, field);
    // Two factors that each fit can still have a product that does not, so the product gets its
    // own check.
    database::refuseOutOfRange(line.stockQty(), QStringLiteral("Quantity"));
    // Only the rate is tested for its sign here, as a returned item has a negative quantity.
    if (line.rate.isNegative())
        throw core::Error(QStringLiteral("Invalid Input. Rate can not be less than zero."));
}

}  // namespace pos
