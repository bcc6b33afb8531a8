#pragma once

#include <QString>

#include <functional>

namespace platform {

// Shows a written workbook in the program the desktop keeps for it; false
// when the desktop has none or it would not start.
using WorkbookOpener = std::function<bool(const QString& path)>;

// A program installs the desktop's opener (widgets::openOnDesktop) at its
// start; tests install one that records the path, so nothing opens.
// Returns the one installed before.
WorkbookOpener installWorkbookOpener(WorkbookOpener opener);

// Throws core::Error when no opener is installed or the workbook could not
// be opened.
void openWorkbook(const QString& path);

}  // namespace platform
