#pragma once

#include "core/decimal.h"

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace gl::accountposting {

// The hire charges a sale's voucher moves onto the customer's rent debtor
// account and into unearned income: the plan's (PSINSTLH.HireAmt) for a hire
// sale; minus the plan of the sale it returns for a hire sale's first return
// (the return leaves that plan inactive, and its own plan never counts); 0
// for every other sale. So once sales and receipts are posted, the
// customer's sub-ledger is his DebtorBalance.
core::Decimal hireSaleCharges(db::Connection& company, std::int64_t locId, std::int64_t docNo,
                              std::optional<std::int64_t> returnedDocNo);

}  // namespace gl::accountposting
