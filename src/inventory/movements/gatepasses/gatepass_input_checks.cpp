/*
 * Checks the date first, then the figures line by line, then the total, so the first bad value is
 * the one reported.
 */
#include "inventory/movements/gatepasses/gatepass_input_checks.h"

#include "database/input_checks.h"

namespace inventory::gatepasses {

void refuseBadGatePassInput(const GatePassDocument& document)
{
    database::refuseInvalidDate(document.header.docDate, QStringLiteral("Document date"));
    for (const GatePassLine& line : document.lines) {
        for (const auto& [value, field] :
             {std::pair{line.qty, "Quantity"}, {line.conversion, "Conversion"}, {line.thans, "Thans"}})
            database::refuseOutOfRange(value, field);
        // Two factors that each fit can still multiply to a figure that does not, so the product
        // is checked too.
        database::refuseOutOfRange(line.qty * line.conversion, QStringLiteral("Quantity"));
    }
    database::refuseOutOfRange(document.totalQty(), QStringLiteral("Total quantity"));
}

}  // namespace inventory::gatepasses
