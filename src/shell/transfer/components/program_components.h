#pragma once

#include "shell/transfer/components/component_list.h"

namespace shell::transfer {

// This program, its libraries as the build listed them beside it, and where
// its component list "TypeLibInfo.txt" goes (the folder of the user's
// settings).
ProgramInfo thisProgram();
QString componentFolder();
std::vector<Component> programComponents();
QString typeLibInfoPath();
// The control libraries this program loads, from the build's list.
ControlLibraryList programControlLibraries();

// FillList for this program on the company connection (none without a
// company).
ComponentListing listProgramComponents(db::Connection* company, bool forList);

}  // namespace shell::transfer
