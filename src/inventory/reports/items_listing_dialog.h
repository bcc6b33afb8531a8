#pragma once

#include "common/inventory.h"
#include "inventory/reports/stock_report_dialog.h"

namespace inventory {

// The items listing (ctlItems): a range of item codes and a description
// text, with the names of the code's segments as the options held them at
// the first focus. The upper item box does not follow the lower one.
class ItemsListingDialog : public StockReportDialog {
    Q_OBJECT

public:
    explicit ItemsListingDialog(QWidget* parent = nullptr);

    QLineEdit* txtDescp;

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;

private:
    common::Inventory inventory_;
};

}  // namespace inventory
