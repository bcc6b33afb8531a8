#include "database/stock_aging.h"

#include "platform/db/query.h"

#include <algorithm>

namespace database {

namespace {

const QString kStockAgingLines = QStringLiteral(
    "SELECT l.ItemID AS ItemID, i.Descp AS Descp, l.LocID AS LocID, c.LocName AS LocName, l.DocDate AS DocDate,"
    " l.Qty * l.Conver AS Units"
    " FROM ICLEDG l JOIN ICITEM i ON i.ItemID = l.ItemID LEFT JOIN ICLOC c ON c.LocID = l.LocID"
    " WHERE l.DocDate <= ? AND l.ItemID BETWEEN ? AND ? AND l.LocID BETWEEN ? AND ?"
    " ORDER BY l.ItemID, l.LocID, l.DocDate DESC");

struct Incoming {
    QDate date;
    core::Decimal units;
};

std::size_t periodOf(std::int64_t age, const std::array<std::int64_t, 4>& bounds)
{
    std::size_t period = 0;
    while (period < bounds.size() && age > bounds[period])
        ++period;
    return period;
}

// The stock, newest incoming rows first, spread by their ages.
void spread(StockAgingRow& row, const std::vector<Incoming>& incoming, const StockAgingRequest& request)
{
    core::Decimal left = row.stock;
    for (const Incoming& in : incoming) {
        if (left <= core::Decimal())
            return;
        const core::Decimal taken = std::min(left, in.units);
        row.periods[periodOf(in.date.daysTo(request.asOfDate), request.bounds)] += taken;
        left -= taken;
    }
    if (left > core::Decimal())
        row.periods[4] += left;
}

}  // namespace

std::vector<StockAgingRow> sp_StockAging(db::Connection& connection, const StockAgingRequest& request)
{
    std::vector<StockAgingRow> rows;
    StockAgingRow current;
    std::vector<Incoming> incoming;
    bool any = false;
    const auto finish = [&] {
        if (!any)
            return;
        if (!request.description.isEmpty() && !current.description.contains(request.description, Qt::CaseInsensitive))
            return;
        spread(current, incoming, request);
        rows.push_back(current);
    };
    db::Query lines(connection, kStockAgingLines);
    lines.exec({request.asOfDate, request.fromItem, request.toItem, static_cast<long long>(request.fromLocation),
                static_cast<long long>(request.toLocation)});
    while (lines.next()) {
        const QString item = lines.text(QStringLiteral("ItemID"));
        const std::int64_t location = lines.integer(QStringLiteral("LocID"));
        if (!any || location != current.locationId || item != current.itemId) {
            finish();
            current = StockAgingRow();
            current.itemId = item;
            current.description = lines.text(QStringLiteral("Descp"));
            current.locationId = location;
            current.locationName = lines.text(QStringLiteral("LocName"));
            incoming.clear();
            any = true;
        }
        const core::Decimal units = lines.decimal(QStringLiteral("Units"));
        current.stock += units;
        if (units > core::Decimal())
            incoming.push_back({lines.date(QStringLiteral("DocDate")), units});
    }
    finish();
    return rows;
}

}  // namespace database
