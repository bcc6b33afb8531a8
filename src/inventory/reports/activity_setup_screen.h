#pragma once

#include "finder/finder.h"
#include "inventory/reports/activity_line_store.h"
#include "widgets/cls_grid.h"
#include "widgets/module_control.h"

#include <cstdint>

class QPushButton;

namespace widgets {
class DataGrid;
}

namespace inventory {


// The set-up of the daily activity report's lines (ctlActivitySetup): the
// titles, and the accounts of the current title beneath them. Each row is
// written when it is committed; a row the database refuses shows why and
// stays in its grid. No row is deleted, except all of them by "Initilize Data".
class ActivitySetupScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    // Columns of the grids; the hidden ones keep what a row was read with.
    enum TitleColumn { Title, LineId };
    enum AccountColumn { AccountId, AccountName, ShowLedger, SavedAccountId };

    explicit ActivitySetupScreen(QWidget* parent = nullptr);
    ~ActivitySetupScreen() override;

    widgets::DataGrid* grdH;
    widgets::DataGrid* grdD;
    QPushButton* cmdInit;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

    void refresh();

protected:
    void setUp() override;

private:
    // Throws core::Error when the host set no connection.
    ActivityLineStore lines() const;
    std::int64_t currentLineId() const;
    void showAccounts();
    bool writeTitle();
    bool writeAccount();
    void findAccount();
    void initialise();

    widgets::ClsGrid titles_;
    widgets::ClsGrid accounts_;
    finder::Finder finder_;
    std::int64_t shownLineId_ = -1;
};

}  // namespace inventory
