/*
 * Shows two buttons, one that opens the financial reports add-in and one that closes the window.
 * The connection string is fetched from the session on each click and passed on with the two file
 * paths; the window keeps no copy of it. The session is held by reference and must outlive the
 * window.
 */
#include "shell/forms/financialreports/financial_reporter_window.h"

#include "platform/db/connection.h"
#include "shell/company_session.h"
#include "shell/forms/financialreports/financial_reporter.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace shell::forms {

FinancialReporterWindow::FinancialReporterWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      cmdOpen(new QPushButton(QStringLiteral("Open Microsft Excel"), this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), this)),
      session_(session)
{
    setObjectName(QStringLiteral("frmFR"));
    setWindowTitle(QStringLiteral("Financial Reporter"));
    // Closing frees the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdOpen);
    layout->addWidget(cmdClose);
    connect(cmdOpen, &QPushButton::clicked, this, [this] {
        // The company open at the moment of the click.
        const db::Connection* company = session_.connection();
        openFinancialReporter(reporterAddInPath(), reporterCopyPath(), company ? company->connectionString() : QString());
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace shell::forms
