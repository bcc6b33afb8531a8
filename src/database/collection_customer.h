#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// What the point-of-sale screens that name an instalment customer by
// location, collection type and sub-ledger number check alike.

// A collection type's control account is set: neither empty text nor the
// empty account mask.
bool isConfiguredAccount(const QString& accountId);

// The refusal of a type that is not a collection type of the location.
QString notCollectedMessage(std::int64_t location);

// The customer as the screens show him: his trimmed old code, "-" and his
// name under the control account; nothing when he is not there. Throws when
// the read fails.
std::optional<QString> collectionCustomerName(db::Connection& connection, const QString& accountId,
                                              std::int64_t customerId);

}  // namespace database
