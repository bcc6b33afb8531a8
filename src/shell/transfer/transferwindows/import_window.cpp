/*
 * Offers the choice to keep existing data, runs the import with it and shows the counts while it
 * lasts. run() gets the password first, then fills an ImportRequest and passes it with the
 * window's progress to importTransferFile. The summary or the error's text is shown at the end,
 * and endRun() follows either way.
 */
#include "shell/transfer/transferwindows/import_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/transferdb/transfer_import.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace shell::transfer {

namespace {

// Shared by the label's first text and its running counts, so both keep one form.
QString countsText(int inserted, int updated)
{
    return QStringLiteral("Inserted=%1, Updated=%2").arg(inserted).arg(updated);
}

}  // namespace

ImportWindow::ImportWindow(CompanySession& session, QWidget* parent)
    : TransferWindow(session,
                     {"frmImport", QStringLiteral(" Import Data"), QStringLiteral("ImportFile"),
                      QStringLiteral("From File:"), QStringLiteral("&Import"), QStringLiteral("Import")},
                     parent),
      chkUpdate_(new QCheckBox(QStringLiteral("Do not update existing data."))),
      lblData_(new QLabel(countsText(0, 0)))
{
    chkUpdate_->setObjectName(QStringLiteral("chkUpdate"));
    chkUpdate_->setChecked(true);
    lblData_->setObjectName(QStringLiteral("lblData"));
    body()->addWidget(chkUpdate_, 0, 0);
    body()->addWidget(lblData_, 1, 0);
}

void ImportWindow::run()
{
    const std::optional<QString> password = checkedPassword(QStringLiteral("You must select import file."), true);
    if (!password)
        return;
    startRun();
    chkUpdate_->setEnabled(false);
    ImportRequest request;
    request.source = file();
    request.password = *password;
    request.keepExisting = chkUpdate_->isChecked();
    TransferProgress shown = progress();
    // Called after each row or document; kept, skipped and conflicting ones change neither number
    // and are told in the final summary.
    shown.counts = [this](int inserted, int updated) { lblData_->setText(countsText(inserted, updated)); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const ImportSummary summary = importTransferFile(session_.openedConnection(), request, shown);
        QApplication::restoreOverrideCursor();
        platform::Prompts::message(summary.text(), captions_.messageTitle, platform::MessageIcon::Information);
    } catch (const core::Error& error) {
        // A stop arrives here too, since TransferStopped is a core::Error, and its text is shown
        // as a failure's would be.
        QApplication::restoreOverrideCursor();
        platform::Prompts::message(error.description(), captions_.messageTitle, platform::MessageIcon::Critical);
    }
    endRun();
}

}  // namespace shell::transfer
