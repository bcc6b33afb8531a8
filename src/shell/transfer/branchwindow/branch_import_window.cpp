/*
 * Lets the user pick a branch zip, shows the location and days found in it, and imports it as one
 * sale document. Browsing only sets the text of the zip box; the change of that text runs
 * zipChosen, which unpacks the zip, fills the boxes and decides whether Import is enabled.
 * importSales then reads the same zip again and closes the window on success. Both use one
 * database connection, opened when first needed, and running_ keeps browse and importSales from
 * starting during an import.
 */
#include "shell/transfer/branchwindow/branch_import_window.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/program_title.h"
#include "shell/transfer/branchsales/branch_import.h"
#include "shell/transfer/window_parts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace shell::transfer {

namespace {

// Made without a parent; the grid layout of the window becomes responsible for giving it one when
// the box is added.
QLineEdit* readOnlyBox(const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

BranchImportWindow::BranchImportWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      salesFolder_(defaultSalesFolder()),
      txtZipFile_(readOnlyBox("txtZipFile")),
      txtLocID_(readOnlyBox("txtLocID")),
      txtDate1_(readOnlyBox("txtDate1")),
      txtDate2_(readOnlyBox("txtDate2")),
      pBar_(new QProgressBar),
      lblStatus_(new QLabel(QStringLiteral("Ready."))),
      cmdBrowse_(namedButton("cmdBrowse", QStringLiteral("Browse"))),
      cmdImport_(namedButton("cmdImport", QStringLiteral("Import POS Sales")))
{
    setObjectName(QStringLiteral("frmImportPOS"));
    setWindowTitle(QStringLiteral("Import POS data"));
    // Closing the window also deletes it, so importSales calls close() as its last step and
    // touches no member afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    txtZipFile_->setBackgroundRole(QPalette::Button);
    pBar_->setObjectName(QStringLiteral("pBar"));
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Close"));
    connect(cmdBrowse_, &QPushButton::clicked, this, &BranchImportWindow::browse);
    connect(cmdImport_, &QPushButton::clicked, this, &BranchImportWindow::importSales);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // textChanged fires only when the text differs, so picking the zip that is already shown does
    // not unpack it again.
    connect(txtZipFile_, &QLineEdit::textChanged, this, &BranchImportWindow::zipChosen);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("POS Zip File:")), 0, 0);
    layout->addWidget(txtZipFile_, 0, 1);
    layout->addWidget(cmdBrowse_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Loc ID:")), 1, 0);
    layout->addWidget(txtLocID_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("From Sale Date:")), 2, 0);
    layout->addWidget(txtDate1_, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Sale Date:")), 3, 0);
    layout->addWidget(txtDate2_, 3, 1);
    layout->addWidget(pBar_, 4, 0, 1, 3);
    layout->addWidget(lblStatus_, 5, 0, 1, 3);
    layout->addWidget(cmdImport_, 6, 1, Qt::AlignRight);
    layout->addWidget(cmdClose, 6, 2);
    resize(460, 220);
}

// Defined here because the header only declares db::Connection, and the unique_ptr needs the
// complete type to delete it.
BranchImportWindow::~BranchImportWindow() = default;

// Opened on first use and kept for the life of the window. If opening throws, nothing is stored
// and the next call tries again; both callers call this inside their try block, so the error ends
// up in a message.
db::Connection& BranchImportWindow::connection()
{
    if (!connection_)
        connection_ = session_.openedConnection().second();
    return *connection_;
}

void BranchImportWindow::browse()
{
    if (running_)
        return;
    const QString chosen = platform::Prompts::openFile(QStringLiteral("Open"), txtZipFile_->text(),
                                                       QStringLiteral("Zip Files (*.zip);;All Files (*.*)"));
    // An empty answer leaves the former choice and its boxes as they are.
    if (!chosen.isEmpty())
        txtZipFile_->setText(chosen);
}

void BranchImportWindow::zipChosen()
{
    // Cleared before anything can fail, so a zip that cannot be read never stands beside the
    // location and dates of the one before.
    txtLocID_->clear();
    txtDate1_->clear();
    txtDate2_->clear();
    if (txtZipFile_->text().isEmpty())
        return;
    try {
        const BranchChoice choice = chooseBranchZip(connection(), txtZipFile_->text(), salesFolder_);
        txtLocID_->setText(choice.day.location);
        txtDate1_->setText(choice.day.firstDate);
        txtDate2_->setText(choice.day.lastDate);
        if (choice.day.isEmpty())
            lblStatus_->setText(QStringLiteral("No data found for import"));
        else
            lblStatus_->setText(choice.alreadyImported ? QStringLiteral("Data already imported.") : QStringLiteral("Ready."));
        // Import needs a day with data that is not yet among the sale documents. This is the only
        // place that enables the button.
        cmdImport_->setEnabled(!choice.day.isEmpty() && !choice.alreadyImported);
    } catch (const core::Error& error) {
        lblStatus_->setText(QStringLiteral("The zip file cannot be imported."));
        cmdImport_->setEnabled(false);
        platform::Prompts::message(error.description(), programTitle(), platform::MessageIcon::Critical);
    }
}

void BranchImportWindow::importSales()
{
    // The button is enabled when the window opens, so an empty zip box has to be caught here.
    if (txtZipFile_->text().isEmpty() || running_)
        return;
    // No second run or zip choice while one runs.
    running_ = true;
    cmdImport_->setEnabled(false);
    cmdBrowse_->setEnabled(false);
    BranchProgress progress;
    // The callbacks capture this and are called while importBranchZip runs, on the same connection
    // and window.
    progress.status = [this](const QString& status) { lblStatus_->setText(status); };
    progress.line = [this](qint64 line, qint64 lines) {
        // The bar takes int while the counts are 64 bit, so both are capped at INT_MAX. The range
        // is set on every call because the number of lines differs from file to file.
        pBar_->setRange(0, int(std::min<qint64>(lines, INT_MAX)));
        pBar_->setValue(int(std::min<qint64>(line, INT_MAX)));
        if (line % 256 == 0)
            QCoreApplication::processEvents();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool saved = false;
    try {
        const std::int64_t number = importBranchZip(connection(), txtZipFile_->text(), salesFolder_, {}, progress);
        // Restored before the message box opens, so the user does not answer it under a wait
        // cursor. The catch block does the same, which keeps set and restore in pairs.
        QApplication::restoreOverrideCursor();
        saved = true;
        platform::Prompts::message(QStringLiteral("Document Number %1 successfully saved.").arg(number), programTitle(),
                                   platform::MessageIcon::Information);
    } catch (const core::Error& error) {
        QApplication::restoreOverrideCursor();
        platform::Prompts::message(error.description(), programTitle(), platform::MessageIcon::Critical);
    }
    // Reset on success and failure alike. Import is not enabled again here; that is left to
    // zipChosen.
    running_ = false;
    cmdBrowse_->setEnabled(true);
    if (saved)
        close();
}

}  // namespace shell::transfer
