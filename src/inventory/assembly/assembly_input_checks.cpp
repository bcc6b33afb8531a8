/*
 * Checks a document's date, header figures, lines and totals with the shared database checks, in
 * that order. The first value that fails throws, and the rest are not looked at.
 */
#include "inventory/assembly/assembly_input_checks.h"

#include "database/input_checks.h"

namespace inventory::assembly {

void refuseBadAssemblyInput(const AssemblyDocument& document)
{
    const AssemblyHeader& h = document.header;
    database::refuseInvalidDate(h.docDate, QStringLiteral("Document date"));
    database::refuseOutOfRange(h.ordNo, QStringLiteral("Order number"));
    database::refuseOutOfRange(h.bomQty, QStringLiteral("Bill quantity"));
    for (const auto* lines : {&document.components, &document.produced})
        for (const AssemblyLine& line : *lines) {
            database::refuseOutOfRange(line.qty, QStringLiteral("Quantity"));
            database::refuseOutOfRange(line.conversion, QStringLiteral("Conversion"));
            // Quantity and conversion can each be in range while their product is not, so the
            // stock quantity is checked as well.
            database::refuseOutOfRange(line.stockQuantity(), QStringLiteral("Quantity"));
            if (line.cost)
                database::refuseOutOfRange(*line.cost, QStringLiteral("Cost"));
        }
    // The same goes for sums: lines that each pass can still add up to a total that is out of
    // range.
    for (const auto& [value, field] : {std::pair{document.componentQty(), "Total quantity"},
                                       {document.producedQty(), "Total quantity"},
                                       {document.wasteQty(), "Total quantity"}})
        database::refuseOutOfRange(value, field);
}

}  // namespace inventory::assembly
