#pragma once

#include <QString>
#include <QWidget>

namespace widgets {

class ModuleControl;

// The empty host a screen opened by ProgID sits on (frmOCX): one control
// named xObj filling it, sized to the control: never smaller than the
// control's content, and as large as the user makes it. The dispatcher sets the caption and the control's properties,
// then shows it. Deleted when closed, as an unloaded form is gone.
class HostWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDesignCaption = "ActiveX Class Library Loading...";

    explicit HostWindow(QWidget* parent = nullptr);

    // Creates the control through the ControlRegistry and sites it; throws
    // core::Error for an unknown ProgID. A host holds one control: a second
    // call replaces the first.
    ModuleControl* addControl(const QString& progId);
    // Sites a control made elsewhere; the window takes ownership.
    void setControl(ModuleControl* control);
    ModuleControl* control() const { return control_; }

private:
    ModuleControl* control_ = nullptr;
};

}  // namespace widgets
