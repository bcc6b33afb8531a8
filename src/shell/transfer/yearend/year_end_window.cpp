/*
 * Shows two warnings and runs the year end when its button is pressed. process() works inside the
 * click handler, so the window does not respond until sp_YearEnd returns. A core::Error leaves the
 * window open for another try, while success closes it.
 */
#include "shell/transfer/yearend/year_end_window.h"

#include "core/error.h"
#include "database/year_end.h"
#include "shell/company_session.h"
#include "shell/error_message.h"
#include "shell/transfer/window_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::transfer {

YearEndWindow::YearEndWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmYearEnd"));
    setWindowTitle(QStringLiteral("Year End"));
    // Closing deletes the window, so it must be created with new and not used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* cmdProcess = namedButton("cmdProcess", QStringLiteral("Process Year End"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Cancel"));
    connect(cmdProcess, &QPushButton::clicked, this, &YearEndWindow::process);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Warning: You must take backup of complete database before processing year end.")));
    layout->addWidget(boldLabel(QStringLiteral("All users should logged out.")));
    layout->addLayout(buttons);
}

void YearEndWindow::process()
{
    try {
        // The connection is fetched inside the try, so a core::Error from opening it is shown in
        // the same way as one from the year end itself.
        database::sp_YearEnd(session_.openedConnection(), session_.user());
    } catch (const core::Error& error) {
        showError(error.description());
        return;
    }
    close();
}

}  // namespace shell::transfer
