#pragma once

#include "core/decimal.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The balance printed on a payment slip: DebtorBalance of the receipt's
// customer (his location, type and number as the receipt stores them);
// nothing when the receipt is not there. Throws when a read fails.
std::optional<core::Decimal> sp_GetDepositDetail(db::Connection& connection, std::int64_t location,
                                                 std::int64_t recId);

}  // namespace database
