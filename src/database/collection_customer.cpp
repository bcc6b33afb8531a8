/*
 * Small checks and texts about an instalment customer; only the name lookup reads the database,
 * through readSubLedgerAccount.
 */
#include "database/collection_customer.h"

#include "database/subledger_account.h"

namespace database {

bool isConfiguredAccount(const QString& accountId)
{
    // The mask must match exactly: a partly filled "12-___-____" counts as configured.
    return !accountId.isEmpty() && accountId != QLatin1String("__-___-____");
}

QString notCollectedMessage(std::int64_t location)
{
    return QStringLiteral("Transaction type must exist in collection types setup for [%1] location.").arg(location);
}

std::optional<QString> collectionCustomerName(db::Connection& connection, const QString& accountId,
                                              std::int64_t customerId)
{
    const auto account = readSubLedgerAccount(connection, accountId, customerId);
    if (!account)
        return std::nullopt;
    // Only the old code is trimmed; a blank one gives "-" and the name.
    return account->oldSL.trimmed() + "-" + account->name;
}

}  // namespace database
