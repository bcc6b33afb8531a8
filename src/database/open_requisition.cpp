#include "database/open_requisition.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <map>

namespace database {

namespace {

using core::Decimal;

// Item codes compare without case, as the columns do.
QString itemKey(const QString& itemId) { return itemId.toCaseFolded(); }

const QString kHeaderSql = QStringLiteral("SELECT DocDate, Narration, DocNo FROM REQH"
                                          " WHERE DocNo = ? AND LocID = ? AND Completed = 0");

// Each line with what the location's orders naming the requisition, and the
// transfers to it naming it, bring of its item, in stock units (the item's
// whole, on every line of it), and the item's five sale taxes, each class
// probed by its key. Both statements are kept on the connection.
const QString kLinesSql = QStringLiteral(
    "SELECT d.ItemID, i.ItemID, i.Descp, d.Unit, d.Conver, d.SrNo, d.QtyReq,"
    " (SELECT SUM(l.Qty * l.Conver) FROM POH p CROSS JOIN POD l"
    " WHERE l.LocID = p.LocID AND l.DocNo = p.DocNo AND p.LocID = d.LocID AND p.ReqNo = d.DocNo"
    " AND l.ItemID = d.ItemID),"
    " (SELECT SUM(l.Qty * l.Conver) FROM ICTRANH t CROSS JOIN ICTRAND l"
    " WHERE l.FromLocID = t.FromLocID AND l.DocNo = t.DocNo AND t.ToLocID = d.LocID AND t.ReqNo = d.DocNo"
    " AND l.ItemID = d.ItemID),"
    " t1.TaxPer, t1.RefundableAcc, t2.TaxPer, t2.RefundableAcc, t3.TaxPer, t3.RefundableAcc,"
    " t4.TaxPer, t4.RefundableAcc, t5.TaxPer, t5.RefundableAcc"
    " FROM REQD d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
    " LEFT JOIN TXSALE t1 ON t1.ClassID = i.Stax LEFT JOIN TXSALE t2 ON t2.ClassID = i.Stax1"
    " LEFT JOIN TXSALE t3 ON t3.ClassID = i.Stax2 LEFT JOIN TXSALE t4 ON t4.ClassID = i.Stax3"
    " LEFT JOIN TXSALE t5 ON t5.ClassID = i.Stax4"
    " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetailID");

enum LineColumn {
    LineItem, LineKnown, LineDescription, LineUnit, LineConversion, LineSerialNo, LineQtyReq, LineOrdered, LineSent,
    LineTaxes  // rate and account of each tax in turn
};

struct RequisitionLine {
    OpenRequisitionLine line;
    Decimal qtyReq;
    bool known = false;  // the item exists
};

// The current line, the `at`th: noted as its item's last so far, and its
// item's covered quantity taken at the item's first line.
RequisitionLine readLine(const db::Query& rows, std::size_t at, std::map<QString, std::size_t>& lastOfItem,
                         std::map<QString, Decimal>& left)
{
    RequisitionLine taken{{rows.text(LineItem), rows.text(LineDescription), rows.text(LineUnit),
                           rows.decimal(LineConversion), rows.text(LineSerialNo), {}, {}, {}},
                          rows.decimal(LineQtyReq), !rows.isNull(LineKnown)};
    OpenRequisitionLine& line = taken.line;
    for (int k = 0; k < int(line.taxRates.size()); ++k) {
        if (!rows.isNull(LineTaxes + 2 * k))
            line.taxRates[k] = rows.decimal(LineTaxes + 2 * k);
        line.refundableAccounts[k] = rows.text(LineTaxes + 2 * k + 1);
    }
    const QString key = itemKey(line.itemId);
    lastOfItem[key] = at;
    left.try_emplace(key, rows.decimal(LineOrdered) + rows.decimal(LineSent));
    return taken;
}

}  // namespace

// The requisition's own rows read directly, with the fill rule of REQSTAT:
// an item's covered quantity is shared among its lines in DetailID order,
// each up to its QtyReq, the last taking any excess.
std::optional<OpenRequisition> openRequisition(db::Connection& connection, std::int64_t reqNo, std::int64_t locId)
{
    db::Query& header = connection.prepared(kHeaderSql);
    header.exec({db::Value(reqNo), db::Value(locId)});
    if (!header.next())
        return std::nullopt;
    OpenRequisition open{header.date(0), header.text(1), header.integer(2), {}};
    header.readToEnd();
    db::Query& rows = connection.prepared(kLinesSql);
    rows.exec({db::Value(open.docNo), db::Value(locId)});
    std::vector<RequisitionLine> lines;
    std::map<QString, std::size_t> lastOfItem;
    std::map<QString, Decimal> left;
    while (rows.next())
        lines.push_back(readLine(rows, lines.size(), lastOfItem, left));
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
