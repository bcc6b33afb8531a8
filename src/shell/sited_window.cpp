#include "shell/sited_window.h"

#include "platform/db/connection.h"
#include "shell/company_session.h"
#include "shell/sited_window_spec.h"
#include "widgets/control_registry.h"
#include "widgets/module_control.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

SitedWindow::SitedWindow(const SitedWindowSpec& spec, CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      spec_(spec),
      session_(session),
      control_(widgets::ControlRegistry::instance().create(spec.progId, this))
{
    setObjectName(spec.name);
    setWindowTitle(spec.designCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    control_->setObjectName(spec.name.mid(3) + QStringLiteral("Control"));
    if (spec.sizable) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(control_);
        resize(control_->size());
    } else {
        control_->move(0, 0);
        setFixedSize(control_->size());
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Windows without load steps get everything from the dispatcher.
    if (spec.load) {
        try {
            session.openedConnection();
        } catch (...) {
            // The control meets the closed connection and says so itself.
        }
        control_->setHostProperty(QStringLiteral("Connection"), QVariant::fromValue(session.connection()));
        try {
            spec.load(session, *control_, *this);
        } catch (...) {
            // Load steps pass values on; a failing one is skipped.
        }
    }
}

void SitedWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && spec_.unload) {
        try {
            spec_.unload(session_);
        } catch (...) {
            // The settings object keeps its previous values.
        }
    }
}

}  // namespace shell
