#pragma once

#include "shell/transfer/changelog/table_choice.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmCT, "SQL Server - Create Trigger": the change log's set-up on a
// connection of its own to the open company.
class ChangeLogSetupWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChangeLogSetupWindow(CompanySession& session, QWidget* parent = nullptr);
    ~ChangeLogSetupWindow() override;

    void selectAll();
    void clearAll();
    void createLogTable();
    void createTriggers();

private:
    void load(const QString& connectionString);
    void showChoice();
    void add();
    void remove();

    std::unique_ptr<db::Connection> connection_;
    TableChoice choice_;
    QPushButton* cmdCrLog_;
    QLineEdit* txtLocID_;
    QListWidget* list1_;
    QListWidget* list2_;
    QProgressBar* pBar_;
    QCheckBox* chkDel_;
};

}  // namespace shell::transfer
