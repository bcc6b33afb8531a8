#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "widgets/report_dialog.h"

#include <array>

class QCheckBox;
class QPushButton;

namespace widgets {
class CodeEdit;
class DatePicker;
}  // namespace widgets

namespace gl {

// The general ledger (ctlLedger): posted lines — and unposted ones for users
// with the right — of an account range over a date range, from "GLLedg.rpt"
// or, with the other sides of each voucher, "GLLedgO.rpt". Every print takes
// a new wrapper.
class LedgerDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit LedgerDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<widgets::CodeEdit*, 2> txtAccountID;
    std::array<QPushButton*, 2> cmdFind;
    QCheckBox* Check1;
    QCheckBox* chkUnposted;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    common::ReportLaunch printLaunch() const;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findAccount(int index);
    void print();

    finder::Finder finder_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace gl
