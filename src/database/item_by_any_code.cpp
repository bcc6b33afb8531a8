#include "database/item_by_any_code.h"

#include "platform/db/query.h"

namespace database {

namespace {

// One indexed probe per kind of code, best kind first (a serial that
// several items share finds the lowest item code), each a value of its own
// that is read only when the kinds before it found nothing; the item's row
// is then read by its key. How it matched is told again from the row, as a
// join to the match would be planned far slower.
const QString kFindItem = QStringLiteral(
    "SELECT v.ItemID, v.Descp, v.StockUnit, v.TaxPer, v.taxper1, v.taxper2, v.taxper3, v.taxper4,"
    " v.refundableacc, v.refundableacc1, v.refundableacc2, v.refundableacc3, v.refundableacc4,"
    " CASE WHEN v.ItemID = ? THEN 1"
    " WHEN EXISTS (SELECT 1 FROM ICITEML l WHERE l.item = ? AND l.ItemID = v.ItemID) THEN 2 ELSE 3 END AS MatchKind"
    " FROM ICITEMV v WHERE v.ItemID = COALESCE((SELECT ItemID FROM ICITEM WHERE ItemID = ?),"
    " (SELECT l.ItemID FROM ICITEML l JOIN ICITEM i ON i.ItemID = l.ItemID WHERE l.item = ?),"
    " (SELECT MIN(ItemID) FROM ICITEM WHERE barcode = ?))");

const char* const kRates[] = {"TaxPer", "taxper1", "taxper2", "taxper3", "taxper4"};
const char* const kAccounts[] = {"refundableacc", "refundableacc1", "refundableacc2", "refundableacc3",
                                 "refundableacc4"};

}  // namespace

ItemCodeFinder::ItemCodeFinder(db::Connection& connection) : query_(std::make_unique<db::Query>(connection, kFindItem))
{
}

ItemCodeFinder::~ItemCodeFinder() = default;

std::optional<FoundItem> ItemCodeFinder::find(const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    db::Query& row = *query_;
    row.exec({code, code, code, code, code});
    if (!row.next())
        return std::nullopt;
    FoundItem item;
    item.itemId = row.text("ItemID");
    item.kind = static_cast<ItemCodeKind>(row.integer("MatchKind"));
    item.description = row.text("Descp");
    item.stockUnit = row.text("StockUnit");
    for (int tax = 0; tax < 5; ++tax) {
        if (!row.isNull(kRates[tax]))
            item.taxRates[tax] = row.decimal(kRates[tax]);
        item.refundableAccounts[tax] = row.text(kAccounts[tax]);
    }
    // The probe gives one row; reading past it ends the statement, which on
    // SQLite would otherwise keep the connection's read snapshot open.
    while (row.next()) {
    }
    return item;
}

std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code)
{
    return ItemCodeFinder(connection).find(code);
}

}  // namespace database
