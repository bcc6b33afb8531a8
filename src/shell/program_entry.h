#pragma once

namespace db {
class Connection;
}

// The program after its splash, under a C name: the program loads the shell
// while the splash shows instead of linking it. Sets the workstation up on
// its first start, then runs the main window until it closes; gives the
// program's exit code. `fillDemoCompany` fills a new demo company.
extern "C" int kestrixRunProgram(void (*fillDemoCompany)(db::Connection& company));
