#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// The customer as the receipt shows him: his trimmed old code, "-" and his
// name under the type's control account; nothing when he is not there.
std::optional<QString> receiptCustomerName(db::Connection& connection, const QString& accountId,
                                           std::int64_t customerId);

}  // namespace pos
