#pragma once

// The demo company's accounts that its areas name, in the modules' demo
// files and in src/demo alike. Only constants, so that a module's demo area
// names them without reaching up to the demo library.
namespace demo {

inline constexpr const char* cashAccount = "01-001-0001";
inline constexpr const char* bankAccount = "01-001-0002";
inline constexpr const char* customersAccount = "01-002-0001";
inline constexpr const char* cashCustomersAccount = "01-002-0002";
inline constexpr const char* hireCustomersAccount = "01-002-0003";
inline constexpr const char* hireDebtorsAccount = "01-002-0004";
inline constexpr const char* stockAccount = "01-003-0001";
inline constexpr const char* refundableTaxAccount = "01-004-0001";
inline constexpr const char* vendorsAccount = "02-001-0001";
inline constexpr const char* capitalAccount = "02-002-0001";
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
