#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "gl/reports/trial_balance_launch.h"
#include "widgets/report_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace widgets {
class CodeEdit;
class DatePicker;
}  // namespace widgets

namespace gl {

// The trial balance family (ctlTrial): eleven kinds of trial over a date,
// account and sub-ledger range, by balance type, with or without zero
// balances, in either orientation; and, for the two built-in users on "Out
// of Balance Docs.", the repair of the vouchers that do not add up. Every
// print takes a new wrapper, so nothing of an earlier kind stays.
class TrialBalanceDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit TrialBalanceDialog(QWidget* parent = nullptr);

    QListWidget* cboLevel;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<widgets::CodeEdit*, 2> txtAccountID;
    std::array<QPushButton*, 2> cmdFind;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindDoc;
    QComboBox* cboBalType;
    QCheckBox* chkZero;
    QCheckBox* chkFix;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optRptType;
    QProgressBar* pBar;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    TrialBalanceChoices choices() const;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrialKind kind() const;
    void applyKindRules();
    void findAccount(int index);
    void findSubLedger(int index);
    void print();
    void repairOutOfBalance();

    finder::Finder finder_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace gl
