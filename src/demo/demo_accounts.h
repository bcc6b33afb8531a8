#pragma once

#include "common/demo_account_codes.h"

namespace db {
class Connection;
}

namespace demo {

// The chart of accounts: four families, their groups, the cash, bank and stock accounts, the
// customer control accounts of cash, credit and hire sales, a vendor control account, the tax,
// revenue and expense accounts and the optional codes the expenses are analysed by.
void addAccountsDemo(db::Connection& company);

}  // namespace demo
