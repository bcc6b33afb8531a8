#pragma once

#include <QString>

namespace widgets {

// Opens a file in the program the desktop keeps for its kind; what a
// program installs as its platform::WorkbookOpener.
bool openOnDesktop(const QString& path);

}  // namespace widgets
