/*
 * Works out how old the stock of each item and location is from one ordered pass over the ledger.
 * Names are loaded first into hashes; then the rows of one group add up to its stock while the
 * incoming ones are collected. When the item or location changes, and once more after the last
 * row, the finished group is filtered by description, spread over the age periods and added to the
 * result.
 */
#include "database/stock_aging.h"

#include "database/age_period.h"
#include "platform/db/query.h"

#include <QHash>

#include <algorithm>

namespace database {

namespace {

// The order carries the algorithm: item and location keep a group's rows together, and the
// descending date puts the newest incoming rows first, as the spreading needs.
const QString kStockAgingLines = QStringLiteral(
    "SELECT ItemID, LocID, DocDate, Qty * Conver AS Units FROM ICLEDG"
    " WHERE DocDate <= ? AND ItemID BETWEEN ? AND ? AND LocID BETWEEN ? AND ?"
    " ORDER BY ItemID, LocID, DocDate DESC");
const QString kStockAgingItems = QStringLiteral("SELECT ItemID, Descp FROM ICITEM WHERE ItemID BETWEEN ? AND ?");
const QString kStockAgingLocations =
    QStringLiteral("SELECT LocID, LocName FROM ICLOC WHERE LocID BETWEEN ? AND ?");

struct Incoming {
    QDate date;
    core::Decimal units;
};

// The stock, newest incoming rows first, spread by their ages.
void spread(StockAgingRow& row, const std::vector<Incoming>& incoming, const StockAgingRequest& request)
{
    // With a stock of 10 and incoming rows of 5 (newest) and 8, the first gives 5 to its period
    // and the second only the remaining 5.
    core::Decimal left = row.stock;
    for (const Incoming& in : incoming) {
        // Also leaves all periods at zero when the stock is zero or negative from the start.
        if (left <= core::Decimal())
            return;
        const core::Decimal taken = std::min(left, in.units);
        // The age is never negative, since the query takes no row dated after asOfDate.
        row.periods[agePeriod(in.date.daysTo(request.asOfDate), request.bounds)] += taken;
        left -= taken;
    }
    if (left > core::Decimal())
        row.periods[4] += left;
}

// The names of the items and locations in the request's ranges, read apart
// from the ledger so that its scan joins nothing.
QHash<QString, QString> namesOf(db::Connection& connection, const QString& sql, const std::vector<db::Value>& bounds)
{
    QHash<QString, QString> names;
    db::Query query(connection, sql);
    query.exec(bounds);
    // Keys are upper-cased so that an item code is found whatever its case in the ledger; lookups
    // must upper-case the code as well.
    while (query.next())
        names.insert(query.value(0).toString().toUpper(), query.value(1).toString());
    return names;
}

}  // namespace

std::vector<StockAgingRow> sp_StockAging(db::Connection& connection, const StockAgingRequest& request)
{
    const QHash<QString, QString> items = namesOf(connection, kStockAgingItems, {request.fromItem, request.toItem});
    const QHash<QString, QString> locations =
        namesOf(connection, kStockAgingLocations,
                {static_cast<long long>(request.fromLocation), static_cast<long long>(request.toLocation)});
    std::vector<StockAgingRow> rows;
    StockAgingRow current;
    std::vector<Incoming> incoming;
    bool any = false;
    // Closes the current group. It also runs before the first row, when there is no group yet,
    // which `any` tells.
    const auto finish = [&] {
        if (!any)
            return;
        // An item without a name row has an empty description, so any filter text leaves it out.
        if (!request.description.isEmpty() && !current.description.contains(request.description, Qt::CaseInsensitive))
            return;
        spread(current, incoming, request);
        rows.push_back(current);
    };
    // Streamed: on PostgreSQL the rows are spread as the server sends them,
    // not after the whole ledger has come.
    db::Query lines(connection, kStockAgingLines);
    lines.streamRows().exec({request.asOfDate, request.fromItem, request.toItem,
                             static_cast<long long>(request.fromLocation),
                             static_cast<long long>(request.toLocation)});
    while (lines.next()) {
        const QString item = lines.text(QStringLiteral("ItemID"));
        const std::int64_t location = lines.integer(QStringLiteral("LocID"));
        if (!any || location != current.locationId || item != current.itemId) {
            finish();
            current = StockAgingRow();
            current.itemId = item;
            current.description = items.value(item.toUpper());
            current.locationId = location;
            current.locationName = locations.value(QString::number(location));
            incoming.clear();
            any = true;
        }
        const core::Decimal units = lines.decimal(QStringLiteral("Units"));
        // Outgoing rows lower the stock but are not matched to particular receipts: rows of +8, -3
        // and +5 leave 10, with only the 8 and the 5 kept for spreading.
        current.stock += units;
        if (units > core::Decimal())
            incoming.push_back({lines.date(QStringLiteral("DocDate")), units});
    }
    // No later row follows to close the last group; without this call it would be lost.
    finish();
    return rows;
}

}  // namespace database
