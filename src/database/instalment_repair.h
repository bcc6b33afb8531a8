#pragma once

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The instalment repair: ClearInstallments for every location and customer
// of the running plans, or for those of one location, in the caller's
// transaction. Each location's plans, instalments, receipts and balance
// parts are read in one pass each and spread by the rule ClearInstallments
// follows; only the instalments that change are written, many to a
// statement, so the change log records each. Returns how many were written.
int RepairInstallments(db::Connection& connection, std::optional<std::int64_t> location = std::nullopt);

}  // namespace database
