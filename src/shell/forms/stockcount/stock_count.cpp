/*
 * Compares counted quantities with the ledger stock of one location and turns the differences into
 * a document. variances reads the book lines first, adds the sheet's quantities to them through an
 * index by item, then works out the differences and drops the lines without one. Its result is
 * what savable, refuseUnknownItems and document take; the functions keep no state between calls.
 */
#include "shell/forms/stockcount/stock_count.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "database/sheet_cells.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QHash>

#include <algorithm>

namespace shell::forms {

namespace {

// Both ends belong to the range and case is ignored. The order is that of text, not numbers:
// "B-10" comes before "B-9". An empty fromItem sets no lower limit.
bool inItemRange(const StockCountScope& scope, const QString& itemId)
{
    return itemId.compare(scope.fromItem, Qt::CaseInsensitive) >= 0 && itemId.compare(scope.toItem, Qt::CaseInsensitive) <= 0;
}

}  // namespace

std::vector<VarianceLine> StockCount::variances(db::Connection& connection, const StockCountScope& scope,
                                                const platform::Sheet* counted)
{
    if (!db::scalar(connection, QStringLiteral("SELECT 1 FROM ICLOC WHERE LocID = ?"), {scope.locId}).isValid())
        throw core::Error(QStringLiteral("Location does not exist."));
    std::vector<VarianceLine> lines;
    QHash<QString, std::size_t> byItem;
    // The location and date conditions stand in the ON clause so that an item without movements
    // still gives a row, with stock 0. In the WHERE clause they would drop it.
    db::Query ledger(connection,
                     QStringLiteral("SELECT i.ItemID, i.stockunit, COALESCE(SUM(l.Qty * l.Conver), 0) AS Stock, "
                                    "COALESCE(SUM(l.Amount), 0) AS StockValue "
                                    "FROM ICITEM i LEFT JOIN ICLEDG l ON l.ItemID = i.ItemID AND l.LocID = ? AND l.DocDate <= ? "
                                    "WHERE i.ItemID >= ? AND i.ItemID <= ? GROUP BY i.ItemID, i.stockunit ORDER BY i.ItemID"));
    ledger.exec({scope.locId, scope.date, scope.fromItem, scope.toItem});
    while (ledger.next()) {
        VarianceLine line;
        line.itemId = ledger.text(QStringLiteral("ItemID"));
        line.unit = ledger.text(QStringLiteral("stockunit"));
        line.stock = ledger.decimal(QStringLiteral("Stock"));
        // Without stock there is nothing to divide by, and the rate keeps its default. Otherwise a
        // value of 1 over a stock of 8 is 0.125 and becomes 0.12.
        if (!line.stock.isZero())
            line.rate = core::Decimal::quotient({ledger.decimal(QStringLiteral("StockValue"))}, {line.stock}, 2,
                                                core::Decimal::Rounding::HalfToEven);
        // The upper-case key lets the sheet's "ab-1" find "AB-1". The index holds positions, not
        // pointers, because push_back may move the lines.
        byItem.insert(line.itemId.toUpper(), lines.size());
        lines.push_back(std::move(line));
    }
    // Without a sheet the counted quantities stay as they are, as they do for an item the sheet
    // does not mention: its whole stock becomes the variance.
    if (counted) {
        const QString itemColumn = QStringLiteral("ItemID");
        for (const platform::SheetRow& row : counted->rows) {
            const QString itemId = database::sheetText(*counted, row, itemColumn, 13, true);
            const core::Decimal qty = database::sheetDecimal(*counted, row, QStringLiteral("Qty"), 4);
            auto found = byItem.constFind(itemId.toUpper());
            if (found == byItem.constEnd()) {
                // An item in the master but outside the range is left out;
                // one the master lacks shows, without a unit.
                if (!inItemRange(scope, itemId) ||
                    db::scalar(connection, QStringLiteral("SELECT 1 FROM ICITEM WHERE ItemID = ?"), {itemId}).isValid())
                    continue;
                // The position is taken before push_back, so it is that of the new line; a later
                // row of the same item adds to it.
                found = byItem.insert(itemId.toUpper(), lines.size());
                lines.push_back({itemId, {}, {}, {}, {}, {}, {}});
            }
            lines[*found].counted = lines[*found].counted + qty;
        }
    }
    for (VarianceLine& line : lines) {
        // A shortage is negative: 7 counted against 10 at a rate of 12.50 gives -3 and -37.50.
        line.qty = line.counted - line.stock;
        line.amount = core::Decimal::product({line.qty, line.rate}, 4, core::Decimal::Rounding::HalfAwayFromZero);
    }
    std::erase_if(lines, [](const VarianceLine& line) { return line.qty.isZero(); });
    return lines;
}

bool StockCount::savable(const std::vector<VarianceLine>& lines)
{
    return !lines.empty() && std::none_of(lines.begin(), lines.end(), [](const VarianceLine& line) { return line.unit.isEmpty(); });
}

void StockCount::refuseUnknownItems(db::Connection& connection, const std::vector<VarianceLine>& lines)
{
    std::vector<db::Value> items;
    items.reserve(lines.size());
    for (const VarianceLine& line : lines)
        items.emplace_back(line.itemId);
    database::refuseUnknownIds(connection, {QStringLiteral("ItemID"), QStringLiteral("ICITEM"), QStringLiteral("ItemID")}, items);
}

database::OpeningDocument StockCount::document(const StockCountScope& scope, const QString& user,
                                               const std::vector<VarianceLine>& lines)
{
    database::OpeningDocument document{scope.locId, scope.date, user, {}};
    // The quantities are already in the stock unit, hence the conversion of 1. The variance goes
    // in with its sign.
    for (const VarianceLine& line : lines)
        document.lines.push_back({line.itemId, line.unit, core::Decimal(1), line.qty, line.rate, line.amount});
    return document;
}

}  // namespace shell::forms
