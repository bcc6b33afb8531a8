#pragma once

#include <QWidget>

class QMenuBar;

namespace widgets {
class ModuleControl;
}

namespace shell {

class CompanySession;
struct SitedWindowSpec;

// A host window of the program with its one module control. Creating it
// runs its load: the company connection, then the window's own steps, each
// failure ignored. Deleted when closed, after its unload step.
class SitedWindow : public QWidget {
    Q_OBJECT

public:
    // Throws core::Error when the control's library is not built.
    SitedWindow(const SitedWindowSpec& spec, CompanySession& session, QWidget* parent = nullptr);

    widgets::ModuleControl* control() const { return control_; }
    const SitedWindowSpec& spec() const { return spec_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMenuBar* saleMenuBar();

    const SitedWindowSpec& spec_;
    CompanySession& session_;
    widgets::ModuleControl* control_;
};

}  // namespace shell
