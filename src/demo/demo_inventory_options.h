#pragma once

namespace db {
class Connection;
}

namespace demo {

// The inventory options row: segment names, the books each document kind
// posts to, the withholding account and the shop as the location every
// document is made at. Adds nothing when the company has the row.
void addInventoryOptionsDemo(db::Connection& company);

// Where the demo's documents and sales are made.
inline constexpr int shopLocation = 2;

}  // namespace demo
