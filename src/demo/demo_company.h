#pragma once

namespace db {
class Connection;
}

namespace demo {

// Fills a new company database with a small trading business, area by
// area; running it again adds nothing that is there already.
void buildDemoCompany(db::Connection& company);

}  // namespace demo
