#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace widgets {
class ModuleControl;
}

namespace shell {

class CompanySession;

// A window of the program that carries one module control (a host window):
// what its load hands the control, and what its closing reloads.
struct SitedWindowSpec {
    QString name;
    QString designCaption;
    QString progId;
    // After the connection: the rest of what the window sets, in order.
    std::function<void(CompanySession&, widgets::ModuleControl&, QWidget& window)> load;
    // Run when the window closes: the settings object it edits reloads.
    std::function<void(CompanySession&)> unload;
    // The sale window's File and Help menus.
    bool saleMenu = false;
};

// The description of a host window by name (frmGLOptions ...), or null.
const SitedWindowSpec* sitedWindowSpec(const QString& name);

}  // namespace shell
