#pragma once

#include "inventory/reports/stock_report_dialog.h"

#include <initializer_list>

class QCheckBox;

namespace inventory {

// A stock report over a period of the ledger (the item ledger, the
// consolidated stock): the period from the start of the fiscal year to the
// server's date, the item and location pairs with their handlers, the
// description and the dialog's options under them.
class StockLedgerDialog : public StockReportDialog {
    Q_OBJECT

public:
    StockLedgerDialog(const Design& design, QWidget* parent);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtDescp;

protected:
    // Lays the fields out, the dialog's options under the description.
    void layOut(std::initializer_list<QCheckBox*> options);
    void setUp() override;
    common::VReport::Entries ledgerParameters() const { return rangeParameters(dtpFromDate, dtpToDate, txtDescp); }
};

}  // namespace inventory
