#pragma once

#include <QString>

namespace shell {

// A failure of the shell's own work, in a box titled "Error" with the
// critical icon.
void showError(const QString& description);

}  // namespace shell
