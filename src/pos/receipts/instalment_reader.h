#pragma once

#include "pos/receipts/instalment_row.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace pos {

// The instalments of a customer's running plans of one type at his
// location, by due date, plan and instalment number. Throws when the read
// fails.
std::vector<InstalmentRow> readInstalments(db::Connection& connection, std::int64_t customerLocation,
                                           const QString& typeId, std::int64_t customerId);

}  // namespace pos
