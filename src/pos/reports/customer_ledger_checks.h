#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What the last passing type check of the customer ledger found in the
// collection setup: the customers' control accounts and the hire flag.
struct CheckedType {
    QString accountId;
    QString accountIdR;
    bool hireSale = false;

    // The ledger runs over one account unless a second one is named.
    bool hasSecondAccount() const { return accountIdR != QLatin1String("__-___-____"); }
};

// The reads of the customer ledger's location and type checks; each throws
// when the read fails.
std::optional<QString> locationName(db::Connection& connection, std::int64_t locationId);
std::optional<QString> transactionTypeDescription(db::Connection& connection, const QString& typeId);
std::optional<CheckedType> collectionAccounts(db::Connection& connection, std::int64_t locationId,
                                              const QString& typeId);

}  // namespace pos
