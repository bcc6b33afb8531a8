#pragma once

namespace db {
class Connection;
}

namespace demo {

// Cash and bank books, each configured on its cash or bank account, and
// the books the inventory options name for the posting of each document kind.
void addBooksDemo(db::Connection& company);

inline constexpr const char* purchasesBook = "PU";
inline constexpr const char* productionsBook = "PD";
inline constexpr const char* purchaseReturnsBook = "PR";
inline constexpr const char* consumptionsBook = "CN";
inline constexpr const char* transfersBook = "TR";
inline constexpr const char* salesBook = "SL";
inline constexpr const char* paymentReceiptsBook = "PY";
inline constexpr const char* adjustmentsBook = "AD";
inline constexpr const char* assembliesBook = "AS";

}  // namespace demo
