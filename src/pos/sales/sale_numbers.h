#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace pos {

// The number a new sale of the location is shown with before its save
// takes one: the highest there plus one; 0 for no location.
std::int64_t nextSaleNo(db::Connection& connection, int locId);

}  // namespace pos
