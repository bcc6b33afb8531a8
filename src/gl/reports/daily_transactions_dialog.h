#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "widgets/report_dialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace widgets {
class DatePicker;
}

namespace gl {

// The voucher lines of a date range by document or system date, narrowed to
// a book, a status and a user (ctlTrans, "GLTRAN.rpt"); three built-in users
// also print the vouchers count ("glvchcnt.rpt"). Every print takes a new
// wrapper.
class DailyTransactionsDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit DailyTransactionsDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QComboBox* cboBookID;
    QComboBox* cboType;
    QComboBox* cboDispType;
    QComboBox* cboUser;
    QCheckBox* chkSum;
    QPushButton* cmdVchCnt;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    common::ReportLaunch printLaunch() const;
    common::ReportLaunch countLaunch() const;

protected:
    void setUp() override;

private:
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace gl
