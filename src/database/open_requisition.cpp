#include "database/open_requisition.h"

#include "platform/db/query.h"

#include <map>

namespace database {

namespace {

using core::Decimal;

// Item codes compare without case, as the columns do.
QString itemKey(const QString& itemId) { return itemId.toCaseFolded(); }

// What the location's orders naming the requisition, and the transfers to it
// naming it, bring of each item, in stock units.
std::map<QString, Decimal> coveredByItem(db::Connection& connection, std::int64_t reqNo, std::int64_t locId)
{
    db::Query covered(connection,
                      "SELECT l.ItemID, SUM(l.Qty * l.Conver) AS Covered FROM POH p CROSS JOIN POD l"
                      " WHERE l.LocID = p.LocID AND l.DocNo = p.DocNo AND p.LocID = ? AND p.ReqNo = ? GROUP BY l.ItemID"
                      " UNION ALL SELECT l.ItemID, SUM(l.Qty * l.Conver) FROM ICTRANH t CROSS JOIN ICTRAND l"
                      " WHERE l.FromLocID = t.FromLocID AND l.DocNo = t.DocNo AND t.ToLocID = ? AND t.ReqNo = ?"
                      " GROUP BY l.ItemID");
    covered.exec({db::Value(locId), db::Value(reqNo), db::Value(locId), db::Value(reqNo)});
    std::map<QString, Decimal> byItem;
    while (covered.next())
        byItem[itemKey(covered.text("ItemID"))] += covered.decimal("Covered");
    return byItem;
}

struct RequisitionLine {
    OpenRequisitionLine line;
    Decimal qtyReq;
    bool known = false;  // the item exists
};

}  // namespace

// The requisition's own rows read directly, with the fill rule of REQSTAT:
// an item's covered quantity is shared among its lines in DetailID order,
// each up to its QtyReq, the last taking any excess.
std::optional<OpenRequisition> openRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t locId)
{
    db::Query header(connection, "SELECT DocDate, Narration, DocNo FROM REQH"
                                 " WHERE DocNo = ? AND LocID = ? AND Completed = 0");
    header.exec({db::Value(reqNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    OpenRequisition open{header.date("DocDate"), header.text("Narration"), header.integer("DocNo"), {}};
    header.readToEnd();
    db::Query rows(connection, "SELECT d.ItemID, i.ItemID AS Known, i.Descp, d.Unit, d.Conver, d.SrNo, d.QtyReq"
                               " FROM REQD d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                               " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetailID");
    rows.exec({db::Value(open.docNo), db::Value(locId)});
    std::vector<RequisitionLine> lines;
    std::map<QString, std::size_t> lastOfItem;
    while (rows.next()) {
        lines.push_back({{rows.text("ItemID"), rows.text("Descp"), rows.text("Unit"), rows.decimal("Conver"),
                          rows.text("SrNo"), {}},
                         rows.decimal("QtyReq"), !rows.isNull("Known")});
        lastOfItem[itemKey(lines.back().line.itemId)] = lines.size() - 1;
    }
    std::map<QString, Decimal> left = coveredByItem(connection, open.docNo, locId);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        RequisitionLine& taken = lines[at];
        const QString key = itemKey(taken.line.itemId);
        const Decimal wanted = taken.qtyReq * taken.line.conversion;
        Decimal& remaining = left[key];
        Decimal share;
        if (remaining > Decimal())
            share = lastOfItem[key] == at || remaining < wanted ? remaining : wanted;
        remaining -= wanted;
        if (taken.line.conversion.isZero() || !taken.known)
            continue;
        taken.line.outstanding = taken.qtyReq - share / taken.line.conversion;
        if (taken.line.outstanding > Decimal())
            open.lines.push_back(taken.line);
    }
    if (open.lines.empty())
        return std::nullopt;
    return open;
}

}  // namespace database
