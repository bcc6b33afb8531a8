#pragma once

namespace db {
class Connection;
}

namespace shell::forms {

// A payment promise of a hire customer and a branch's claim answered by
// head office, for the demo company.
void addFormsDemo(db::Connection& company);

}  // namespace shell::forms
