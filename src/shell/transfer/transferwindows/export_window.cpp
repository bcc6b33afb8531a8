/*
 * Lays out the export's date range and group boxes, and turns them into an ExportRequest in run().
 * That method first gets the password, then locks the dates, calls exportTransferFile and ends the
 * run, whether the export succeeded or threw a core::Error. The dates are read once before the
 * export starts, while the group boxes are asked through a callback during it.
 */
#include "shell/transfer/transferwindows/export_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/transferdb/transfer_export.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace shell::transfer {

namespace {

QCheckBox* namedCheckBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Gives one number that sorts as the days do: 5 March 2024 becomes 20240305.
int dayNumber(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd")).toInt();
}

}  // namespace

ExportWindow::ExportWindow(CompanySession& session, QWidget* parent)
    : TransferWindow(session,
                     {"frmExport", QStringLiteral(" Export Data"), QStringLiteral("ExportFile"),
                      QStringLiteral("Save to File:"), QStringLiteral("Export"), QStringLiteral("Export")},
                     parent),
      fromDateUsed_(namedCheckBox("chkFromDate", QString())),
      dtpFromDate_(new widgets::DatePicker(QDate::currentDate())),
      dtpToDate_(new widgets::DatePicker(QDate::currentDate())),
      chkAccounts_(namedCheckBox("chkAccounts", QStringLiteral("Include accounts data"))),
      chkICMaster_(namedCheckBox("chkICMaster", QStringLiteral("Include inventory control master data"))),
      chkInv_(namedCheckBox("chkInv", QStringLiteral("Include inventory control data"))),
      chkPos_(namedCheckBox("chkPos", QStringLiteral("Include point of sales data")))
{
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate_->setObjectName(QStringLiteral("dtpToDate"));
    // Set before the connection is made, so no signal reaches the picker; it starts enabled, which
    // agrees with the checked box.
    fromDateUsed_->setChecked(true);
    connect(fromDateUsed_, &QCheckBox::toggled, dtpFromDate_, &QWidget::setEnabled);
    body()->addWidget(new QLabel(QStringLiteral("From Audit Date:")), 0, 0);
    body()->addWidget(fromDateUsed_, 0, 1);
    body()->addWidget(dtpFromDate_, 0, 2);
    body()->addWidget(new QLabel(QStringLiteral("To Date:")), 1, 0);
    body()->addWidget(dtpToDate_, 1, 2);
    body()->addWidget(chkAccounts_, 2, 0, 1, 3);
    body()->addWidget(chkICMaster_, 3, 0, 1, 3);
    body()->addWidget(chkInv_, 4, 0, 1, 3);
    body()->addWidget(chkPos_, 5, 0, 1, 3);
}

void ExportWindow::run()
{
    // Without a value there is nothing to run with; this return comes before startRun(), so no
    // endRun() is due.
    const std::optional<QString> password = checkedPassword(QStringLiteral("You must select export file."), false);
    if (!password)
        return;
    startRun();
    // The group boxes are left alone here, as their state still counts while the export runs.
    dtpFromDate_->setEnabled(false);
    dtpToDate_->setEnabled(false);
    fromDateUsed_->setEnabled(false);
    ExportRequest request;
    request.target = file();
    request.password = *password;
    // A cleared box gives 0, which lies below a day's number such as 20240305.
    request.fromDay = fromDateUsed_->isChecked() ? dayNumber(dtpFromDate_->date()) : 0;
    request.toDay = dayNumber(dtpToDate_->date());
    // A box is read when the run reaches its group.
    request.included = [this](ExportGroup group) {
        switch (group) {
        case ExportGroup::Accounts:
            return chkAccounts_->isChecked();
        case ExportGroup::InventoryMasters:
            return chkICMaster_->isChecked();
        case ExportGroup::InventoryDocuments:
            return chkInv_->isChecked();
        case ExportGroup::PointOfSale:
            return chkPos_->isChecked();
        case ExportGroup::Always:
            return true;
        case ExportGroup::Never:
            // Leaves the switch for the false below, so a table of this group is not included
            // whatever boxes are checked.
            break;
        }
        return false;
    };
    // Override cursors stack, so this one needs exactly one restore on either path. The failing
    // path restores before its message, which would otherwise show under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        exportTransferFile(session_.openedConnection(), request, progress());
        QApplication::restoreOverrideCursor();
    } catch (const core::Error& error) {
        QApplication::restoreOverrideCursor();
        platform::Prompts::message(QStringLiteral("The export did not complete; the file was not written.\n\n")
                                       + error.description(),
                                   captions_.messageTitle, platform::MessageIcon::Critical);
    }
    endRun();
}

}  // namespace shell::transfer
