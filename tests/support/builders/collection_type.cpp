/*
 * Starts a PSCOLL row from location, type and control account, and lets chained setters fill the
 * other columns.
 */
#include "support/builders/collection_type.h"

#include <utility>

namespace testsupport {

CollectionType::CollectionType(int locId, const QString& typeId, db::Value controlAccount)
    : RowBuilder(TableRow(QStringLiteral("PSCOLL"),
                          {{"LocID", locId}, {"TypeID", typeId}, {"AccountID", std::move(controlAccount)}, {"HireSale", 0}}))
{
}

CollectionType& CollectionType::hireSale(bool hire) { return set("HireSale", hire ? 1 : 0); }
CollectionType& CollectionType::hireDebtorAccount(const QString& accountId) { return set("AccountIDR", accountId); }

// The column name goes to set() as given, so it must be spelled as in PSCOLL.
CollectionType& CollectionType::account(const QString& column, const QString& accountId)
{
    return set(column, accountId);
}

// Writes all three columns, so a caller interested in one still chooses the other two.
CollectionType& CollectionType::surcharge(core::Decimal amount, core::Decimal percent, int graceDays)
{
    return set("SurAmt", amount).set("SurPer", percent).set("GraceDays", graceDays);
}

}  // namespace testsupport
