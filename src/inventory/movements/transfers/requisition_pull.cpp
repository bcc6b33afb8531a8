#include "inventory/movements/transfers/requisition_pull.h"

#include "platform/db/query.h"

namespace inventory::transfers {

std::optional<PulledRequisition> pullRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t toLocId)
{
    // Sums are floats on SQLite: the outstanding quantity is compared rounded.
    db::Query header(connection, "SELECT h.DocDate, h.Narration, h.DocNo FROM REQH h"
                                 " JOIN REQSTAT s ON s.LocID = h.LocID AND s.DocNo = h.DocNo"
                                 " WHERE h.DocNo = ? AND h.LocID = ? AND ROUND(s.QtyReq - s.POQty, 4) > 0");
    header.exec({db::Value(reqNo), db::Value(toLocId)});
    if (!header.next())
        return std::nullopt;
    PulledRequisition pulled{header.date("DocDate"), header.text("Narration"), header.integer("DocNo"), {}};
    header.readToEnd();
    db::Query rows(connection, "SELECT s.ItemID, v.Descp, s.Unit, s.Conver, s.SrNo, s.QtyReq, s.POQty FROM REQSTAT s"
                               " JOIN ICITEMV v ON v.ItemID = s.ItemID"
                               " WHERE s.DocNo = ? AND s.LocID = ? AND ROUND(s.QtyReq - s.POQty, 4) > 0"
                               " ORDER BY s.DetailID");
    rows.exec({db::Value(pulled.docNo), db::Value(toLocId)});
    while (rows.next()) {
        TransferLine& line = pulled.lines.emplace_back();
        line.itemId = rows.text("ItemID");
        line.description = rows.text("Descp");
        line.unit = rows.text("Unit");
        line.conversion = rows.decimal("Conver");
        line.qty = rows.decimal("QtyReq") - rows.decimal("POQty");
        line.serialNo = rows.text("SrNo");
    }
    return pulled;
}

}  // namespace inventory::transfers
