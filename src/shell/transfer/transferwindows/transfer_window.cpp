/*
 * Builds the frame shared by the transfer windows and keeps the state of a run. The run button
 * calls the subclass's run(), which can check its input with checkedPassword() and bracket its
 * work with startRun() and endRun(). The callbacks from progress() carry status and row counts to
 * the widgets directly, so they belong on the GUI thread. The stopped callback pumps events, which
 * lets a Cancel click arrive in the middle of a run; the click sets stopped_, and the poll returns
 * it.
 */
#include "shell/transfer/transferwindows/transfer_window.h"

#include "platform/prompts/prompts.h"
#include "shell/transfer/transferwindows/transfer_window_parts.h"
#include "shell/transfer/window_parts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <climits>

namespace shell::transfer {

// Members are initialised in declaration order, so captions_ must stay declared before file_ and
// cmdCopy_, which read it.
TransferWindow::TransferWindow(CompanySession& session, Captions captions, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      captions_(std::move(captions)),
      file_(new QLineEdit(storedTransferPath(captions_.settingKey))),
      cmdBrowse_(namedButton("cmdBrowse", QStringLiteral("Browse"))),
      pBar_(new QProgressBar),
      lblStatus_(new QLabel(QStringLiteral("Ready."))),
      cmdCopy_(namedButton("cmdCopy", captions_.runCaption)),
      body_(new QGridLayout)
{
    setObjectName(QLatin1String(captions_.name));
    setWindowTitle(captions_.title);
    setAttribute(Qt::WA_DeleteOnClose);
    // The setting key also tells the direction: "ExportFile" means saving, and another key is
    // treated as an import.
    file_->setObjectName(captions_.settingKey == u"ExportFile" ? QStringLiteral("txtExportFile")
                                                                : QStringLiteral("txtImportFile"));
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setValue(0);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("&Cancel"));
    connect(cmdBrowse_, &QPushButton::clicked, this, &TransferWindow::browse);
    connect(cmdCopy_, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdClose, &QPushButton::clicked, this, &TransferWindow::cancel);

    // The widgets above were made without a parent; adding them to this layout makes the window
    // their owner.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(captions_.fileLabel), 0, 0);
    layout->addWidget(file_, 0, 1);
    layout->addWidget(cmdBrowse_, 0, 2);
    layout->addLayout(body_, 1, 0, 1, 3);
    layout->addWidget(pBar_, 2, 0, 1, 3);
    layout->addWidget(lblStatus_, 3, 0, 1, 3);
    layout->addWidget(cmdCopy_, 4, 1, Qt::AlignRight);
    layout->addWidget(cmdClose, 4, 2);
    resize(480, 260);
}

void TransferWindow::browse()
{
    const bool saving = captions_.settingKey == u"ExportFile";
    const QString chosen = saving ? platform::Prompts::saveFile(QStringLiteral("Save as"), file_->text(), transferFileFilter())
                                  : platform::Prompts::openFile(QStringLiteral("Open"), file_->text(), transferFileFilter());
    // An empty choice leaves the path in the box as it was.
    if (!chosen.isEmpty())
        file_->setText(chosen);
}

void TransferWindow::cancel()
{
    if (!running_) {
        close();
        return;
    }
    // The window stays open here; the run sees the flag at its next poll and closes the window
    // through endRun().
    stopped_ = true;
}

std::optional<QString> TransferWindow::checkedPassword(const QString& noPathMessage, bool mustExist)
{
    QString problem;
    if (file().isEmpty())
        problem = noPathMessage;
    else if (mustExist && !QFileInfo::exists(file()))
        problem = QStringLiteral("File not found.");
    if (!problem.isEmpty()) {
        platform::Prompts::message(problem, captions_.messageTitle, platform::MessageIcon::Critical);
        return std::nullopt;
    }
    return transferPassword(captions_.messageTitle);
}

void TransferWindow::startRun()
{
    running_ = true;
    stopped_ = false;
    cmdCopy_->setEnabled(false);
    cmdBrowse_->setEnabled(false);
    // Lets the disabled buttons repaint before the run occupies the thread.
    QCoreApplication::processEvents();
}

void TransferWindow::endRun()
{
    // Must come before close(), because closeEvent() refuses to close while running_ is true.
    running_ = false;
    close();
}

TransferProgress TransferWindow::progress()
{
    TransferProgress progress;
    progress.status = [this](const QString& status) {
        lblStatus_->setText(status);
        pBar_->setValue(0);
    };
    progress.row = [this](qint64 position, qint64 count) {
        // A count of zero keeps the old range, since a range of 0 to 0 would turn the bar into a
        // busy indicator. QProgressBar takes int, so 3000000000 rows are clamped to 2147483647.
        if (count > 0)
            pBar_->setRange(0, int(std::min<qint64>(count, INT_MAX)));
        pBar_->setValue(int(std::min<qint64>(position, INT_MAX)));
    };
    // The window repaints and sees Cancel a few times a second, not at every row.
    progress.stopped = [this] {
        // The timer is invalid before the first poll, so that poll pumps events at once.
        if (!sinceEvents_.isValid() || sinceEvents_.elapsed() > 40) {
            QCoreApplication::processEvents();
            sinceEvents_.restart();
        }
        // Read after the events, so a click handled just now already counts.
        return stopped_;
    };
    return progress;
}

QString TransferWindow::file() const
{
    return file_->text();
}

void TransferWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a run stops it; the run closes the window when done.
    if (running_) {
        stopped_ = true;
        event->ignore();
        return;
    }
    // Reached on a real close, so a path typed without a run is remembered too.
    storeTransferPath(captions_.settingKey, file_->text());
    QWidget::closeEvent(event);
}

}  // namespace shell::transfer
