#pragma once

#include <QWidget>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Connection;
}

namespace shell {
class CompanySession;
}

namespace shell::transfer {

struct ListedRows;

// frmLog, "SQK Server Database Log Master": the change log and, for an
// entry double-clicked, the row it names as it is now.
class LogViewerWindow : public QWidget {
    Q_OBJECT

public:
    explicit LogViewerWindow(CompanySession& session, QWidget* parent = nullptr);
    ~LogViewerWindow() override;

    // Reads the whole log again on a fresh connection to the open company.
    void refresh();
    void showEntry(QTreeWidgetItem* entry);

private:
    CompanySession& session_;
    std::unique_ptr<db::Connection> connection_;
    QTreeWidget* lstLog_;
    QTreeWidget* lstData_;
};

}  // namespace shell::transfer
