/*
 * Looks up one collection type at one location and copies its row into typed settings. A missing
 * row gives nullopt, which a caller can tell from a row whose values are empty or zero.
 */
#include "pos/receipts/collection_settings.h"

#include "platform/db/query.h"

namespace pos {

std::optional<CollectionSettings> readCollectionSettings(db::Connection& connection, std::int64_t location,
                                                         const QString& typeId)
{
    db::Query row(connection,
                  "SELECT AccountID, HireSale, SurAmt, SurPer, GraceDays FROM PSCOLL WHERE LocID = ? AND TypeID = ?");
    row.exec({static_cast<long long>(location), typeId});
    if (!row.next())
        return std::nullopt;
    CollectionSettings settings;
    settings.accountId = row.text("AccountID");
    settings.hireSale = row.flag("HireSale");
    settings.rates.monthlyAmount = row.decimal("SurAmt");
    // The percent is kept as a whole number, so 2.4 is used as 2, while the monthly amount is not
    // rounded here.
    settings.rates.monthlyPercent = row.decimal("SurPer").round(0);
    settings.rates.graceDays = int(row.integer("GraceDays"));
    return settings;
}

}  // namespace pos
