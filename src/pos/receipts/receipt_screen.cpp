#include "pos/receipts/receipt_screen.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "common/inventory.h"
#include "common/pos.h"
#include "common/report_wrapper/read_config_value.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "database/debtor_balance.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "pos/payment/payment_line_check.h"
#include "pos/payment/stored_payment_lines.h"
#include "pos/receipts/instalment_reader.h"
#include "pos/receipts/instalment_summary.h"
#include "pos/receipts/receipt_check.h"
#include "pos/receipts/receipt_customer.h"
#include "pos/receipts/receipt_grids.h"
#include "pos/receipts/receipt_load.h"
#include "pos/receipts/receipt_printing.h"
#include "pos/receipts/receipt_store.h"
#include "pos/receipts/receipt_totals.h"
#include "pos/setup/setup_lookups.h"
#include "pos/slips/slip_writer.h"
#include "security/security.h"
#include "widgets/column_widths.h"
#include "widgets/design_size.h"
#include "platform/prompts/retry_run.h"
#include "widgets/cell_value.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

KESTRIX_REGISTER_CONTROL("QvPYREC.ctlPYRec", pos::ReceiptScreen);

namespace pos {

namespace {

using core::Decimal;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::Prompts;

const QString kInstalmentColumnsKey = QStringLiteral("POSInstCols");
const QDate kNoDeferredDate(1900, 1, 1);
constexpr int kDueTab = 1;
constexpr int kInstalmentsTab = 2;

std::int64_t receiptBoxNumber(const QLineEdit* box)
{
    return core::leadingNumber(box->text());
}

// A formatted amount, group separators allowed; 0 for what is no number.
Decimal receiptBoxAmount(const QLineEdit* box)
{
    return Decimal::parse(box->text()).value_or(Decimal());
}

template <class W>
W* receiptNamed(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* receiptBox(QWidget* parent, const char* name, bool shown = false)
{
    auto* edit = receiptNamed(new QLineEdit(parent), name);
    edit->setReadOnly(shown);
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool shown)
{
    QLineEdit* edit = receiptBox(parent, name, shown);
    edit->setAlignment(Qt::AlignRight);
    edit->setText("0.00");
    if (shown) {
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
        edit->setPalette(colours);
    }
    return edit;
}

// Fills an array with rows of cells, at least one row of `cols`.
void fillReceiptArray(widgets::ClsGrid& array, const QList<QList<QVariant>>& rows, int cols)
{
    array.setDims(qint32(rows.size()), qint16(cols));
    for (qint32 row = 0; row < rows.size(); ++row)
        for (qint16 col = 0; col < rows[row].size(); ++col)
            array.setValue(row, col, rows[row][col]);
}

QWidget* receiptPair(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(pair);
        row->addWidget(widget);
    }
    return pair;
}

}  // namespace

ReceiptScreen::ReceiptScreen(QWidget* parent)
    : ModuleControl(parent), company_(std::make_unique<common::Company>()), pos_(std::make_unique<common::POS>()),
      inventory_(std::make_unique<common::Inventory>()), printReports_(printReceiptReports)
{
    widgets::keepDesignSize(this, QSize(widgets::twipsToPixels(10500), widgets::twipsToPixels(7200)));
    auto* layout = new QGridLayout(this);
    const auto field = [](QGridLayout* grid, int row, int col, const QString& label, QWidget* widget, int span = 1) {
        grid->addWidget(new QLabel(label, grid->parentWidget()), row, col);
        grid->addWidget(widget, row, col + 1, 1, span);
    };
    txtLocID = receiptBox(this, "txtLocID");
    cmdFindLoc = receiptNamed(widgets::lookupButton(this), "cmdFindLoc");
    txtLocName = receiptBox(this, "txtLocName", true);
    txtRecID = receiptBox(this, "txtRecID");
    cmdFindRec = receiptNamed(widgets::lookupButton(this), "cmdFindRec");
    cmdNewDoc = receiptNamed(new QPushButton("New", this), "cmdNewDoc");
    dtpDocDate = receiptNamed(new widgets::DatePicker(QDate::currentDate(), this), "dtpDocDate");
    txtDocNo = receiptBox(this, "txtDocNo");
    txtDocNo->setEnabled(false);
    cmdFindDoc = receiptNamed(widgets::lookupButton(this), "cmdFindDoc");
    cmdFindDoc->setEnabled(false);
    cmdFindDoc->hide();
    field(layout, 0, 0, "Location ID:", receiptPair(this, {txtLocID, cmdFindLoc}));
    layout->addWidget(txtLocName, 0, 2, 1, 2);
    field(layout, 1, 0, "Receipt ID:", receiptPair(this, {txtRecID, cmdFindRec, cmdNewDoc}));
    field(layout, 1, 2, "Receipt Date:", dtpDocDate);
    field(layout, 2, 0, "POS Doc. No.:", receiptPair(this, {txtDocNo, cmdFindDoc}));

    auto* customer = new QWidget(this);
    auto* customerLayout = new QGridLayout(customer);
    txtCustLocID = receiptBox(customer, "txtCustLocID");
    cmdCustLocID = receiptNamed(widgets::lookupButton(customer), "cmdCustLocID");
    txtCustLocName = receiptBox(customer, "txtCustLocName", true);
    txtTypeID = receiptBox(customer, "txtTypeID");
    cmdFindType = receiptNamed(widgets::lookupButton(customer), "cmdFindType");
    txtTypeDes = receiptBox(customer, "txtTypeDes", true);
    txtCustID = receiptBox(customer, "txtCustID");
    cmdFindCust = receiptNamed(widgets::lookupButton(customer), "cmdFindCust");
    txtCustName = receiptBox(customer, "txtCustName", true);
    customerLayout->addWidget(new QLabel("Customer :", customer), 0, 0);
    field(customerLayout, 1, 0, "Location ID:", receiptPair(customer, {txtCustLocID, cmdCustLocID}));
    customerLayout->addWidget(txtCustLocName, 1, 2);
    field(customerLayout, 2, 0, "Transaction ID:", receiptPair(customer, {txtTypeID, cmdFindType}));
    customerLayout->addWidget(txtTypeDes, 2, 2);
    field(customerLayout, 3, 0, "Customer ID:", receiptPair(customer, {txtCustID, cmdFindCust}));
    customerLayout->addWidget(txtCustName, 3, 2);
    layout->addWidget(customer, 3, 0, 1, 4);

    txtToBeRec = amountBox(this, "txtToBeRec", true);
    txtRec = amountBox(this, "txtRec", true);
    chkPDC = receiptNamed(new QCheckBox("Post Dated Cheque", this), "chkPDC");
    field(layout, 4, 0, "To Be Received:", txtToBeRec);
    field(layout, 4, 2, "Total Received Amount:", txtRec);
    layout->addWidget(chkPDC, 5, 0);

    SSTab1 = receiptNamed(new QTabWidget(this), "SSTab1");
    grdPaym = receiptNamed(new widgets::DataGrid(SSTab1), "grdPaym");
    SSTab1->addTab(grdPaym, "&Payment Detail");
    auto* due = new QWidget(SSTab1);
    auto* dueLayout = new QGridLayout(due);
    txtDueAmt = amountBox(due, "txtDueAmt", true);
    txtSurchAmt = amountBox(due, "txtSurchAmt", true);
    txtServiceChrgs = amountBox(due, "txtServiceChrgs", false);
    txtDisc = amountBox(due, "txtDisc", true);
    txtDeffAmt = amountBox(due, "txtDeffAmt", false);
    dtpDeffDate = receiptNamed(new widgets::DatePicker(kNoDeferredDate, due), "dtpDeffDate");
    dtpDeffDate->setMinimumDate(kNoDeferredDate);
    dtpDeffDate->setSpecialValueText(" ");
    txtMinAmt = amountBox(due, "txtMinAmt", true);
    txtMaxAmt = amountBox(due, "txtMaxAmt", true);
    txtLedPr = amountBox(due, "txtLedPr", true);
    txtLedRt = amountBox(due, "txtLedRt", true);
    txtLedBal = amountBox(due, "txtLedBal", true);
    lblDeffAmt = receiptNamed(new QLabel("Deffered Amount:", due), "lblDeffAmt");
    lblDeffDate = receiptNamed(new QLabel("Deffered Up To:", due), "lblDeffDate");
    field(dueLayout, 0, 0, "Due Amount:", txtDueAmt);
    field(dueLayout, 1, 0, "Surcharge Amount:", txtSurchAmt);
    field(dueLayout, 2, 0, "Services Charges:", txtServiceChrgs);
    field(dueLayout, 3, 0, "Discount:", txtDisc);
    dueLayout->addWidget(lblDeffAmt, 4, 0);
    dueLayout->addWidget(txtDeffAmt, 4, 1);
    dueLayout->addWidget(lblDeffDate, 4, 2);
    dueLayout->addWidget(dtpDeffDate, 4, 3);
    field(dueLayout, 5, 0, "Minimum Amount to be Received:", txtMinAmt);
    field(dueLayout, 6, 0, "Maximum Amount can be Received:", txtMaxAmt);
    dueLayout->addWidget(new QLabel("Ledger Balance:", due), 0, 2);
    field(dueLayout, 1, 2, "Principal Amount:", txtLedPr);
    field(dueLayout, 2, 2, "Rent Amount:", txtLedRt);
    field(dueLayout, 3, 2, "Total Amount:", txtLedBal);
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblDeffAmt, txtDeffAmt, lblDeffDate, dtpDeffDate})
        hidden->hide();
    SSTab1->addTab(due, "&Due Amount Breakup");
    grdInst = receiptNamed(new widgets::DataGrid(SSTab1), "grdInst");
    SSTab1->addTab(grdInst, "&Installments Detail");
    auto* status = new QWidget(SSTab1);
    auto* statusLayout = new QGridLayout(status);
    txtCashR = amountBox(status, "txtCashR", true);
    txtCashRcvd = amountBox(status, "txtCashRcvd", false);
    txtBalance = amountBox(status, "txtBalance", true);
    txtComNo = receiptBox(status, "txtComNo", true);
    cboStatus = receiptNamed(new QComboBox(status), "cboStatus");
    cboStatus->addItems({"Open", "Completed"});
    cboStatus->setCurrentIndex(-1);
    field(statusLayout, 0, 0, "Receivable:", txtCashR);
    field(statusLayout, 1, 0, "Received:", txtCashRcvd);
    field(statusLayout, 2, 0, "Balance:", txtBalance);
    field(statusLayout, 3, 0, "Permanent Receipt No.:", txtComNo);
    field(statusLayout, 4, 0, "Receipt Status:", cboStatus);
    SSTab1->addTab(status, "Status");
    layout->addWidget(SSTab1, 6, 0, 1, 4);

    cmdSave = receiptNamed(new QPushButton("&Save && Print", this), "cmdSave");
    cmdSave->setEnabled(false);
    cmdDelete = receiptNamed(new QPushButton("&Delete", this), "cmdDelete");
    cmdDelete->setEnabled(false);
    cmdClose = receiptNamed(new QPushButton("&Close", this), "cmdClose");
    layout->addWidget(receiptPair(this, {cmdSave, cmdDelete, cmdClose}), 7, 0, 1, 4);

    QLineEdit* numeric[] = {txtLocID, txtRecID, txtDocNo, txtCustID, txtSurchAmt,
                            txtDisc,  txtDeffAmt, txtCashRcvd, txtCustLocID};
    for (std::size_t i = 0; i < numericBoxes_.size(); ++i)
        numericBoxes_[i].attach(numeric[i]);

    validator_.validateOnLeave(txtLocID, [this] { return locationLeft(); });
    validator_.validateOnLeave(txtRecID, [this] {
        return !txtRecID->isEnabled() || receiptBoxNumber(txtRecID) == 0 || loadDocument();
    });
    validator_.validateOnLeave(txtCustLocID, [this] { return customerLocationLeft(); });
    validator_.validateOnLeave(txtTypeID, [this] { return typeLeft(); });
    validator_.validateOnLeave(txtCustID, [this] { return customerLeft(); });
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    connect(cmdClose, &QPushButton::clicked, this, &ReceiptScreen::closeHost);
    connect(cmdNewDoc, &QPushButton::clicked, this, &ReceiptScreen::clearForm);
    connect(cmdSave, &QPushButton::clicked, this, &ReceiptScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ReceiptScreen::remove);
    connect(cboStatus, &QComboBox::activated, this, &ReceiptScreen::statusChosen);
    connect(chkPDC, &QCheckBox::clicked, this, &ReceiptScreen::postDatedClicked);
    connect(dtpDocDate, &QDateEdit::dateChanged, this, [this] {
        if (connection())
            loadInstallments();
    });
    // Every time the focus leaves the screen its instalment columns are kept.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] { computeTotals(); });
    for (QLineEdit* charge : {txtSurchAmt, txtServiceChrgs, txtDisc, txtDeffAmt})
        connect(charge, &QLineEdit::textChanged, this, [this] { computeTotals(); });
    connect(txtCashRcvd, &QLineEdit::textChanged, this, [this](const QString& text) {
        txtBalance->setText(cashBalance(receiptBoxAmount(txtCashR), text).format(2));
    });

    const auto lookUpLocation = [this](QLineEdit* box) {
        finder::lookUpInto(box, finder_, connection(), {"Locations", "ICLOC", {}, {}, 0, box->text(), 0, window()});
    };
    connect(cmdFindLoc, &QPushButton::clicked, this, [=, this] { lookUpLocation(txtLocID); });
    connect(cmdCustLocID, &QPushButton::clicked, this, [=, this] { lookUpLocation(txtCustLocID); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtTypeID, finder_, connection(),
                           {"Transaction Types", "PSCOLL", "LocID = ?",
                            {static_cast<long long>(receiptBoxNumber(txtCustLocID))}, 1, txtTypeID->text(), 1,
                            window()});
    });
    connect(cmdFindCust, &QPushButton::clicked, this, &ReceiptScreen::lookUpCustomer);
    connect(cmdFindRec, &QPushButton::clicked, this, [this] {
        const QString filter = cashierMode() ? "LocID = ?" : "LocID = ? AND COALESCE(DocNo, 0) = 0";
        finder::lookUpInto(txtRecID, finder_, connection(),
                           {"Payment Receipt", "PSPYRECH", filter,
                            {static_cast<long long>(receiptBoxNumber(txtLocID))}, 0,
                            QString::number(receiptBoxNumber(txtRecID)), 0, window()});
    });
}

ReceiptScreen::~ReceiptScreen() = default;

void ReceiptScreen::setAllowEdit(bool allow)
{
    allowEdit_ = allow;
    applyFieldSet();
}

void ReceiptScreen::setOnlyStatusUpdate(bool only)
{
    onlyStatusUpdate_ = only;
    applyFieldSet();
}

QString ReceiptScreen::caption() const
{
    return window() ? window()->windowTitle() : QString();
}

// The field set of the mode both flags give, the rights applied over it.
void ReceiptScreen::applyFieldSet()
{
    const bool entry = !cashierMode();
    const bool numbered = allowEdit_ || onlyStatusUpdate_;
    txtRecID->setEnabled(numbered);
    cmdFindRec->setVisible(numbered);
    cmdNewDoc->setVisible(!numbered);
    for (QWidget* widget : std::initializer_list<QWidget*>{txtCustLocID, txtTypeID, txtCustID, txtDeffAmt,
                                                           dtpDeffDate, chkPDC})
        widget->setEnabled(entry);
    dtpDocDate->setEnabled(entry && !(inventory_->hasOptions() && inventory_->currentDateOnly()));
    txtCashRcvd->setEnabled(!entry);
    cboStatus->setEnabled(!entry);
    grdPaym->setAllowAddNew(entry);
    grdPaym->setAllowDelete(entry);
    grdPaym->setAllowUpdate(entry);
    // The cashier's completion stores no surcharge, discount or deferred
    // amount, so no right unlocks them there.
    const bool surcharge = surchargeRight_ && entry;
    txtSurchAmt->setReadOnly(!surcharge);
    txtDisc->setReadOnly(!(discountRight_ && entry));
    txtDisc->setEnabled(entry);
    for (QLineEdit* box : {txtSurchAmt, txtDisc}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, box->isReadOnly() ? colours.color(QPalette::ToolTipBase) : QColor(Qt::white));
        box->setPalette(colours);
    }
    for (QWidget* deferred : std::initializer_list<QWidget*>{lblDeffAmt, txtDeffAmt, lblDeffDate, dtpDeffDate})
        deferred->setVisible(surchargeRight_);
}

void ReceiptScreen::setUp()
{
    db::Connection* company = connection();
    if (!company)
        throw core::Error("The payment receipt screen has no company connection.");
    grdInst->setColumns(instalmentColumns());
    grdInst->setAllowAddNew(false);
    grdInst->setAllowDelete(false);
    grdInst->setAllowUpdate(false);
    grdInst->setWrapCellPointer(true);
    grdInst->loadColumnWidths(widgets::GridLayoutStore::kestrixKey(kInstalmentColumnsKey));
    widgets::saveWidthsWhenFocusLeaves(this, grdInst, widgets::GridLayoutStore::kestrixKey(kInstalmentColumnsKey));
    instalmentArray_.setDims(0, kInstalmentColumns);
    instalmentArray_.attach(grdInst);
    grdInst->setRowStyler([this](int row) {
        if (row < 0 || row >= int(instalments_.size()))
            return widgets::GridRowStyle{};
        return instalmentStyle(instalmentState(instalments_[std::size_t(row)], settings_.rates.graceDays,
                                               dtpDocDate->date()),
                               palette());
    });

    grdPaym->setColumns(receiptPaymentColumns(palette().color(QPalette::ToolTipBase)));
    paymentArray_.setDims(0, kReceiptPaymentColumns);
    paymentArray_.attach(grdPaym);
    grdPaym->setBeforeUpdate([this] { return paymentLineAccepted(); });
    connect(grdPaym, &widgets::DataGrid::afterColUpdate, this, &ReceiptScreen::paymentModeTyped);
    connect(grdPaym, &widgets::DataGrid::afterUpdate, this, &ReceiptScreen::computePaymentTotals);
    connect(grdPaym, &widgets::DataGrid::afterDelete, this, &ReceiptScreen::computePaymentTotals);
    connect(grdPaym, &widgets::DataGrid::buttonClicked, this, [this](int col) {
        if (col == PaymentLines::kModeIdColumn) {
            const QString chosen = finder::lookUp(finder_, *connection(),
                                                  {"Payment Modes", "PSRECTYP", "LocID = ?",
                                                   {static_cast<long long>(receiptBoxNumber(txtLocID))}, 1,
                                                   grdPaym->text(PaymentLines::kModeIdColumn), 1, window()});
            if (!chosen.isEmpty()) {
                grdPaym->setValue(PaymentLines::kModeIdColumn, chosen);
                paymentModeTyped(PaymentLines::kModeIdColumn);
            }
        }
        grdPaym->setFocus();
        grdPaym->setCurrentCell(grdPaym->currentRow(), col);
    });
    grdPaym->addKeyFilter([this](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress || event->text().isEmpty() || !event->text().at(0).isPrint())
            return false;
        return !PaymentLines::acceptsKey(grdPaym->currentColumn(), event->text().at(0));
    });

    if (!allowEdit_ && !onlyStatusUpdate_)
        applyFieldSet();
    security::Security rights;
    rights.setReturnConnectionString(company->connectionString());
    surchargeRight_ = rights.returnRights(auditUser(), "PYRECSURAL", "Allow Edit of Surcharge & Deffered Amount",
                                          "Point of Sale", "Editing", 1);
    discountRight_ = rights.returnRights(auditUser(), "PYRECDISAL", "Allow payment receipt disc. amount",
                                         "Point of Sale", "Editing", 1);
    allowRefund_ = rights.returnRights(auditUser(), "PYRETRAL", "Allow Payment Refunds", "Point of Sale", "Editing", 1);

    company_->setConnection(company);
    company_->storeOptions();
    pos_->setConnection(company);
    pos_->storeOptions();
    inventory_->setConnection(company);
    inventory_->storeOptions();
    {
        const QSignalBlocker quiet(dtpDocDate);
        dtpDocDate->setDate(inventory_->currentDate());
    }
    applyFieldSet();
    if (!inventory_->allowLocId()) {
        txtLocID->setText(QString::number(inventory_->currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
        if (const auto name = SetupLookups(*company).locationName(inventory_->currentLocId()))
            txtLocName->setText(*name);
    }
    clearForm();
    addon::KeyboardAddon::attachedTo(*this);
}

void ReceiptScreen::clearForm()
{
    if (txtRecID->isEnabled())
        txtRecID->clear();
    else
        widgets::guarded(this, [this] { txtRecID->setText(QString::number(store().nextRecId(receiptBoxNumber(txtLocID)))); });
    txtDocNo->setText("0");
    txtCustID->clear();
    for (QLineEdit* amount : {txtServiceChrgs, txtSurchAmt, txtDisc, txtDeffAmt})
        amount->setText("0");
    dtpDeffDate->setDate(kNoDeferredDate);
    chkPDC->setChecked(false);
    showPaymentLines(PaymentLines(PaymentLinesOptions::receiptGrid()));
    txtCashR->setText("0");
    txtCashRcvd->clear();
    txtBalance->setText("0");
    txtDueAmt->setText("0");
    cboStatus->setCurrentIndex(0);
    txtComNo->clear();
    dueAmount_ = Decimal();
    maxAmount_ = Decimal();
    txtRec->setText("0");
    if (!txtRecID->isEnabled()) {
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    } else {
        cmdSave->setText("&Save");
    }
    computeTotals();
}

ReceiptStore ReceiptScreen::store()
{
    return ReceiptStore(*connection(), auditUser(), allowRefund_);
}

bool ReceiptScreen::locationLeft()
{
    const std::int64_t location = receiptBoxNumber(txtLocID);
    if (location == 0)
        return true;
    std::optional<QString> name;
    widgets::guarded(this, [&] { name = SetupLookups(*connection()).locationName(location); });
    txtLocName->setText(name.value_or(QString()));
    clearForm();
    return name.has_value();
}

bool ReceiptScreen::customerLocationLeft()
{
    const std::int64_t location = receiptBoxNumber(txtCustLocID);
    if (location == 0)
        return true;
    std::optional<QString> name;
    widgets::guarded(this, [&] { name = SetupLookups(*connection()).locationName(location); });
    txtCustLocName->setText(name.value_or(QString()));
    if (!name)
        return false;
    // The type's settings belong to a location: another location checks it again.
    if (location != settingsLocation_ && !txtTypeID->text().trimmed().isEmpty())
        validateTransactionType();
    return true;
}

bool ReceiptScreen::typeLeft()
{
    if (txtTypeID->text().isEmpty())
        return true;
    txtTypeID->setText(txtTypeID->text().toUpper());
    const bool valid = validateTransactionType();
    loadInstallments();
    return valid;
}

bool ReceiptScreen::validateTransactionType()
{
    const QString typeId = txtTypeID->text();
    std::optional<TransactionType> type;
    if (!widgets::guarded(this, [&] { type = SetupLookups(*connection()).transactionType(typeId); }))
        return false;
    if (!type) {
        txtTypeDes->setText("Type not found.");
        return false;
    }
    txtTypeDes->setText(type->description);
    const std::int64_t location = receiptBoxNumber(txtCustLocID);
    settingsLocation_ = location;
    std::optional<CollectionSettings> settings;
    if (!widgets::guarded(this, [&] { settings = readCollectionSettings(*connection(), location, typeId); }))
        return false;
    if (!settings) {
        widgets::warn(this, QString("Transaction type must exist in collection types setup for [%1] location.")
                                .arg(location));
        settings_ = {};
        return false;
    }
    settings_ = *settings;
    SSTab1->setTabEnabled(kDueTab, settings_.hireSale);
    SSTab1->setTabEnabled(kInstalmentsTab, settings_.hireSale);
    const QString account = settings_.accountId.trimmed();
    bool subLedger = false;
    if (!account.isEmpty() && account != QLatin1String("__-___-____")) {
        widgets::guarded(this, [&] {
            const auto chart = SetupLookups(*connection()).account(account, AccountKind::Any);
            subLedger = chart && chart->subLedger;
        });
    } else {
        SSTab1->setTabEnabled(kDueTab, false);
        SSTab1->setTabEnabled(kInstalmentsTab, false);
    }
    txtCustID->setEnabled(subLedger && !cashierMode());
    cmdFindCust->setEnabled(subLedger);
    if (!subLedger)
        txtCustID->setText("0");
    return true;
}

bool ReceiptScreen::validateCustomer()
{
    const std::int64_t customer = receiptBoxNumber(txtCustID);
    if (receiptBoxNumber(txtCustLocID) == 0 || txtTypeID->text().isEmpty() || customer == 0)
        return false;
    std::optional<QString> name;
    if (!widgets::guarded(this, [&] { name = receiptCustomerName(*connection(), settings_.accountId, customer); }))
        return false;
    if (!name) {
        widgets::warn(this, "Customer code not found.");
        txtCustName->clear();
        return false;
    }
    txtCustName->setText(*name);
    return true;
}

bool ReceiptScreen::customerLeft()
{
    if (receiptBoxNumber(txtCustID) == 0)
        return true;
    if (!validateCustomer())
        return false;
    if (settings_.hireSale) {
        loadInstallments();
    } else {
        dueAmount_ = Decimal();
        maxAmount_ = debtorBalance();
    }
    computeTotals();
    return true;
}

void ReceiptScreen::lookUpCustomer()
{
    if (settings_.accountId.isEmpty())
        return;
    if (!settings_.hireSale) {
        txtCustID->setText(finder::lookUp(finder_, *connection(),
                                          {"Customers", "GLAMFSL", "AccountID = ?", {settings_.accountId}, 1,
                                           txtCustID->text(), 1, window()}));
    } else {
        finder_.setCaption("Customers");
        finder_.setConnection(*connection());
        finder_.setDataMember("PSCUSV");
        finder_.setFilter({});
        finder_.setInitKey(2);
        finder_.setInitKeyValue(txtCustID->text());
        finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 1, 2});
        finder_.setOwnerForm(window());
        finder_.find();
        const QStringList chosen = finder_.returnFieldValues();
        if (chosen.size() == 3 && !chosen[2].isEmpty()) {
            txtCustLocID->setText(chosen[0]);
            txtTypeID->setText(chosen[1]);
            txtCustID->setText(chosen[2]);
            // The chosen location's name, and the type checked there.
            customerLocationLeft();
        }
    }
    txtCustID->setFocus();
}

void ReceiptScreen::statusChosen()
{
    if (cboStatus->currentIndex() == 1)
        widgets::guarded(this, [this] { txtComNo->setText(QString::number(store().nextComNo(receiptBoxNumber(txtLocID)))); });
    else
        txtComNo->setText("0");
}

void ReceiptScreen::switchPostDatedFields()
{
    const bool open = !chkPDC->isChecked();
    for (QWidget* box : std::initializer_list<QWidget*>{txtSurchAmt, txtDisc, txtDeffAmt, txtServiceChrgs, dtpDeffDate})
        box->setEnabled(open);
    if (!open) {
        for (QLineEdit* box : {txtSurchAmt, txtDisc, txtDeffAmt, txtServiceChrgs})
            box->setText("0");
    }
}

void ReceiptScreen::postDatedClicked()
{
    switchPostDatedFields();
    if (!chkPDC->isChecked())
        customerLeft();
}

void ReceiptScreen::computeTotals()
{
    ReceiptCharges charges;
    charges.due = dueAmount_;
    charges.surcharge = receiptBoxAmount(txtSurchAmt);
    charges.serviceCharges = receiptBoxAmount(txtServiceChrgs);
    charges.discount = Decimal::leading(txtDisc->text());
    charges.deferred = Decimal::leading(txtDeffAmt->text());
    charges.maxAmount = maxAmount_;
    charges.hireSale = settings_.hireSale;
    const ReceiptTotals totals = receiptTotals(charges);
    txtDueAmt->setText(dueAmount_.format(2));
    txtMinAmt->setText(totals.minimum.format(2));
    txtMaxAmt->setText(totals.maximum.format(2));
    txtToBeRec->setText(totals.toBeReceived.format(2));
}

Decimal ReceiptScreen::debtorBalance()
{
    Decimal balance;
    widgets::guarded(this, [&] {
        balance = database::DebtorBalance(*connection(), receiptBoxNumber(txtCustLocID), txtTypeID->text(),
                                          receiptBoxNumber(txtCustID));
    });
    return balance;
}

void ReceiptScreen::showInstalments(const std::vector<InstalmentRow>& rows)
{
    instalments_ = rows;
    QList<QList<QVariant>> cells;
    if (rows.empty())
        cells.append(QList<QVariant>(kInstalmentColumns, QString()));
    for (const InstalmentRow& row : rows)
        cells.append(instalmentCells(row));
    fillReceiptArray(instalmentArray_, cells, kInstalmentColumns);
    instalmentArray_.attach(grdInst);
}

void ReceiptScreen::loadInstallments()
{
    const std::int64_t customer = receiptBoxNumber(txtCustID);
    const std::int64_t location = receiptBoxNumber(txtCustLocID);
    const QString typeId = txtTypeID->text();
    if (customer == 0 || typeId.isEmpty() || location == 0)
        return;
    std::vector<InstalmentRow> rows;
    widgets::guarded(this, [&] { rows = readInstalments(*connection(), location, typeId, customer); });
    showInstalments(rows);
    const InstalmentSummary summary = summarizeInstalments(rows, settings_.rates, dtpDocDate->date());
    dueAmount_ = summary.due;
    maxAmount_ = summary.outstanding;
    share_ = summary.share;
    const Decimal balance = debtorBalance();
    txtLedBal->setText(balance.format(2));
    txtLedPr->setText(share_.principalOf(balance).format(2));
    txtLedRt->setText(share_.rentOf(balance).format(2));
    if (cboStatus->currentIndex() == 0 && !chkPDC->isChecked()) {
        txtSurchAmt->setText(summary.surcharge().format(2));
    } else {
        dueAmount_ = receiptBoxAmount(txtDueAmt);
        maxAmount_ = dueAmount_;
    }
    // A type without plans owes what his balance says, not 0.
    if (!settings_.hireSale)
        maxAmount_ = balance;
    computeTotals();
}

PaymentLines ReceiptScreen::paymentLines() const
{
    PaymentLines lines(PaymentLinesOptions::receiptGrid());
    for (qint32 row = 0; row < paymentArray_.rowCount(); ++row) {
        const auto cell = [&](int col) { return widgets::cellText(paymentArray_.value(row, qint16(col))); };
        PaymentLine line{cell(0), cell(1), cell(2), cell(3), widgets::cellDecimal(paymentArray_.value(row, 4)),
                         int(core::leadingNumber(cell(5)))};
        lines.append(line);
    }
    return lines;
}

void ReceiptScreen::showPaymentLines(const PaymentLines& lines)
{
    QList<QList<QVariant>> cells;
    for (const PaymentLine& line : lines.lines())
        cells.append({line.modeId, line.modeDescription, line.number, line.chequeDate,
                      widgets::decimalCell(line.amount), lines.modeTypeText(line.modeType), QString()});
    fillReceiptArray(paymentArray_, cells, kReceiptPaymentColumns);
    paymentArray_.attach(grdPaym);
}

void ReceiptScreen::paymentModeTyped(int col)
{
    if (col != PaymentLines::kModeIdColumn)
        return;
    PaymentLine line;
    line.modeId = grdPaym->text(PaymentLines::kModeIdColumn);
    line.modeType = int(core::leadingNumber(grdPaym->text(5)));
    widgets::guarded(this, [&] { lookUpPaymentMode(*connection(), receiptBoxNumber(txtLocID), line); });
    grdPaym->setValue(1, line.modeDescription);
    grdPaym->setValue(5, QString::number(line.modeType));
}

bool ReceiptScreen::paymentLineAccepted()
{
    const PaymentLine line{grdPaym->text(0), grdPaym->text(1), grdPaym->text(2), grdPaym->text(3),
                           widgets::cellDecimal(grdPaym->value(4)), int(core::leadingNumber(grdPaym->text(5)))};
    const auto refusal = paymentLineRefusal(line, {chkPDC->isChecked(), dtpDocDate->date(), caption()},
                                            PaymentLinesOptions::receiptGrid());
    if (!refusal)
        return true;
    Prompts::message(refusal->message, refusal->title, MessageIcon::Exclamation);
    if (refusal->clearChequeDate)
        grdPaym->setValue(3, QString());
    return false;
}

void ReceiptScreen::computePaymentTotals()
{
    const PaymentTotals totals = paymentLines().totals();
    txtRec->setText(totals.total.format(2));
    txtCashR->setText(totals.cashReceivable.format(2));
    txtCashRcvd->setText("0");
    txtBalance->setText("0.00");
}

bool ReceiptScreen::loadDocument()
{
    const std::int64_t location = receiptBoxNumber(txtLocID);
    const std::int64_t recId = receiptBoxNumber(txtRecID);
    if (location == 0 || recId == 0)
        return false;
    std::optional<LoadedReceipt> loaded;
    if (!widgets::guarded(this, [&] { loaded = loadReceipt(*connection(), location, recId, cashierMode()); }))
        return false;
    if (!loaded) {
        widgets::warn(this, "Receipt number not found.");
        return false;
    }
    const ReceiptDocument& receipt = loaded->receipt;
    {
        const QSignalBlocker quiet(dtpDocDate);
        dtpDocDate->setDate(receipt.docDate);
    }
    txtDocNo->setText(QString::number(receipt.docNo));
    txtCustLocID->setText(QString::number(receipt.custLocId));
    txtTypeID->setText(receipt.typeId);
    txtCustID->setText(QString::number(receipt.custId));
    txtDueAmt->setText(receipt.dueAmt.toPlainString());
    txtServiceChrgs->setText(receipt.serviceCharges.toPlainString());
    txtSurchAmt->setText(receipt.surcharge.toPlainString());
    txtDisc->setText(receipt.discount.toPlainString());
    txtDeffAmt->setText(receipt.deferred.toPlainString());
    dtpDeffDate->setDate(receipt.deferredUntil.value_or(kNoDeferredDate));
    if (chkPDC->isChecked() != receipt.postDated) {
        chkPDC->setChecked(receipt.postDated);
        switchPostDatedFields();
    }
    cboStatus->setCurrentIndex(loaded->status == 1 ? 1 : 0);
    txtComNo->setText(QString::number(loaded->comNo));
    showPaymentLines(receipt.lines);
    settings_ = loaded->settings;
    settingsLocation_ = receipt.custLocId;
    share_ = receipt.share;
    SSTab1->setTabEnabled(kDueTab, settings_.hireSale);
    SSTab1->setTabEnabled(kInstalmentsTab, settings_.hireSale);

    const bool locked = receiptLocked(loaded->status, auditUser());
    cmdSave->setEnabled(!locked);
    if (!cashierMode())
        cmdDelete->setEnabled(!locked);
    txtSurchAmt->setEnabled(!locked);

    validateCustomer();
    if (const auto name = SetupLookups(*connection()).locationName(receipt.custLocId))
        txtCustLocName->setText(*name);
    else
        txtCustLocName->clear();
    dueAmount_ = receipt.dueAmt;
    loadInstallments();
    computePaymentTotals();
    dueAmount_ = receipt.dueAmt;
    txtDueAmt->setText(receipt.dueAmt.format(2));
    txtSurchAmt->setText(receipt.surcharge.toPlainString());
    computeTotals();
    return true;
}

ReceiptDocument ReceiptScreen::documentShown() const
{
    ReceiptDocument receipt;
    receipt.locId = receiptBoxNumber(txtLocID);
    receipt.recId = txtRecID->isEnabled() ? receiptBoxNumber(txtRecID) : 0;
    receipt.docDate = dtpDocDate->date();
    receipt.custLocId = receiptBoxNumber(txtCustLocID);
    receipt.typeId = txtTypeID->text();
    receipt.custId = receiptBoxNumber(txtCustID);
    receipt.docNo = receiptBoxNumber(txtDocNo);
    receipt.dueAmt = receiptBoxAmount(txtDueAmt);
    receipt.surcharge = receiptBoxAmount(txtSurchAmt);
    receipt.serviceCharges = receiptBoxAmount(txtServiceChrgs);
    receipt.discount = Decimal::leading(txtDisc->text());
    receipt.deferred = Decimal::leading(txtDeffAmt->text());
    if (dtpDeffDate->date() != kNoDeferredDate)
        receipt.deferredUntil = dtpDeffDate->date();
    receipt.postDated = chkPDC->isChecked();
    receipt.share = share_;
    receipt.lines = paymentLines();
    return receipt;
}

void ReceiptScreen::save()
{
    // A payment line the row check refuses stops the save, never left out of it.
    if (grdPaym->isRowDirty() && !grdPaym->commitRow())
        return;
    bool saved = false;
    if (cashierMode())
        saved = completeReceipt();
    else if (chkPDC->isChecked() && !txtRecID->isEnabled())
        saved = savePostDatedCheques();
    else
        saved = saveDocument();
    if (!saved)
        return;
    clearForm();
    (cashierMode() ? txtRecID : txtLocID)->setFocus();
    cmdSave->setEnabled(false);
}

bool ReceiptScreen::saveDocument()
{
    const ReceiptDocument receipt = documentShown();
    if (receipt.locId == 0 || receiptBoxNumber(txtRecID) == 0)
        return false;
    ReceiptCharges charges{receipt.dueAmt, receipt.surcharge, receipt.serviceCharges, receipt.discount,
                           receipt.deferred, maxAmount_, settings_.hireSale};
    const ReceiptCheck check = checkReceipt(receipt, receiptTotals(charges), settings_.hireSale, allowRefund_, caption());
    if (!check.passed) {
        if (check.focus == ReceiptField::CustomerLocation)
            txtCustLocID->setFocus();
        else if (check.focus == ReceiptField::TransactionType)
            txtTypeID->setFocus();
        else if (check.focus == ReceiptField::Customer)
            txtCustID->setFocus();
        return false;
    }
    std::pair<ReceiptOutcome, std::int64_t> saved{ReceiptOutcome::NotFound, 0};
    if (!platform::runWithRetry(caption(), [&] { saved = store().save(receipt); }))
        return false;
    if (saved.first == ReceiptOutcome::NotFound) {
        Prompts::message("Error found while saving payment receipt.", "Save", MessageIcon::Critical);
        return false;
    }
    if (saved.first == ReceiptOutcome::Locked) {
        widgets::warn(this, "The receipt has been completed and can no longer be changed.");
        return false;
    }
    printReceiptSlip(*connection(), receipt.locId, saved.second, receipt.typeId, caption());
    return true;
}

bool ReceiptScreen::savePostDatedCheques()
{
    const ReceiptDocument receipt = documentShown();
    ReceiptCharges charges{receipt.dueAmt, receipt.surcharge, receipt.serviceCharges, receipt.discount,
                           receipt.deferred, maxAmount_, settings_.hireSale};
    if (receipt.locId == 0
        || !checkReceipt(receipt, receiptTotals(charges), settings_.hireSale, allowRefund_, caption()).passed)
        return false;
    std::vector<std::int64_t> written;
    if (!platform::runWithRetry(caption(), [&] { written = store().savePostDated(receipt); }))
        return false;
    if (!written.empty())
        printReceiptSlip(*connection(), receipt.locId, written.back(), receipt.typeId, caption());
    return true;
}

bool ReceiptScreen::completeReceipt()
{
    const std::optional<Decimal> cash = Decimal::parse(txtCashRcvd->text());
    if (!cash) {
        widgets::reportFailure(this, "The cash received is not a number.");
        return false;
    }
    if (!checkCompletion(cboStatus->currentIndex() == 1, receiptBoxAmount(txtCashR), *cash, caption()))
        return false;
    ReceiptChange completed;
    if (!platform::runWithRetry(caption(), [&] { completed = store().complete(receiptBoxNumber(txtLocID), receiptBoxNumber(txtRecID)); }))
        return false;
    if (completed.outcome == ReceiptOutcome::NotFound) {
        widgets::warn(this, "Receipt number not found.");
        return false;
    }
    if (completed.outcome == ReceiptOutcome::Locked) {
        widgets::warn(this, "The receipt has been completed and can no longer be changed.");
        return false;
    }
    printCompletion(completed.receipt);
    return true;
}

void ReceiptScreen::printCompletion(const StoredReceipt& receipt)
{
    if (core::leadingNumber(common::readConfigValue("SlipPrinter")) != 1)
        return;
    widgets::guarded(this, [&] {
        const ReceiptPrintSettings settings{company_->address1(), company_->address2(),
                                            company_->salesTaxRegistrationNo(), pos_->printInvoiceCopies(),
                                            pos_->printPaymentSlipCopies()};
        printReports_(*connection(), completionReports(*connection(), receipt, settings));
    });
}

void ReceiptScreen::remove()
{
    if (Prompts::message("Are you sure you want to delete?", "Delete", MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    ReceiptChange removed;
    if (!platform::runWithRetry(caption(), [&] { removed = store().remove(receiptBoxNumber(txtLocID), receiptBoxNumber(txtRecID)); }))
        return;
    if (removed.outcome == ReceiptOutcome::NotFound) {
        widgets::warn(this, "Receipt number not found.");
        return;
    }
    if (removed.outcome == ReceiptOutcome::Locked) {
        widgets::warn(this, "The receipt has been completed and can no longer be changed.");
        return;
    }
    clearForm();
    txtRecID->setFocus();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

}  // namespace pos
