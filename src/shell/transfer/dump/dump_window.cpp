/*
 * Lets the user choose a folder and runs the dump into it on the window's own thread. dump() hands
 * table_dump callbacks that move the two bars and, through the `stopped` one, keep the window
 * answering during the export. running_ and stopped_ link closeEvent to that loop: a close in
 * mid-dump only asks it to end, and dump() closes the window itself afterwards.
 */
#include "shell/transfer/dump/dump_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/error_message.h"
#include "shell/program_title.h"
#include "shell/transfer/dump/table_dump.h"
#include "shell/transfer/window_parts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace shell::transfer {

DumpWindow::DumpWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      txtFolder_(new QLineEdit),
      lblStatus_(new QLabel(QStringLiteral("Click dump to export data."))),
      pbarMain_(new QProgressBar),
      pBar_(new QProgressBar),
      cmdExp_(namedButton("cmdExp", QStringLiteral("Dump"))),
      cmdBr_(namedButton("cmdBr", QStringLiteral("...")))
{
    setObjectName(QStringLiteral("frmdump"));
    setWindowTitle(QStringLiteral("Dump Data"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtFolder_->setObjectName(QStringLiteral("txtFolder"));
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    pbarMain_->setObjectName(QStringLiteral("pbarMain"));
    pbarMain_->setValue(0);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->hide();
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Close"));
    connect(cmdBr_, &QPushButton::clicked, this, &DumpWindow::browse);
    connect(cmdExp_, &QPushButton::clicked, this, &DumpWindow::dump);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dump to Folder:")), 0, 0);
    layout->addWidget(txtFolder_, 0, 1);
    layout->addWidget(cmdBr_, 0, 2);
    layout->addWidget(lblStatus_, 1, 0, 1, 3);
    layout->addWidget(pbarMain_, 2, 0, 1, 3);
    layout->addWidget(pBar_, 3, 0, 1, 3);
    layout->addWidget(cmdExp_, 4, 1, Qt::AlignRight);
    layout->addWidget(cmdClose, 4, 2);
    resize(460, 180);
}

void DumpWindow::browse()
{
    const QString folder = platform::Prompts::chooseFolder(QStringLiteral("Select Import Folder"), txtFolder_->text());
    // An empty answer leaves the folder already entered.
    if (!folder.isEmpty())
        txtFolder_->setText(folder);
}

void DumpWindow::dump()
{
    QString folder = txtFolder_->text();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        platform::Prompts::message(QStringLiteral("Folder does not exist."), QStringLiteral("Error"),
                                   platform::MessageIcon::Critical);
        return;
    }
    if (!folder.endsWith(u'/')) {
        folder += u'/';
        txtFolder_->setText(folder);
    }
    // One dump at a time: the buttons wait while it runs.
    running_ = true;
    cmdExp_->setEnabled(false);
    cmdBr_->setEnabled(false);
    table_dump::Progress progress;
    progress.table = [this](const QString& table, int position, int tables) {
        lblStatus_->setText(QStringLiteral("Exporting ") + table);
        pbarMain_->setRange(0, tables);
        // `position` counts from 1, so the bar shows the tables finished: at the third of 10 it
        // stands at 2.
        pbarMain_->setValue(position - 1);
        pBar_->show();
    };
    progress.row = [this](qint64 row, qint64 rows) {
        // The bar takes int, so both counts are capped at INT_MAX. writeTable calls this once per
        // 512 rows, so a shorter table leaves the bar as it stood.
        pBar_->setRange(0, int(std::min<qint64>(rows, INT_MAX)));
        pBar_->setValue(int(std::min<qint64>(row, INT_MAX)));
    };
    progress.stopped = [this] {
        // Asked before each table and each row, which is what lets the bars repaint and a click on
        // Close arrive. It would also deliver a second click on Dump, hence the disabled buttons.
        QCoreApplication::processEvents();
        return stopped_;
    };
    progress.tableFailed = [](const core::Error& error) {
        // Returning from here lets dumpDatabase go on with the next table.
        platform::Prompts::message(error.description(), programTitle(), platform::MessageIcon::Critical);
    };
    try {
        table_dump::dumpDatabase(session_.openedConnection(), folder, progress);
    } catch (const core::Error& error) {
        showError(error.description());
    }
    // Reached after a caught error too. It has to come before close(), or closeEvent would ignore
    // the event and the window would stay open.
    running_ = false;
    close();
}

void DumpWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a dump stops it; the dump closes the window when done.
    if (running_) {
        stopped_ = true;
        // Accepting the event would let Qt delete the window while dump() is still running further
        // up the stack and using its members.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace shell::transfer
