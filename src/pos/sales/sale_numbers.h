#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace pos {

// The number a new sale of the location is shown with before its save
// takes one: the highest there plus one; 0 for no location.
std::int64_t nextSaleNo(db::Connection& connection, int locId);

// The number a sale's stock is read as: its own, or for one not numbered
// yet (0) the number it will take. Read as 0 the stock would leave out
// every sale of the location.
std::int64_t stockSaleNo(db::Connection& connection, int locId, std::int64_t docNo);

}  // namespace pos
