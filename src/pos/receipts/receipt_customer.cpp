/*
 * Builds the customer's label from his sub-ledger account. Only the old code is trimmed: " 12 "
 * and "Shop" give "12-Shop".
 */
#include "pos/receipts/receipt_customer.h"

#include "database/subledger_account.h"

namespace pos {

std::optional<QString> receiptCustomerName(db::Connection& connection, const QString& accountId,
                                           std::int64_t customerId)
{
    const auto account = database::readSubLedgerAccount(connection, accountId, customerId);
    if (!account)
        return std::nullopt;
    return account->oldSL.trimmed() + "-" + account->name;
}

}  // namespace pos
