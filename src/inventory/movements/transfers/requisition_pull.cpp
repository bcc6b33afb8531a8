/*
 * Copies an open requisition into the lines of a transfer, writing nothing to the database itself.
 */
#include "inventory/movements/transfers/requisition_pull.h"

#include "database/open_requisition.h"

namespace inventory::transfers {

std::optional<PulledRequisition> pullRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t toLocId)
{
    std::optional<database::OpenRequisition> open = database::openRequisition(connection, reqNo, toLocId);
    if (!open)
        return std::nullopt;
    PulledRequisition pulled{open->docDate, open->narration, open->docNo, {}};
    for (const database::OpenRequisitionLine& line : open->lines) {
        TransferLine& taken = pulled.lines.emplace_back();
        taken.itemId = line.itemId;
        taken.description = line.description;
        taken.unit = line.unit;
        taken.conversion = line.conversion;
        // What is still outstanding, not the quantity first requested: 10 requested with 4 covered
        // gives a line of 6. Engine number and price are not taken over and keep their defaults.
        taken.qty = line.outstanding;
        taken.serialNo = line.serialNo;
    }
    return pulled;
}

}  // namespace inventory::transfers
