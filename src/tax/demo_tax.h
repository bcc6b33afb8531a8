#pragma once

namespace db {
class Connection;
}

namespace tax {

// The demo company's sales-tax and income-tax classes; adds nothing that
// is there already (the company creation tool writes class "A").
void addTaxDemo(db::Connection& company);

}  // namespace tax
