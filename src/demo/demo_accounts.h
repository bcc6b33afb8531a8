#pragma once

namespace db {
class Connection;
}

namespace demo {

// The chart of accounts: four families, their groups, the cash, bank and stock accounts, a
// customer and a vendor control account, the revenue and expense accounts and the optional
// codes the expenses are analysed by.
void addAccountsDemo(db::Connection& company);

// The accounts the other areas of the demo name.
inline constexpr const char* cashAccount = "01-001-0001";
inline constexpr const char* bankAccount = "01-001-0002";
inline constexpr const char* customersAccount = "01-002-0001";
inline constexpr const char* vendorsAccount = "02-001-0001";
inline constexpr const char* retainedEarningsAccount = "02-002-0002";

}  // namespace demo
