/*
 * Checks a requisition's header first and its lines after, and lets the first check that fails
 * throw, so a caller learns of one fault at a time.
 */
#include "purchasing/requisitions/requisition_input_checks.h"

#include "database/input_checks.h"

namespace purchasing::requisitions {

void refuseBadRequisitionInput(db::Connection& connection, const RequisitionDocument& document)
{
    using database::refuseOutOfRange;
    const RequisitionHeader& h = document.header;
    database::refuseInvalidDate(h.docDate, QStringLiteral("Document date"));
    if (h.arrivalDate)
        database::refuseInvalidDate(*h.arrivalDate, QStringLiteral("Arrival date"));
    database::refuseUnknownId(connection, database::locationLookup(), h.locId);
    refuseOutOfRange(h.salesOrderNo, QStringLiteral("Sales order number"));
    // Item codes are gathered while the figures are checked, so that one call after the loop looks
    // them up together; a document without lines passes an empty list.
    std::vector<db::Value> items;
    for (const RequisitionLine& line : document.lines) {
        for (const auto& [value, field] : {std::pair{line.qty, "Quantity"}, {line.conversion, "Conversion"},
                                           {line.qtyInHand, "Quantity in hand"}, {line.qtyRequired, "Quantity required"}})
            refuseOutOfRange(value, field);
        items.emplace_back(line.itemId);
    }
    database::refuseUnknownIds(connection, database::itemLookup(), items);
}

}  // namespace purchasing::requisitions
