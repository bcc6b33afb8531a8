#pragma once

#include <QString>

namespace shell {

// The suite's version from the build: major.minor.patch.
QString suiteVersion();

}  // namespace shell
