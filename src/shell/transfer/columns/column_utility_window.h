#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmSQLUtl, "SQL Server Database Utilities": adds a column to, or drops
// one from, the ticked tables.
class ColumnUtilityWindow : public QWidget {
    Q_OBJECT

public:
    explicit ColumnUtilityWindow(CompanySession& session, QWidget* parent = nullptr);

    // "Refresh": every table to add to, or the tables holding the column.
    void refresh();
    void setAllTicked(bool ticked);
    void process();

private:
    CompanySession& session_;
    QComboBox* cboAlter_;
    QLineEdit* txtCol_;
    QComboBox* cboColType_;
    QListWidget* lstTbl_;
    QProgressBar* pBar_;
};

}  // namespace shell::transfer
