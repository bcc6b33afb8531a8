/*
 * Shows a small window that runs the instalment repair on the session's open connection and
 * displays how far it has got. The constructor builds the controls and ties Process to the repair
 * and Cancel to closing. The repair runs inside the click handler, and its callback moves the bar
 * after each customer. Success closes the window, while a core::Error is shown and leaves it open
 * for another try.
 */
#include "shell/transfer/instalment_repair/fix_installments_window.h"

#include "core/error.h"
#include "shell/company_session.h"
#include "shell/error_message.h"
#include "shell/transfer/window_parts.h"
#include "shell/transfer/instalment_repair/installment_fix.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::transfer {

FixInstallmentsWindow::FixInstallmentsWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), progress_(new QProgressBar)
{
    setObjectName(QStringLiteral("frmFixInstl"));
    setWindowTitle(QStringLiteral("Fix Installments Utility"));
    // close() also destroys the window, so nothing may use it after a successful run or a click on
    // Cancel.
    setAttribute(Qt::WA_DeleteOnClose);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setValue(0);
    auto* warning = new QGroupBox(QStringLiteral("Warning:"));
    warning->setObjectName(QStringLiteral("Frame1"));
    (new QVBoxLayout(warning))->addWidget(boldLabel(QStringLiteral("All other users must logged out.")));
    QPushButton* cmdProcess = namedButton("cmdProcess", QStringLiteral("Process"));
    QPushButton* cmdCancel = namedButton("cmdCancel", QStringLiteral("Cancel"));
    connect(cmdProcess, &QPushButton::clicked, this, &FixInstallmentsWindow::process);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
}

void FixInstallmentsWindow::process()
{
    // Override cursors stack, so both ways out of the run must restore exactly once. On failure
    // this comes before the error is shown, so that the message does not appear under the wait
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The callback runs only during this call, so capturing this is enough. With no customers
        // it is not called and the bar stays at 0.
        fixInstallments(session_.openedConnection(), [this](int done, int total) {
            progress_->setMaximum(total);
            progress_->setValue(done);
        });
    } catch (const core::Error& error) {
        QApplication::restoreOverrideCursor();
        showError(error.description());
        return;
    }
    QApplication::restoreOverrideCursor();
    close();
}

}  // namespace shell::transfer
