#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace database {

// The database id of the company database: DbID of the first GLSetup row.
// 0 when there is no row, the value is null or past 32 bits, or anything
// fails on the way; never throws. Read anew at every save, so a changed id
// counts at once.
std::int32_t getDbId(db::Connection& connection) noexcept;

}  // namespace database
