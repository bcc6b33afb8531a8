#pragma once

#include "common/inventory.h"
#include "core/decimal.h"
#include "costing/item_cost.h"
#include "finder/lookup.h"
#include "platform/db/saving_connection.h"
#include "pos/pricing/sale_screen_control.h"
#include "pos/sales/line_check.h"
#include "pos/sales/sale_checks.h"
#include "pos/sales/sale_document.h"
#include "pos/sales/sale_entry_actions.h"
#include "pos/sales/sale_grid_columns.h"
#include "widgets/field_validator.h"

#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class DataGrid;
class DatePicker;
}  // namespace widgets

namespace pos {

class SaleItemLookup;

// ctlPSENTRY: a sale, a sale return or a hire sale of one location. The
// screen binds its boxes and grids to a SaleDocument, which works out the
// taxes, totals and schedule; the sale tables are the store's, reached
// through SaleEntryActions.
class SaleEntryScreen : public SaleScreenControl {
    Q_OBJECT

public:
    explicit SaleEntryScreen(QWidget* parent = nullptr);
    ~SaleEntryScreen() override;

    // The store's side of Save, the number load, Delete and the order import.
    void setActions(SaleEntryActions actions)
    {
        actions_ = std::move(actions);
        actionsGiven_ = true;
    }
    // The sale as the screen shows it (totals of the last recompute): what a save writes.
    SaleDocument documentShown();
    // Shows a saved sale the load read; Print Voucher follows its voucher.
    void showLoadedSale(const LoadedSale& loaded);

    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    QPushButton* cmdNewDoc = nullptr;
    QLineEdit* txtTypeID = nullptr;
    QPushButton* cmdTrFind = nullptr;
    QLineEdit* txtTypeDes = nullptr;
    QLineEdit* txtCustID = nullptr;
    QPushButton* cmdFindCust = nullptr;
    QPushButton* cmdNew = nullptr;
    QLineEdit* txtCustName = nullptr;
    QLineEdit* txtSRegNo = nullptr;
    QLineEdit* txtOrdNo = nullptr;
    QPushButton* cmdRef = nullptr;
    QPushButton* cmdFindPo = nullptr;
    QLineEdit* txtPriceList = nullptr;
    QPushButton* cmdFindPL = nullptr;
    QLineEdit* txtPriceListName = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    QLineEdit* txtOGP = nullptr;
    QLineEdit* txtNarration = nullptr;

    QTabWidget* SSTab1 = nullptr;
    widgets::DataGrid* grdDetail = nullptr;
    QComboBox* cboInsType = nullptr;
    QLineEdit* txtInsNos = nullptr;
    QLineEdit* txtNearRound = nullptr;
    QPushButton* cmdCreate = nullptr;
    widgets::DataGrid* grdInst = nullptr;
    QLineEdit* txtPrAmt = nullptr;
    QLineEdit* txtAdvance = nullptr;
    QLineEdit* txtTAmt = nullptr;
    QLineEdit* txtHireCharges = nullptr;
    QLineEdit* txtNet = nullptr;
    QLineEdit* txtSerCharges = nullptr;
    QLineEdit* txtInvNo = nullptr;
    widgets::DatePicker* InvDate = nullptr;
    QLineEdit* txtNarr1 = nullptr;
    QCheckBox* chkPaid = nullptr;
    QCheckBox* chkPartialPaid = nullptr;
    QLineEdit* txtTotalDisc = nullptr;
    QLineEdit* txtTotPromoAmt = nullptr;
    QLineEdit* txtFED = nullptr;
    QLineEdit* txtTotalCommission = nullptr;
    QCheckBox* chkDisc = nullptr;
    QCheckBox* chkFED = nullptr;
    QLineEdit* txtCommDistrb = nullptr;
    QLineEdit* txtCommMarkt = nullptr;
    QLineEdit* txtCommTrade = nullptr;
    QLineEdit* txtCommSpecial = nullptr;
    QLineEdit* txtCommBonus = nullptr;
    QCheckBox* chkDistrb = nullptr;
    QCheckBox* chkMarkt = nullptr;
    QCheckBox* chkTrade = nullptr;
    QPushButton* Command1 = nullptr;

    QWidget* picSR = nullptr;
    QLineEdit* txtSRDocNo = nullptr;
    QPushButton* cmdSRDoc = nullptr;
    QCheckBox* chkInclTax = nullptr;
    QCheckBox* chkWHTax = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    QLineEdit* txtInclTax = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QLineEdit* txtBillAmt = nullptr;

    QPushButton* cmdPrintGLVoucher = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void setUp() override;

private:
    // sale_entry_layout.cpp
    void buildHeader();
    void buildTabs();
    void buildFooter();
    QWidget* buildInstallmentTab();
    QWidget* buildInvoiceTab();
    QWidget* buildTotalsTab();

    void connectHandlers();

    // The header's checks.
    bool locationChecked();
    bool locationLeft();
    bool documentNoLeft();
    bool checkType();
    bool checkCustomer();
    bool priceListLeft();
    void applyKind();

    void clearForm();
    void setUpGrids();

    int locId() const;
    const PriceList& currentPriceList();
    // The document takes the header's boxes, then the lines too.
    void syncHeader();
    void syncDocument();
    void recompute();
    void showTotals();
    void showInstallmentTotals();
    void showSchedule();
    void installmentBoxChanged();

    // sale_entry_lines.cpp
    void connectGrid();
    void cellCommitted(int col);
    void lookUpCell(int col);
    bool lineIsValid();
    void taxCurrentLine();

    void lookUpInto(QLineEdit* box, const finder::Lookup& lookup);
    void createInstallments();
    void tabSelected(int tab);
    void addCustomer();
    void printVoucher();
    void save();
    void remove();
    void takeOrder();

    // sale_entry_store_actions.cpp: the sale store behind the seam.
    SaleEntryActions storeActions();
    bool saveToStore(const SaleDocument& sale);
    void showRefusal(const SaleCheckRefusal& refusal);
    std::optional<SaleOrderTake> orderFromStore(int locId, int orderNo);

    SaleEntryActions actions_;
    bool actionsGiven_ = false;
    SaleDocument sale_;
    // The sale the last load showed, for Delete; none after a reset.
    std::optional<LoadedSale> loadedSale_;
    LineCheckRules lineRules_;
    core::Decimal withholdingPercent_;
    bool singleUserReceipt_ = false;
    // The location the type was last checked at.
    int typeCheckedAt_ = 0;
    // The voucher of the sale on the screen; 0 when it has none.
    std::int64_t voucherDetId_ = 0;
    common::Inventory inventory_;
    costing::ItemCost itemCost_;
    // The saves' own connection, kept between them while the host's
    // connection stays.
    std::unique_ptr<db::SavingConnection> saving_;
    std::unique_ptr<SaleItemLookup> itemLookup_;
    finder::Finder finder_;
    SaleLines lines_{saleLineColumns()};
    InstallmentLines schedule_{installmentColumns()};
    widgets::FieldValidator validator_;
};

}  // namespace pos
