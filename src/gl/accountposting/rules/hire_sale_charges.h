#pragma once

#include <QString>

namespace gl::accountposting {

// The hire charges a sale's voucher moves onto the customer's rent debtor
// account and into unearned income, as an SQL expression over the sale's
// header row (alias h, PSSALEH): the plan's (PSINSTLH.HireAmt) for a hire
// sale; minus the plan of the sale it returns for a hire sale's first return
// (the return leaves that plan inactive, and its own plan never counts);
// NULL (0) for every other sale. So once sales and receipts are posted, the
// customer's sub-ledger is his DebtorBalance.
QString hireSaleChargesColumn();

}  // namespace gl::accountposting
