#pragma once

namespace db {
class Connection;
}

namespace tax {

// The demo company's sales-tax and income-tax classes with the accounts
// their taxes post to; adds nothing that is there already but the accounts
// of a class that names none (the company creation tool writes class "A").
void addTaxDemo(db::Connection& company);

}  // namespace tax
