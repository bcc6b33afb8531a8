#include "shell/sited_window.h"

#include "platform/db/connection.h"
#include "shell/company_session.h"
#include "shell/sited_window_spec.h"
#include "widgets/control_registry.h"
#include "widgets/module_control.h"

#include <QCloseEvent>
#include <QMenuBar>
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (spec.saleMenu)
        layout->setMenuBar(saleMenuBar());
    // A control laid out by a layout of its own was never sized: its size
    // hint is its design size then.
    // The window is never smaller than its control needs; the user may make
    // it larger.
    const QSize design = control_->testAttribute(Qt::WA_Resized) ? control_->size() : control_->sizeHint();
    layout->addWidget(control_);
    const int menuHeight = layout->menuBar() ? layout->menuBar()->sizeHint().height() : 0;
    resize(design.expandedTo(control_->minimumSizeHint()) + QSize(0, menuHeight));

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

QMenuBar* SitedWindow::saleMenuBar()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print"));
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    return bar;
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
