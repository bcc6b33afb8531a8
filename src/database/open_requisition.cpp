#include "database/open_requisition.h"

#include "platform/db/query.h"

namespace database {

std::optional<OpenRequisition> openRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t locId)
{
    db::Query header(connection, "SELECT DocDate, Narration, DocNo FROM REQH"
                                 " WHERE DocNo = ? AND LocID = ? AND Completed = 0");
    header.exec({db::Value(reqNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    OpenRequisition open{header.date("DocDate"), header.text("Narration"), header.integer("DocNo"), {}};
    header.readToEnd();
    // REQSTAT filtered on its own columns, so both back ends narrow it to the
    // one requisition before its covered shares are computed (a join to the
    // header computed them for every open requisition). Sums are floats on
    // SQLite: the outstanding quantity is compared rounded.
    db::Query rows(connection, "SELECT s.ItemID, v.Descp, s.Unit, s.Conver, s.SrNo, s.QtyReq, s.POQty FROM REQSTAT s"
                               " JOIN ICITEMV v ON v.ItemID = s.ItemID"
                               " WHERE s.DocNo = ? AND s.LocID = ? AND ROUND(s.QtyReq - s.POQty, 4) > 0"
                               " ORDER BY s.DetailID");
    rows.exec({db::Value(open.docNo), db::Value(locId)});
    while (rows.next())
        open.lines.push_back({rows.text("ItemID"), rows.text("Descp"), rows.text("Unit"), rows.decimal("Conver"),
                              rows.text("SrNo"), rows.decimal("QtyReq") - rows.decimal("POQty")});
    if (open.lines.empty())
        return std::nullopt;
    return open;
}

}  // namespace database
