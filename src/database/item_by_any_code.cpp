#include "database/item_by_any_code.h"

#include "platform/db/query.h"

namespace database {

namespace {

// One indexed probe per kind: the item key, the unique linked code, the
// serial number index.
std::optional<std::pair<QString, ItemCodeKind>> itemOfCode(db::Connection& connection, const QString& code)
{
    struct Probe {
        const char* sql;
        ItemCodeKind kind;
    };
    static const Probe probes[] = {
        {"SELECT ItemID FROM ICITEM WHERE ItemID = ?", ItemCodeKind::ItemCode},
        {"SELECT ItemID FROM ICITEML WHERE item = ?", ItemCodeKind::LinkedCode},
        {"SELECT ItemID FROM ICITEM WHERE barcode = ? ORDER BY ItemID LIMIT 1", ItemCodeKind::SerialNumber},
    };
    for (const Probe& probe : probes) {
        const QVariant itemId = db::scalar(connection, probe.sql, {code});
        if (!itemId.isNull())
            return std::make_pair(itemId.toString(), probe.kind);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const auto match = itemOfCode(connection, code);
    if (!match)
        return std::nullopt;
    db::Query row(connection,
                  "SELECT Descp, StockUnit, TaxPer, taxper1, taxper2, taxper3, taxper4, refundableacc,"
                  " refundableacc1, refundableacc2, refundableacc3, refundableacc4 FROM ICITEMV WHERE ItemID = ?");
    row.exec({match->first});
    if (!row.next())
        return std::nullopt;  // deleted between the probes
    FoundItem item;
    item.itemId = match->first;
    item.kind = match->second;
    item.description = row.text("Descp");
    item.stockUnit = row.text("StockUnit");
    static const char* const rates[] = {"TaxPer", "taxper1", "taxper2", "taxper3", "taxper4"};
    static const char* const accounts[] = {"refundableacc", "refundableacc1", "refundableacc2", "refundableacc3",
                                           "refundableacc4"};
    for (int tax = 0; tax < 5; ++tax) {
        if (!row.isNull(rates[tax]))
            item.taxRates[tax] = row.decimal(rates[tax]);
        item.refundableAccounts[tax] = row.text(accounts[tax]);
    }
    return item;
}

}  // namespace database
