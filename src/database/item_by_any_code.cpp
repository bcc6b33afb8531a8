#include "database/item_by_any_code.h"

#include "core/error.h"
#include "platform/db/column_conversion.h"
#include "platform/db/query.h"

namespace database {

namespace {

// One indexed probe per kind of code, best kind first (a serial that
// several items share finds the lowest item code), each a value of its own
// that is read only when the kinds before it found nothing; the item's row
// is then read by its key, with its tax classes straight from their table.
// How it matched is told from the row: an item code is the key itself, and
// only a code that is also the item's serial number asks whether it is one
// of its linked codes too (a join to the match is planned far slower).
const QString kFindItem = QStringLiteral(
    "SELECT i.ItemID, i.Descp, i.stockunit,"
    " CASE WHEN i.ItemID = ? THEN 1 WHEN i.barcode = ? AND NOT EXISTS"
    " (SELECT 1 FROM ICITEML l WHERE l.item = ? AND l.ItemID = i.ItemID) THEN 3 ELSE 2 END,"
    " t0.TaxPer, t1.TaxPer, t2.TaxPer, t3.TaxPer, t4.TaxPer,"
    " t0.RefundableAcc, t1.RefundableAcc, t2.RefundableAcc, t3.RefundableAcc, t4.RefundableAcc"
    " FROM ICITEM i"
    " LEFT JOIN TXSALE t0 ON t0.ClassID = i.Stax LEFT JOIN TXSALE t1 ON t1.ClassID = i.Stax1"
    " LEFT JOIN TXSALE t2 ON t2.ClassID = i.Stax2 LEFT JOIN TXSALE t3 ON t3.ClassID = i.Stax3"
    " LEFT JOIN TXSALE t4 ON t4.ClassID = i.Stax4"
    " WHERE i.ItemID = COALESCE((SELECT ItemID FROM ICITEM WHERE ItemID = ?),"
    " (SELECT l.ItemID FROM ICITEML l JOIN ICITEM i ON i.ItemID = l.ItemID WHERE l.item = ?),"
    " (SELECT MIN(ItemID) FROM ICITEM WHERE barcode = ?))");

// The positions of the columns above, read by position: the statement is
// fixed, so looking names up at every code would only repeat the work.
enum Column { ItemId, Description, StockUnit, MatchKind, FirstRate, FirstAccount = FirstRate + 5 };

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
    row.exec({code, code, code, code, code, code});
    if (!row.next())
        return std::nullopt;
    FoundItem item;
    item.itemId = row.value(ItemId).toString();
    item.kind = static_cast<ItemCodeKind>(row.value(MatchKind).toInt());
    item.description = row.value(Description).toString();
    item.stockUnit = row.value(StockUnit).toString();
    for (int tax = 0; tax < 5; ++tax) {
        const QVariant rate = row.value(FirstRate + tax);
        if (!rate.isNull()) {
            const auto decimal = db::toDecimal(rate);
            if (!decimal)
                throw core::Error(QStringLiteral("Item %1's tax rate \"%2\" is not a number")
                                      .arg(item.itemId, rate.toString()));
            item.taxRates[tax] = *decimal;
        }
        item.refundableAccounts[tax] = row.value(FirstAccount + tax).toString();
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
