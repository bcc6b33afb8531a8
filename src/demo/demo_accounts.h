#pragma once

namespace db {
class Connection;
}

namespace demo {

// The chart of accounts: four families, their groups, the cash, bank and stock accounts, the
// customer control accounts of cash, credit and hire sales, a vendor control account, the tax,
// revenue and expense accounts and the optional codes the expenses are analysed by.
void addAccountsDemo(db::Connection& company);

// The accounts the other areas of the demo name. Only constants, so the
// modules' demo areas may name them without linking this library.
inline constexpr const char* cashAccount = "01-001-0001";
inline constexpr const char* bankAccount = "01-001-0002";
inline constexpr const char* customersAccount = "01-002-0001";
inline constexpr const char* cashCustomersAccount = "01-002-0002";
inline constexpr const char* hireCustomersAccount = "01-002-0003";
inline constexpr const char* hireDebtorsAccount = "01-002-0004";
inline constexpr const char* stockAccount = "01-003-0001";
inline constexpr const char* refundableTaxAccount = "01-004-0001";
inline constexpr const char* vendorsAccount = "02-001-0001";
inline constexpr const char* retainedEarningsAccount = "02-002-0002";
inline constexpr const char* payableTaxAccount = "02-003-0001";
inline constexpr const char* withholdingTaxAccount = "02-003-0002";
inline constexpr const char* unearnedHireAccount = "02-004-0001";
inline constexpr const char* costOfSalesAccount = "03-001-0001";
inline constexpr const char* stockAdjustmentAccount = "03-001-0002";
inline constexpr const char* discountsAccount = "03-002-0004";
inline constexpr const char* badDebtsAccount = "03-002-0005";
inline constexpr const char* salesAccount = "04-001-0001";
inline constexpr const char* salesReturnsAccount = "04-001-0002";
inline constexpr const char* hireIncomeAccount = "04-002-0001";
inline constexpr const char* surchargeAccount = "04-002-0002";

}  // namespace demo
