#pragma once

#include "widgets/module_control.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace widgets {
class DatePicker;
}

namespace costing {

class RepairRun;

// COST REPAIR: revalues the issues of a location's item range at the
// running average (CostRepair) while the window stays usable. Close during
// a run stops it after the current item and then closes.
class CostRepairScreen : public widgets::ModuleControl {
    Q_OBJECT
public:
    explicit CostRepairScreen(QWidget* parent = nullptr);
    ~CostRepairScreen() override;

    QGroupBox* fraFilter = nullptr;
    widgets::DatePicker* dtpFromDate = nullptr;
    widgets::DatePicker* dtpToDate = nullptr;
    QLineEdit* txtFromItemID = nullptr;
    QLineEdit* txtToItemID = nullptr;
    QLineEdit* txtLocID = nullptr;
    QCheckBox* chkTr = nullptr;
    QCheckBox* chkCns = nullptr;
    QCheckBox* chkSales = nullptr;
    QCheckBox* chkPR = nullptr;
    QCheckBox* chkAsmb = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbar = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool isRunning() const;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void process();
    void closeOrStop();
    void showProgress(int done, int total, const QString& itemId);
    void runEnded(bool stopped, const QString& error);
    void showStatus(const QString& text);

    RepairRun* run_ = nullptr;
    bool closeWhenEnded_ = false;
};

}  // namespace costing
