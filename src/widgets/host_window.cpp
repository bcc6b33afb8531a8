#include "widgets/host_window.h"

#include "widgets/control_registry.h"
#include "widgets/module_control.h"

namespace widgets {

HostWindow::HostWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmOCX"));
    setWindowTitle(QLatin1String(kDesignCaption));
    setAttribute(Qt::WA_DeleteOnClose);
}

ModuleControl* HostWindow::addControl(const QString& progId)
{
    setControl(ControlRegistry::instance().create(progId, this));
    return control_;
}

void HostWindow::setControl(ModuleControl* control)
{
    if (control != control_)
        delete control_;
    control_ = control;
    if (control_->parentWidget() != this)
        control_->setParent(this);
    control_->setObjectName(QStringLiteral("xObj"));
    control_->move(0, 0);
    // A control laid out by a layout of its own was never sized: its size
    // hint is its design size then.
    if (!control_->testAttribute(Qt::WA_Resized))
        control_->resize(control_->sizeHint());
    setFixedSize(control_->size());
    if (isVisible())
        control_->show();
}

}  // namespace widgets
