/*
 * Runs the two receipt checks as short ladders of database reads and hands everything back by
 * value. The outcome is raised as the reads proceed, so that a core::Error leaves it naming the
 * stage reached. A missing row and a failed read travel apart: the first as a refusal or a
 * description, the second as failure, so callers look at failure as well as at the outcome.
 */
#include "pos/receipts/receipt_type_check.h"

#include "database/collection_customer.h"
#include "pos/setup/setup_lookups.h"

namespace pos {

ReceiptTypeCheck checkReceiptType(db::Connection& connection, std::int64_t customerLocation, const QString& typeId)
{
    using Outcome = ReceiptTypeCheck::Outcome;
    ReceiptTypeCheck check;
    try {
        const std::optional<TransactionType> type = SetupLookups(connection).transactionType(typeId);
        if (!type) {
            check.outcome = Outcome::TypeNotFound;
            check.description = QStringLiteral("Type not found.");
            return check;
        }
        // Raised ahead of the next read, so that a throw there reports unread settings and still
        // carries the type's description.
        check.outcome = Outcome::SettingsUnread;
        check.description = type->description;
        check.settings = readCollectionSettings(connection, customerLocation, typeId);
    } catch (const core::Error& error) {
        check.failure = error;
        return check;
    }
    if (!check.settings) {
        check.outcome = Outcome::NotCollected;
        check.refusal = database::notCollectedMessage(customerLocation);
        return check;
    }
    check.outcome = Outcome::Passed;
    if (!check.settings->hasAccount())
        return check;
    try {
        const auto chart = SetupLookups(connection).account(check.settings->accountId.trimmed(), AccountKind::Any);
        // An account missing from the chart counts as one without sub-ledgers.
        check.subLedger = chart && chart->subLedger;
    } catch (const core::Error& error) {
        check.failure = error;
    }
    return check;
}

ReceiptCustomerCheck checkReceiptCustomer(db::Connection& connection, const QString& accountId,
                                          std::int64_t customerId)
{
    ReceiptCustomerCheck check;
    try {
        check.name = database::collectionCustomerName(connection, accountId, customerId);
    } catch (const core::Error& error) {
        check.failure = error;
        return check;
    }
    if (!check.name)
        check.refusal = QStringLiteral("Customer code not found.");
    return check;
}

}  // namespace pos
