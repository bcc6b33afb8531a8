/*
 * Shows the change log in an upper list and, in a lower one, the present state of the row that a
 * double-clicked entry names. Building the window ends with a first refresh, which opens a
 * connection, reads the log through log_reader and keeps the connection. A double-click takes the
 * table and filter from the entry's own texts and reads the row over that kept connection. Both
 * lists are filled by one helper that replaces columns and rows together.
 */
#include "shell/transfer/changelog/log_viewer_window.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/transfer/window_parts.h"
#include "shell/transfer/changelog/log_reader.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell::transfer {

namespace {

QTreeWidget* rowList(const char* name)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// BuildColumns and AddRecordRow: a column per field, a row per record.
void showRows(QTreeWidget* list, const ListedRows& rows)
{
    // clear() removes the items but not the header, so the column count and labels are set anew
    // for each filling; an empty ListedRows leaves no columns.
    list->clear();
    list->setColumnCount(int(rows.fields.size()));
    list->setHeaderLabels(rows.fields);
    for (const QStringList& row : rows.rows)
        new QTreeWidgetItem(list, row);
}

}  // namespace

LogViewerWindow::LogViewerWindow(CompanySession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), lstLog_(rowList("lstLog")), lstData_(rowList("lstData"))
{
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("SQK Server Database Log Master"));
    // Closing deletes the window, so it has to be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* refreshButton = namedButton("Command1", QStringLiteral("Refresh"));
    QPushButton* cmdClose = namedButton("cmdClose", QStringLiteral("Close"));
    connect(refreshButton, &QPushButton::clicked, this, &LogViewerWindow::refresh);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lstLog_, &QTreeWidget::itemDoubleClicked, this, &LogViewerWindow::showEntry);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Master Log:")));
    layout->addWidget(lstLog_, 3);
    layout->addWidget(refreshButton, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(QStringLiteral("Table Data:")));
    layout->addWidget(lstData_, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignLeft);
    resize(720, 520);
    refresh();
}

// Defined here, where db::Connection is a complete type: the unique_ptr member cannot delete a
// type that is only declared in the header.
LogViewerWindow::~LogViewerWindow() = default;

void LogViewerWindow::refresh()
{
    ListedRows log;
    try {
        connection_ = std::make_unique<db::Connection>(session_.openedConnection().connectionString());
        connection_->open();
        log = log_reader::readLog(*connection_);
    } catch (const core::Error&) {
        // a log that cannot be read leaves the list empty
    }
    // Runs after a failure as well, with `log` still empty, so entries from an earlier reading do
    // not stay on show.
    showRows(lstLog_, log);
}

// The entry's table, kind and filter are its columns 3, 4 and 5, as in
// xMasterLog.
void LogViewerWindow::showEntry(QTreeWidgetItem* entry)
{
    // Columns up to 5 are read below, hence the need for at least six.
    if (!entry || entry->text(0).isEmpty() || lstLog_->columnCount() < 6)
        return;
    // Emptied before the kind is checked, so that the row of an earlier entry does not remain
    // beside a deleted one.
    showRows(lstData_, {});
    if (entry->text(4) == log_reader::kDeletedText) {
        platform::Prompts::message(QStringLiteral("This Record is deleted from table so can not be showed."),
                                   QStringLiteral("Show Data"), platform::MessageIcon::Information);
        return;
    }
    if (connection_)
        showRows(lstData_, log_reader::presentRow(*connection_, entry->text(3), entry->text(5)));
}

}  // namespace shell::transfer
