#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace core {
class Error;
}

namespace db {
class Connection;
}

namespace widgets {
class ClsGrid;
class DataGrid;
}

namespace security {

class Security;

// frmAuth ("User Authorities"): grants and withdraws one user's object
// rights in the open company, filtered by module and sub-menu; copies all
// rights of one user to another; prints the two rights reports.
class ObjectRightsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ObjectRightsWindow(Security& security, QWidget* parent = nullptr);
    ~ObjectRightsWindow() override;

private:
    void buildWidgets();
    void buildMenu();
    void load();
    void moduleChosen();
    void subMenuChosen();
    QString selectedUser() const;
    QString moduleFilter() const;
    QString subMenuFilter() const;
    void refresh();
    void selectAll();
    void save();
    void copy();
    void print(const QString& reportFile);
    void setListsEnabled(bool enabled);
    void reportFailure(const QString& procedure, const core::Error& error);

    Security& security_;
    std::unique_ptr<db::Connection> company_;
    std::unique_ptr<widgets::ClsGrid> rows_;
    std::vector<std::int64_t> rowIds_;

    QListWidget* cboUser_ = nullptr;
    QListWidget* lstModules_ = nullptr;
    QListWidget* lstMenu_ = nullptr;
    widgets::DataGrid* grdAuth_ = nullptr;
    QComboBox* cboUser1_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;
    QProgressBar* pg_ = nullptr;
};

}  // namespace security
