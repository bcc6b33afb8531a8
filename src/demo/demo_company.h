#pragma once

namespace db {
class Connection;
}

namespace demo {

// Fills a new company database with a small trading business, area by
// area; running it again adds nothing that is there already.
void buildDemoCompany(db::Connection& company);

}  // namespace demo

// The same under a C name, for the program, which loads this library while
// it starts instead of linking it.
extern "C" void kestrixBuildDemoCompany(db::Connection& company);
