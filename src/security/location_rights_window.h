#pragma once

#include "security/location_rights_store.h"

#include <QWidget>

#include <memory>
#include <vector>

class QListWidget;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

namespace widgets {
class ClsGrid;
class DataGrid;
}

namespace security {

class Security;

// frmUserLocs ("User Locations"): for one user, which locations of the open
// company may be used in documents, transferred from and transferred to.
class LocationRightsWindow : public QWidget {
    Q_OBJECT

public:
    explicit LocationRightsWindow(Security& security, QWidget* parent = nullptr);
    ~LocationRightsWindow() override;

private:
    void buildWidgets();
    void load();
    QString selectedUser() const;
    void showRights();
    void refresh();
    void selectAll();
    void save();

    Security& security_;
    std::unique_ptr<db::Connection> company_;
    std::unique_ptr<widgets::ClsGrid> rows_;
    std::vector<LocationRights> locations_;

    QListWidget* cboUser_ = nullptr;
    widgets::DataGrid* grdAuth_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QProgressBar* pg_ = nullptr;
};

}  // namespace security
