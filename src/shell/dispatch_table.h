#pragma once

#include "shell/dispatch_entry.h"

#include <QString>

#include <vector>

namespace shell {

// Every menu key the dispatcher knows, aliases included.
const std::vector<DispatchEntry>& dispatchTable();
// The entry of a key compared in capitals, or null.
const DispatchEntry* findDispatchEntry(const QString& key);
// The keys that open this ProgID (any case), for editing or not.
std::vector<const DispatchEntry*> entriesOpening(const QString& progId, bool forEditing);
// Whether some key of the suite opens this ProgID (any case), built or not.
bool isSuiteProgId(const QString& progId);
// Whether the ProgID is of a control library outside the suite, which a
// key opens when it is installed (the gate pass approvals, QvAPRV).
bool isOutsideProgId(const QString& progId);

}  // namespace shell
