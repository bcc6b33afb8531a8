#pragma once

#include "shell/transfer/transferwindows/transfer_window.h"

class QCheckBox;

namespace shell::transfer {

// frmImport, " Import Data": a transfer file into the company database in
// one transaction, ending with a summary of what was added, updated, kept
// and found in conflict.
class ImportWindow : public TransferWindow {
    Q_OBJECT

public:
    explicit ImportWindow(CompanySession& session, QWidget* parent = nullptr);

protected:
    void run() override;

private:
    QCheckBox* chkUpdate_;
    QLabel* lblData_;
};

}  // namespace shell::transfer
