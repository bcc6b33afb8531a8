#include "widgets/host_window.h"

#include "widgets/control_registry.h"
#include "widgets/module_control.h"

#include <QVBoxLayout>

namespace widgets {

HostWindow::HostWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmOCX"));
    setWindowTitle(QLatin1String(kDesignCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is never smaller than its control needs, and the user may
    // make it larger: the control grows with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    // A control laid out by a layout of its own was never sized: its size
    // hint is its design size then.
    const QSize size = control_->testAttribute(Qt::WA_Resized) ? control_->size() : control_->sizeHint();
    layout()->addWidget(control_);
    resize(size.expandedTo(control_->minimumSizeHint()));
    if (isVisible())
        control_->show();
}

}  // namespace widgets
