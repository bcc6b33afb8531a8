#pragma once

namespace db {
class Connection;
}

namespace shell_test {

// The shell tests' company row: "C1", North Traders, database id 7, the
// fiscal year 2026, saving on commit.
void insertNorthTraders(db::Connection& company);

}  // namespace shell_test
