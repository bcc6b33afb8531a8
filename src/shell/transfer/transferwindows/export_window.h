#pragma once

#include "shell/transfer/transferwindows/transfer_window.h"

class QCheckBox;
class QDateEdit;

namespace shell::transfer {

// frmExport, " Export Data": the company rows saved within a range of days
// into a transfer file; the earlier file stays unless the whole file is made.
class ExportWindow : public TransferWindow {
    Q_OBJECT

public:
    explicit ExportWindow(CompanySession& session, QWidget* parent = nullptr);

protected:
    void run() override;

private:
    QCheckBox* fromDateUsed_;
    QDateEdit* dtpFromDate_;
    QDateEdit* dtpToDate_;
    QCheckBox* chkAccounts_;
    QCheckBox* chkICMaster_;
    QCheckBox* chkInv_;
    QCheckBox* chkPos_;
};

}  // namespace shell::transfer
