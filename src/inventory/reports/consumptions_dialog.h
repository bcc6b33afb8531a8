#pragma once

#include "inventory/reports/stock_ledger_dialog.h"

class QCheckBox;

namespace inventory {

// The consumptions report (ctlConsRpt): the stock issued to a range of cost
// centres and their sub cost centres, over the stock ranges of the ledger
// dialogs. "Summary" prints the cost-centre totals only.
class ConsumptionsDialog : public StockLedgerDialog {
    Q_OBJECT

public:
    explicit ConsumptionsDialog(QWidget* parent = nullptr);

    QLineEdit* txtCCID1;
    QLineEdit* txtCCID2;
    std::array<QPushButton*, 2> cmdFindCC;
    QLineEdit* txtSubCCID1;
    QLineEdit* txtSubCCID2;
    std::array<QPushButton*, 2> cmdFindSubCC;
    QCheckBox* chkSum;

    common::ReportLaunch printLaunch() const override;
};

}  // namespace inventory
