#include "database/item_by_any_code.h"

#include "platform/db/query.h"

namespace database {

namespace {

// One indexed probe per kind of code, best kind first; a serial that
// several items share finds the lowest item code.
const QString kMatch = QStringLiteral(
    "SELECT ItemID, MatchKind FROM"
    " (SELECT ItemID, 1 AS MatchKind FROM ICITEM WHERE ItemID = ?"
    " UNION ALL SELECT l.ItemID, 2 FROM ICITEML l JOIN ICITEM i ON i.ItemID = l.ItemID WHERE l.item = ?"
    " UNION ALL SELECT ItemID, 3 FROM ICITEM WHERE barcode = ?) codes"
    " ORDER BY MatchKind, ItemID LIMIT 1");
// The item found, by its key: a statement of its own, as SQLite plans the
// view joined to the match far slower than either alone.
const QString kItem = QStringLiteral(
    "SELECT Descp, StockUnit, TaxPer, taxper1, taxper2, taxper3, taxper4, refundableacc, refundableacc1,"
    " refundableacc2, refundableacc3, refundableacc4 FROM ICITEMV WHERE ItemID = ?");

const char* const kRates[] = {"TaxPer", "taxper1", "taxper2", "taxper3", "taxper4"};
const char* const kAccounts[] = {"refundableacc", "refundableacc1", "refundableacc2", "refundableacc3",
                                 "refundableacc4"};

}  // namespace

ItemCodeFinder::ItemCodeFinder(db::Connection& connection)
    : match_(std::make_unique<db::Query>(connection, kMatch)), item_(std::make_unique<db::Query>(connection, kItem))
{
}

ItemCodeFinder::~ItemCodeFinder() = default;

std::optional<FoundItem> ItemCodeFinder::find(const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    db::Query& match = *match_;
    match.exec({code, code, code});
    if (!match.next())
        return std::nullopt;
    FoundItem item;
    item.itemId = match.text("ItemID");
    item.kind = static_cast<ItemCodeKind>(match.integer("MatchKind"));
    db::Query& row = *item_;
    row.exec({item.itemId});
    if (!row.next())
        return std::nullopt;  // deleted since the match
    item.description = row.text("Descp");
    item.stockUnit = row.text("StockUnit");
    for (int tax = 0; tax < 5; ++tax) {
        if (!row.isNull(kRates[tax]))
            item.taxRates[tax] = row.decimal(kRates[tax]);
        item.refundableAccounts[tax] = row.text(kAccounts[tax]);
    }
    return item;
}

std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code)
{
    return ItemCodeFinder(connection).find(code);
}

}  // namespace database
