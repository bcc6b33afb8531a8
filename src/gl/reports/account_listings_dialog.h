#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "widgets/report_dialog.h"

class QComboBox;
class QPushButton;

namespace gl {

// Previews the chart of accounts or the sub-ledger accounts (ctlCOARpt of
// the report dialogs); one wrapper serves every print.
class AccountListingsDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit AccountListingsDialog(QWidget* parent = nullptr);

    QComboBox* cboRpt;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    common::ReportLaunch printLaunch() const;

private:
    void print();

    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::Kept};
};

}  // namespace gl
