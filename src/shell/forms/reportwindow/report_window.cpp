/*
 * Provides the shared frame and Print sequence of the report windows. The constructor makes and
 * wires the two buttons, and layOut then places them under the fields a derived window hands it.
 * Print opens the company connection, runs prepare on it and launches over that same connection
 * whatever printLaunch returns.
 */
#include "shell/forms/reportwindow/report_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

ReportWindow::ReportWindow(CompanySession& session, const char* name, const QString& caption,
                           const QString& printCaption, QWidget* parent)
    : QWidget(parent, Qt::Window),
      cmdPrint(transfer::namedButton("cmdPrint", printCaption)),
      cmdClose(transfer::namedButton("cmdClose", QStringLiteral("&Close"))),
      session_(session)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    // Closing deletes the window, so it must live on the heap and no pointer to it may be used
    // after close.
    setAttribute(Qt::WA_DeleteOnClose);
    cmdPrint->setParent(this);
    cmdClose->setParent(this);
    connect(cmdPrint, &QPushButton::clicked, this, &ReportWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void ReportWindow::layOut(QLayout* fields)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    // Constructing with this installs the layout; a widget holds one layout, so layOut is for a
    // single call.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

QHBoxLayout* ReportWindow::withLookup(QWidget* box, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(button);
    return row;
}

void ReportWindow::showPrintFailure(const core::Error& error) const
{
    platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
}

void ReportWindow::print()
{
    // prepare finishes before printLaunch is evaluated. A core::Error from any of these steps,
    // opening the connection included, ends in showPrintFailure.
    try {
        db::Connection& connection = session_.openedConnection();
        prepare(connection);
        launcher_.launch(connection, printLaunch());
    } catch (const core::Error& error) {
        showPrintFailure(error);
    }
}

}  // namespace shell::forms
