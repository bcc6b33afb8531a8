#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace shell {
class PreparedProgram;
}

// The program after its splash, in two steps under C names: the program
// loads the shell while the splash shows instead of linking it.

// While the splash still shows: builds the main window's controls and loads
// what the login needs first, showing nothing and reading no setting that
// could fail. `fillDemoCompany` fills a new demo company.
extern "C" shell::PreparedProgram* kestrixPrepareProgram(void (*fillDemoCompany)(db::Connection& company));

// The control libraries to load beside the shell: the machine's registered
// list, the build's while it has none.
extern "C" void kestrixControlLibraries(QStringList& libraries);

// After the splash: sets the workstation up on its first start, then runs
// the main window until it closes; gives the program's exit code and frees
// `program`.
extern "C" int kestrixRunProgram(shell::PreparedProgram* program);
