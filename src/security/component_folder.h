#pragma once

#include <QString>

namespace security {

// The folder above the one holding this library's file, with a trailing
// '/': where the shared data and report folders go when none is configured.
QString componentParentFolder();

}  // namespace security
