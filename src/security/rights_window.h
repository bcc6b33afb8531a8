#pragma once

#include "widgets/grid_column.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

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

// What the two rights windows share: the company open now, the list of
// users, the grid of rights with its tick columns, the buttons under it
// and the way ticks are written back.
class RightsWindow : public QWidget {
    Q_OBJECT

public:
    ~RightsWindow() override;

protected:
    // The ticks live in rightColumnCount columns from firstRightColumn on.
    RightsWindow(Security& security, const QString& formName, qint16 firstRightColumn, int rightColumnCount,
                 QWidget* parent);

    // Built in the order the user tabs through them.
    void createUserList();
    void createGrid(const QList<widgets::GridColumn>& columns);
    void createButtons();
    QPushButton* button(const QString& caption, const char* name);
    QVBoxLayout* userColumn();
    QVBoxLayout* gridColumn();
    QHBoxLayout* buttonRow();

    // Opens the company and fills the user list; afterOpening reads what
    // else the window needs, and its failure too leaves no company.
    void openCompanyAndUsers(const std::function<void(db::Connection&)>& afterOpening = {});
    // Throws when the company could not be opened.
    db::Connection& company();
    QString selectedUser() const;
    void showBusy(bool busy);
    void reportFailure(const QString& procedure, const core::Error& error);

    virtual void refresh() = 0;
    // Reads the ticks off the grid and writes them for the user.
    virtual void writeRights(db::Connection& company, const QString& user) = 0;

    Security& security_;
    std::unique_ptr<widgets::ClsGrid> rows_;
    QListWidget* cboUser_ = nullptr;
    widgets::DataGrid* grdAuth_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;

private:
    void selectAll();
    void save();

    const QString formName_;
    const qint16 firstRightColumn_;
    const int rightColumnCount_;
    std::unique_ptr<db::Connection> company_;
    QProgressBar* pg_ = nullptr;
    QPushButton* cmdRef_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace security
