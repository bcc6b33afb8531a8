#pragma once

#include "common/company.h"
#include "common/inventory.h"
#include "core/decimal.h"
#include "finder/finder.h"
#include "pos/orders/customer_ledger.h"
#include "pos/orders/order_document.h"
#include "pos/orders/order_store.h"
#include "pos/pricing/line_grid_columns.h"
#include "pos/pricing/sale_screen_control.h"
#include "pos/pricing/transaction_type_check.h"
#include "widgets/field_validator.h"
#include "widgets/typed_lines.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class DataGrid;
class DatePicker;
}  // namespace widgets

namespace pos {

class SaleItemLookup;

// The customer's latest payments: "Date" and "Amount".
QList<widgets::LineColumn<CustomerPayment>> paymentColumns();

// ctlOrdH: the sales orders of one location. The screen binds its boxes
// and grid to an OrderDocument, which works out the amounts, taxes and
// totals; the order store saves, loads and deletes it.
class OrderScreen : public SaleScreenControl {
    Q_OBJECT

public:
    explicit OrderScreen(QWidget* parent = nullptr);
    ~OrderScreen() override;

    // The order as the screen shows it.
    const OrderDocument& order() const { return order_; }

    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    QPushButton* cmdNewDoc = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    QLineEdit* txtTypeID = nullptr;
    QPushButton* cmdTrFind = nullptr;
    QLineEdit* txtTypeDes = nullptr;
    QLineEdit* txtCustID = nullptr;
    QPushButton* cmdFindCust = nullptr;
    QPushButton* cmdNew = nullptr;
    QLineEdit* txtCustName = nullptr;
    QLineEdit* txtSRegNo = nullptr;
    QLineEdit* txtPriceList = nullptr;
    QPushButton* cmdFindPL = nullptr;
    QLineEdit* txtOGP = nullptr;
    QLineEdit* txtNarration = nullptr;
    QCheckBox* chkNoQty = nullptr;
    QCheckBox* chkWHTax = nullptr;
    QCheckBox* chkInclTax = nullptr;
    QLineEdit* txtTempDocNo = nullptr;
    QPushButton* cmdTemp = nullptr;
    QTabWidget* SSTab1 = nullptr;
    widgets::DataGrid* grdDetail = nullptr;
    QCheckBox* chkShowTaxCols = nullptr;
    QLineEdit* txtTotPromo = nullptr;
    QCheckBox* chkDisc = nullptr;
    QLineEdit* txtTotalDisc = nullptr;
    QCheckBox* chkFED = nullptr;
    QLineEdit* txtFED = nullptr;
    QLineEdit* txtCustBal = nullptr;
    QLineEdit* txtLPay = nullptr;
    QLineEdit* txtPDate = nullptr;
    widgets::DataGrid* grdPay = nullptr;
    QCheckBox* chkDistrb = nullptr;
    QLineEdit* txtCommDistrb = nullptr;
    QCheckBox* chkMarkt = nullptr;
    QLineEdit* txtCommMarkt = nullptr;
    QCheckBox* chkTrade = nullptr;
    QLineEdit* txtCommTrade = nullptr;
    QLineEdit* txtCommSpecial = nullptr;
    QLineEdit* txtCommBonus = nullptr;
    QLineEdit* txtTotalCommission = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QLineEdit* txtInclTax = nullptr;
    QLineEdit* txtBillAmt = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void setUp() override;

private:
    // order_screen_layout.cpp
    void buildHeader();
    void buildTabs();
    QWidget* buildOptionsTab();
    void buildFooter();
    void connectLookups();

    // order_screen.cpp: the header, its checks, the form and the buttons.
    void connectHandlers();
    int locId() const;
    void clearForm();
    bool locationLeft();
    bool typeChecked();
    bool customerChecked();
    bool documentNoLeft();
    void priceListChanged();
    void priceListLeft();
    void showCustomerAccount();
    void save();
    void remove();
    void newCustomer();
    void fillFromTemplate();
    // The boxes and switches into the document, and its results back.
    void takeHeader();
    // The order's totals again; the failure, if any, after it is shown.
    std::optional<QString> recompute();
    void showOrder();
    void showTotals();
    OrderLoad loadOrderNo(std::int64_t docNo);

    // order_screen_lines.cpp: the lines grid.
    void setUpGrid();
    void cellCommitted(int col);
    void lookUpCell(int col);
    bool lineIsValid();
    void taxCurrentLine();
    void showTaxColumns();

    common::Company company_;
    common::Inventory inventory_;
    OrderDocument order_;
    SaleLines lines_{saleLineColumns()};
    widgets::TypedLines<CustomerPayment> payments_{paymentColumns()};
    // The location the lines on the screen were entered at.
    int linesLocId_ = 0;
    SaleKind kind_;
    finder::Finder finder_;
    std::unique_ptr<SaleItemLookup> itemLookup_;
    widgets::FieldValidator validator_;
};

}  // namespace pos
