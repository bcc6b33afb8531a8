#include "inventory/receipts/receipt_screen.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "common/inventory.h"
#include "core/error.h"
#include "inventory/receipts/item_cost_adapter.h"
#include "inventory/receipts/receipt_grid.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "inventory/receipts/receipt_line_stock.h"
#include "inventory/receipts/receipt_lookups.h"
#include "inventory/receipts/receipt_store.h"
#include "inventory/receipts/receipt_take_store.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "widgets/column_widths.h"
#include "widgets/design_size.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvICREC.ctlICREC", inventory::receipts::ReceiptScreen);

namespace inventory::receipts {

namespace {

using core::Decimal;

const QString kColumnsKey = QStringLiteral("ICRECCols");

std::int64_t boxWhole(const QLineEdit* box) { return Decimal::leading(box->text()).truncated(); }

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

QPushButton* finderButton(QWidget* parent, const char* name)
{
    return named(widgets::lookupButton(parent), name);
}

// A box with its lookup button, in one cell of the layout.
QWidget* withButton(QWidget* parent, QWidget* box, QPushButton* lookup)
{
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    box->setParent(pair);
    lookup->setParent(pair);
    row->addWidget(box);
    row->addWidget(lookup);
    return pair;
}

}  // namespace

ReceiptScreen::ReceiptScreen(QWidget* parent)
    : ModuleControl(parent), inventory_(std::make_unique<common::Inventory>()),
      costing_(std::make_unique<ItemCostAdapter>())
{
    // Lookups, checks and loads run on a connection of the screen's own.
    openOwnConnection();
    widgets::keepDesignSize(this, QSize(widgets::twipsToPixels(11385), widgets::twipsToPixels(7620)));
    auto* layout = new QGridLayout(this);
    // Gives the label, so an opening can hide the vendor's with its boxes.
    const auto field = [&](int row, int col, const QString& label, QWidget* widget, int span = 1) {
        auto* caption = new QLabel(label, this);
        layout->addWidget(caption, row, col);
        layout->addWidget(widget, row, col + 1, 1, span);
        return caption;
    };
    txtDocNo = box(this, "txtDocNo");
    cmdFindDoc = finderButton(this, "cmdFindDoc");
    cmdNew = button(this, "cmdNew", "&New");
    dtpDocDate = named(new widgets::DatePicker(QDate::currentDate(), this), "dtpDocDate");
    txtLocID = box(this, "txtLocID");
    cmdFindLoc = finderButton(this, "cmdFindLoc");
    txtLocName = box(this, "txtLocName", true);
    txtAccountID = named(widgets::CodeEdit::accountCode(this), "txtAccountID");
    cmdFind = finderButton(this, "cmdFind");
    txtAccName = box(this, "txtAccName", true);
    txtSubAccID = box(this, "txtSubAccID");
    cmdSLFind = finderButton(this, "cmdSLFind");
    txtSubAccName = box(this, "txtSubAccName", true);
    chkReg = named(new QCheckBox("Tax Registered Party", this), "chkReg");
    txtNarration = box(this, "txtNarration");
    txtIGPNo = box(this, "txtIGPNo");
    txtBillNo = box(this, "txtBillNo");
    chkBillDate = named(new QCheckBox(this), "chkBillDate");
    dtpBillDate = named(new widgets::DatePicker(QDate::currentDate(), this), "dtpBillDate");
    txtPODocNo = box(this, "txtPODocNo");
    cmdFindPo = finderButton(this, "cmdFindPo");
    cmdPORef = button(this, "cmdPORef", "...");
    txtOrdNo = box(this, "txtOrdNo");
    field(0, 0, "Document No.:", withButton(this, txtDocNo, cmdFindDoc));
    layout->addWidget(cmdNew, 0, 2);
    field(0, 3, "Documnt Date:", dtpDocDate);
    field(1, 0, "Location ID:", withButton(this, txtLocID, cmdFindLoc));
    layout->addWidget(txtLocName, 1, 2, 1, 3);
    QLabel* accountLabel = field(2, 0, "Account Code:", withButton(this, txtAccountID, cmdFind));
    layout->addWidget(txtAccName, 2, 2, 1, 3);
    QLabel* subLedgerLabel = field(3, 0, "Sub Ledger ID:", withButton(this, txtSubAccID, cmdSLFind));
    layout->addWidget(txtSubAccName, 3, 2, 1, 2);
    layout->addWidget(chkReg, 3, 4);
    field(4, 0, "Narration:", txtNarration, 4);
    field(5, 0, "IGP Number:", txtIGPNo);
    QLabel* billNoLabel = field(5, 3, "Bill Number:", txtBillNo);
    QLabel* billDateLabel = field(6, 0, "Bill Date:", dtpBillDate);
    layout->addWidget(chkBillDate, 6, 2);
    field(6, 3, "PO No.:", withButton(this, txtPODocNo, cmdFindPo));
    layout->addWidget(cmdPORef, 6, 5);
    field(7, 0, "Sales Order No.:", txtOrdNo);
    vendorFields_ = {accountLabel, txtAccountID,   cmdFind,    txtAccName,   subLedgerLabel, txtSubAccID, cmdSLFind,
                     txtSubAccName, billNoLabel,   txtBillNo,  billDateLabel, dtpBillDate,   chkBillDate};
    frmRec = named(new QGroupBox(this), "frmRec");
    auto* recLayout = new QGridLayout(frmRec);
    txtRecDocNo = box(frmRec, "txtRecDocNo");
    cmdRefRec = button(frmRec, "cmdRefRec", "...");
    recLayout->addWidget(new QLabel("Receipt No.:", frmRec), 0, 0);
    recLayout->addWidget(txtRecDocNo, 0, 1);
    recLayout->addWidget(cmdRefRec, 0, 2);
    layout->addWidget(frmRec, 7, 3, 1, 3);
    frmRec->hide();

    grdDetail = named(new widgets::DataGrid(this), "grdDetail");
    layout->addWidget(grdDetail, 8, 0, 1, 6);

    txtTotalQty = box(this, "txtTotalQty", true);
    txtTotalAmt = box(this, "txtTotalAmt", true);
    txtInclTax = box(this, "txtInclTax", true);
    txtFreight = box(this, "txtFreight");
    txtWHTax = box(this, "txtWHTax", true);
    txtBillAmt = box(this, "txtBillAmt", true);
    chkInclTax = named(new QCheckBox("Calc Tax", this), "chkInclTax");
    chkWHTax = named(new QCheckBox("Calc WH Tax", this), "chkWHTax");
    field(9, 0, "Total Qty.:", txtTotalQty);
    field(9, 3, "Total Amount:", txtTotalAmt);
    field(10, 0, "Tax:", txtInclTax);
    field(10, 3, "Freight.:", txtFreight);
    field(11, 0, "WH Tax:", txtWHTax);
    field(11, 3, "Bill Amount (Including Tax):", txtBillAmt);
    layout->addWidget(chkInclTax, 12, 0);
    layout->addWidget(chkWHTax, 12, 1);

    cmdPrintGLVoucher = button(this, "cmdPrintGLVoucher", "Print Voucher");
    cmdPrintGLVoucher->hide();
    cmdPrintGLVoucher->setEnabled(false);
    cmdSave = button(this, "cmdSave", "&Add");
    cmdDelete = button(this, "cmdDelete", "&Delete");
    cmdDelete->setEnabled(false);
    cmdClose = button(this, "cmdClose", "&Close");
    layout->addWidget(cmdPrintGLVoucher, 13, 2);
    layout->addWidget(cmdSave, 13, 3);
    layout->addWidget(cmdDelete, 13, 4);
    layout->addWidget(cmdClose, 13, 5);

    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validator_.validateOnLeave(txtDocNo, [this] {
        if (!allowEdit_ || boxWhole(txtDocNo) == 0)
            return true;
        clearForm();
        if (loadDocument())
            return true;
        platform::Prompts::message("Document not found.", caption(), platform::MessageIcon::Critical);
        return false;
    });
    validator_.validateOnLeave(txtAccountID, [this] { return checkVendorAccount(); });
    validator_.validateOnLeave(txtSubAccID, [this] { return checkVendorEntry(); });
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    connect(cmdClose, &QPushButton::clicked, this, &ReceiptScreen::closeHost);
    connect(cmdNew, &QPushButton::clicked, this, &ReceiptScreen::clearForm);
    connect(cmdSave, &QPushButton::clicked, this, &ReceiptScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ReceiptScreen::remove);
    connect(cmdFindLoc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtLocID, finder_, connection(), locationLookup(txtLocID->text(), window()));
    });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtAccountID, finder_, connection(), vendorAccountLookup(txtAccountID->text(), window()));
    });
    connect(cmdSLFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtSubAccID, finder_, connection(),
                           vendorEntryLookup(txtAccountID->text(), txtSubAccID->text(), window()));
    });
    connect(cmdFindDoc, &QPushButton::clicked, this, [this] {
        const std::int64_t locId = inventory_->allowLocId() ? boxWhole(txtLocID) : inventory_->currentLocId();
        finder::lookUpInto(txtDocNo, finder_, connection(), documentLookup(type_, locId, txtDocNo->text(), window()));
    });
    connect(cmdFindPo, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPODocNo, finder_, connection(), orderLookup(txtPODocNo->text(), window()));
        cmdPORef->setEnabled(true);
    });
    connect(cmdPORef, &QPushButton::clicked, this, &ReceiptScreen::takeOrder);
    connect(cmdRefRec, &QPushButton::clicked, this, &ReceiptScreen::takeReceipt);
    connect(cmdPrintGLVoucher, &QPushButton::clicked, this, [this] {
        common::Company company;
        company.setConnection(connection());
        company.storeOptions();
        company.printerVoucher(voucherDetId_, caption());
    });
    // Rewriting the box while it is typed in would format each keystroke.
    connect(txtFreight, &QLineEdit::editingFinished, this, &ReceiptScreen::takeTypedFreight);
    connect(txtTotalQty, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool empty = Decimal::leading(text).isZero();
        cmdPORef->setEnabled(empty);
        cmdRefRec->setEnabled(empty);
    });
    const auto recalculate = [this] {
        if (!formReady_)
            return;
        std::vector<ReceiptLine> all = lines();
        for (ReceiptLine& line : all) {
            line.takeItemTaxes(itemTaxes(*connection(), line.itemId));
            line.computeTaxes(chkInclTax->isChecked());
        }
        setLines(all);
    };
    connect(chkInclTax, &QCheckBox::clicked, this, recalculate);
    connect(chkWHTax, &QCheckBox::clicked, this, recalculate);
}

ReceiptScreen::~ReceiptScreen() = default;

void ReceiptScreen::setDocumentType(int type)
{
    type_ = DocumentType(type);
    const bool vendor = type_ != DocumentType::Opening;
    for (QWidget* widget : vendorFields_)
        widget->setVisible(vendor);
    if (!caption().isEmpty())
        window()->setWindowTitle(caption());
}

QString ReceiptScreen::caption() const
{
    switch (type_) {
    case DocumentType::Receipt:
        return QStringLiteral("I/C Receipts");
    case DocumentType::Return:
        return QStringLiteral("I/C Returns");
    case DocumentType::Opening:
        return QStringLiteral("I/C Openings");
    }
    return {};
}

void ReceiptScreen::setUp()
{
    db::Connection* company = connection();
    if (!company)
        throw core::Error("The receipt screen has no company connection.");
    security::Security rights;
    rights.setReturnConnectionString(company->connectionString());
    if (rights.returnRights(auditUser(), "ICRECVCH", "Allow Linked Voucher Printing", "Inventory", "Editing", 1))
        cmdPrintGLVoucher->show();
    costView_ = rights.returnRights(auditUser(), "ICCOSTVW", "Allow Cost View", "Inventory", "Editing", 1);
    // Without the cost view the money columns and totals stay out of sight.
    for (QLineEdit* money : {txtTotalAmt, txtInclTax, txtFreight, txtWHTax, txtBillAmt})
        money->setVisible(costView_);

    grdDetail->setColumns(receiptColumns(palette().toolTipBase().color(), costView_));
    grdDetail->setAllowAddNew(true);
    grdDetail->setAllowDelete(true);
    grdDetail->setWrapCellPointer(true);
    grdDetail->loadColumnWidths(widgets::GridLayoutStore::kestrixKey(kColumnsKey));
    widgets::saveWidthsWhenFocusLeaves(this, grdDetail, widgets::GridLayoutStore::kestrixKey(kColumnsKey));
    lineArray_.setDims(0, ReceiptColumnCount);
    lineArray_.attach(grdDetail);
    grdDetail->addKeyFilter([this](QKeyEvent* event) {
        const int col = grdDetail->currentColumn();
        if (event->type() != QEvent::KeyPress || (col != Quantity && col != Rate && col != Amount))
            return false;
        const QString text = event->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        if (text == u"+") {
            calculatorColumn_ = col;
            calculatorRow_ = grdDetail->currentRow();
            return false;
        }
        const QChar c = text.at(0);
        return !(c.isDigit() || c == '-' || c == '.');
    });
    connect(grdDetail, &widgets::DataGrid::afterColUpdate, this, &ReceiptScreen::lineChanged);
    connect(grdDetail, &widgets::DataGrid::buttonClicked, this, &ReceiptScreen::lookUpCell);
    connect(grdDetail, &widgets::DataGrid::sortRequested, this, [this](int col, Qt::SortOrder order) {
        lineArray_.sortRows(0, lineArray_.rowCount() - 1, qint16(col), order);
    });
    grdDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdDetail, &QWidget::customContextMenuRequested, this, &ReceiptScreen::showGridMenu);
    grdDetail->addRowStyle(QStringLiteral("Search"), {Qt::white, Qt::red});
    grdDetail->setBeforeUpdate([this] { return lineIsValid(); });
    connect(grdDetail, &widgets::DataGrid::afterUpdate, this, &ReceiptScreen::lineWritten);
    connect(grdDetail, &widgets::DataGrid::afterDelete, this, &ReceiptScreen::showTotals);

    costing_->engine().setConnection(*company);
    inventory_->setConnection(company);
    inventory_->storeOptions();
    costing_->engine().setCostingMethod(inventory_->costingMethod());
    frmRec->setVisible(type_ == DocumentType::Return);
    if (inventory_->currentDateOnly())
        dtpDocDate->setEnabled(false);
    if (!inventory_->allowLocId()) {
        txtLocID->setText(QString::number(inventory_->currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
    }
    addon::KeyboardAddon::attachedTo(*this);
    withholdingPercent_ = ReceiptStore(*company, *inventory_, *costing_).withholdingPercent();
    clearForm();
}

void ReceiptScreen::clearForm()
{
    formReady_ = false;
    if (allowEdit_) {
        txtDocNo->setEnabled(true);
        cmdNew->hide();
        cmdFindDoc->show();
        cmdSave->setText("&Save");
        cmdSave->setEnabled(false);
    } else {
        txtDocNo->setEnabled(false);
        if (connection())
            txtDocNo->setText(QString::number(
                ReceiptStore(*connection(), *inventory_, *costing_).nextDocNo(type_, boxWhole(txtLocID))));
        cmdNew->show();
        cmdFindDoc->hide();
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    }
    // Nothing of the document shown before carries over.
    freight_ = Decimal();
    loadedDocNo_ = 0;
    loadedLocId_ = 0;
    cmdDelete->setEnabled(false);
    setLines({});
    dtpDocDate->setDate(QDate::currentDate());
    chkBillDate->setChecked(false);
    txtAccountID->setText({});
    for (QLineEdit* edit : {txtSubAccID, txtNarration, txtIGPNo, txtBillNo, txtPODocNo, txtRecDocNo, txtOrdNo,
                            txtAccName, txtSubAccName})
        edit->clear();
    chkReg->setChecked(false);
    chkInclTax->setChecked(true);
    calculatorColumn_ = 0;
    calculatorRow_ = -1;
    formReady_ = true;
}

bool ReceiptScreen::checkLocation()
{
    const std::int64_t locId = boxWhole(txtLocID);
    if (locId == 0)
        return true;
    bool valid = false;
    const QString name = inventory_->getLocName(std::int32_t(locId));
    txtLocName->setText(name);
    if (!name.isEmpty()) {
        valid = inventory_->getLocRights(auditUser(), std::int32_t(locId), 0);
        if (!valid)
            platform::Prompts::message("You are not authorized this location.", "Find Loc",
                                       platform::MessageIcon::Information);
    }
    clearForm();
    return valid;
}

bool ReceiptScreen::checkVendorAccount()
{
    const QString code = txtAccountID->text();
    if (code == kNoVendor || !connection())
        return true;
    const auto account = ReceiptStore(*connection(), *inventory_, *costing_).vendorAccount(code);
    if (!account) {
        widgets::warn(this, "Account Code not found in chart of account or Account code has not set to Vendor account.");
        return false;
    }
    txtAccName->setText(account->name);
    if (!account->subLedger) {
        txtSubAccID->setText("0");
        txtSubAccName->clear();
    }
    txtSubAccID->setEnabled(account->subLedger);
    cmdSLFind->setEnabled(account->subLedger);
    return true;
}

bool ReceiptScreen::checkVendorEntry()
{
    // No entry yet (empty, 0 or no number) checks nothing.
    if (boxWhole(txtSubAccID) == 0 || !connection())
        return true;
    const auto entry =
        ReceiptStore(*connection(), *inventory_, *costing_).vendorEntry(txtAccountID->text(), boxWhole(txtSubAccID));
    chkReg->setChecked(entry && entry->registered);
    if (!entry) {
        widgets::warn(this, "Sub Ledger Code Code not found.");
        return false;
    }
    txtSubAccName->setText(entry->name);
    return true;
}

bool ReceiptScreen::loadDocument()
{
    ReceiptStore store(*connection(), *inventory_, *costing_);
    std::optional<LoadedReceipt> loaded;
    if (!widgets::guarded(this, [&] {
            loaded = store.load(type_, boxWhole(txtDocNo), boxWhole(txtLocID), sortByDescription_);
        }))
        return false;
    if (!loaded)
        return false;
    formReady_ = false;
    showDocument(loaded->document);
    loadedDocNo_ = loaded->document.header.docNo;
    loadedLocId_ = loaded->document.header.locId;
    cmdPrintGLVoucher->setEnabled(loaded->linkDetId > 0);
    if (loaded->linkDetId > 0)
        voucherDetId_ = loaded->linkDetId;
    if (auto vendor = store.vendorEntry(txtAccountID->text(), boxWhole(txtSubAccID))) {
        txtSubAccName->setText(vendor->name);
        chkReg->setChecked(vendor->registered);
    }
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
    formReady_ = true;
    return true;
}

void ReceiptScreen::showDocument(const ReceiptDocument& document)
{
    const ReceiptHeader& h = document.header;
    dtpDocDate->setDate(h.docDate);
    txtAccountID->setText(h.accountId);
    txtSubAccID->setText(QString::number(h.subAccId.value_or(0)));
    txtNarration->setText(h.narration);
    txtIGPNo->setText(h.igpNo);
    txtBillNo->setText(h.billNo);
    txtPODocNo->setText(QString::number(h.poDocNo));
    txtRecDocNo->setText(QString::number(h.recDocNo));
    txtOrdNo->setText(QString::number(h.ordNo));
    chkBillDate->setChecked(h.billDate.isValid());
    if (h.billDate.isValid())
        dtpBillDate->setDate(h.billDate);
    chkInclTax->setChecked(document.calcTax);
    chkWHTax->setChecked(document.calcWithholding);
    freight_ = h.freight;
    if (!document.lines.empty())
        setLines(document.lines);
    showTotals();
}

std::vector<ReceiptLine> ReceiptScreen::lines() const
{
    std::vector<ReceiptLine> all;
    for (qint32 row = 0; row < lineArray_.rowCount(); ++row)
        all.push_back(lineFromCells([&](int col) { return lineArray_.value(row, qint16(col)); }));
    return all;
}

void ReceiptScreen::setLines(const std::vector<ReceiptLine>& all)
{
    lineArray_.setDims(qint32(all.size()), ReceiptColumnCount);
    for (qint32 row = 0; row < qint32(all.size()); ++row)
        lineToCells(all[std::size_t(row)],
                    [&](int col, const QVariant& value) { lineArray_.setValue(row, qint16(col), value); });
    lineArray_.attach(grdDetail);
    showTotals();
}

ReceiptDocument ReceiptScreen::documentShown() const
{
    ReceiptDocument document;
    document.type = type_;
    ReceiptHeader& h = document.header;
    h.docNo = allowEdit_ ? loadedDocNo_ : 0;
    h.locId = allowEdit_ && loadedDocNo_ != 0 ? loadedLocId_ : boxWhole(txtLocID);
    h.docDate = dtpDocDate->date();
    h.accountId = txtAccountID->text();
    if (!txtSubAccID->text().trimmed().isEmpty())
        h.subAccId = boxWhole(txtSubAccID);
    h.narration = txtNarration->text();
    h.igpNo = txtIGPNo->text();
    h.billNo = txtBillNo->text();
    if (chkBillDate->isChecked())
        h.billDate = dtpBillDate->date();
    h.freight = freight_;
    h.poDocNo = boxWhole(txtPODocNo);
    h.recDocNo = boxWhole(txtRecDocNo);
    h.ordNo = boxWhole(txtOrdNo);
    document.lines = lines();
    document.calcTax = chkInclTax->isChecked();
    document.calcWithholding = chkWHTax->isChecked();
    return document;
}

void ReceiptScreen::takeTypedFreight()
{
    // The box shows the formatted freight until the user types: only typed
    // text is read, as "1,234.00" would read 1.
    if (!txtFreight->isModified())
        return;
    freight_ = Decimal::leading(txtFreight->text());
    showTotals();
}

void ReceiptScreen::showTotals()
{
    ReceiptDocument document;
    document.lines = lines();
    document.header.freight = freight_;
    document.calcWithholding = chkWHTax->isChecked();
    const ReceiptTotals totals = document.totals(withholdingPercent_);
    txtTotalQty->setText(totals.quantity.format(2));
    txtTotalAmt->setText(totals.amount.format(2));
    txtInclTax->setText(totals.tax.format(2));
    txtFreight->setText(totals.freight.format(2));
    txtWHTax->setText(totals.withholding.format(2));
    txtBillAmt->setText(totals.bill.format(2));
}

bool ReceiptScreen::applyCellRule(ReceiptLine& line, int col)
{
    const bool taxed = chkInclTax->isChecked() && chkReg->isChecked();
    switch (col) {
    case ItemCode:
        // The item's percents come with the amounts they give.
        if (!widgets::guarded(this, [&] { takeItem(*connection(), line); }))
            return false;
        break;
    case Unit:
        widgets::guarded(this, [&] { takeUnit(*connection(), line); });
        line.amountFromRate();
        break;
    case Quantity:
    case Rate:
        line.amountFromRate();
        break;
    case Amount:
        line.rateFromAmount();
        break;
    default:
        return false;
    }
    line.computeTaxes(taxed);
    return true;
}

void ReceiptScreen::lineChanged(int col)
{
    ReceiptLine line = lineFromCells([this](int c) { return grdDetail->value(c); });
    if (applyCellRule(line, col))
        lineToCells(line, [this](int c, const QVariant& value) { grdDetail->setValue(c, value); });
}

void ReceiptScreen::lineWritten()
{
    // The calculator's result counts on the line it changed only.
    const qint32 row = calculatorRow_;
    calculatorRow_ = -1;
    if (row >= 0 && row < lineArray_.rowCount()) {
        ReceiptLine line = lineFromCells([&](int c) { return lineArray_.value(row, qint16(c)); });
        if (applyCellRule(line, calculatorColumn_)) {
            lineToCells(line, [&](int c, const QVariant& value) { lineArray_.setValue(row, qint16(c), value); });
            lineArray_.attach(grdDetail);
        }
    }
    showTotals();
}

bool ReceiptScreen::lineIsValid()
{
    const QString description = grdDetail->text(Description);
    const QString message = description.isEmpty()                 ? QStringLiteral("Item Code code can not be blank.")
                            : grdDetail->text(Unit).isEmpty()      ? QStringLiteral("Unit can not be blank.")
                            : grdDetail->text(Quantity).isEmpty()  ? QStringLiteral("Quantity can not be blank.")
                            : inventory_->errorOnEmptySerial() && grdDetail->text(SerialNo).isEmpty()
                                ? QStringLiteral("Serial No. does not exist.")
                                : QString();
    if (!message.isEmpty()) {
        platform::Prompts::message(message, caption(), platform::MessageIcon::Critical);
        return false;
    }
    if (type_ != DocumentType::Return)
        return true;
    const qint32 editedRow = grdDetail->currentRow();
    std::vector<ReceiptLine> others = lines();
    if (editedRow >= 0 && editedRow < qint32(others.size()))
        others.erase(others.begin() + editedRow);
    std::optional<QString> refusal;
    if (!widgets::guarded(this, [&] {
            refusal = lineStockRefusal(lineFromCells([this](int c) { return grdDetail->value(c); }), others,
                                       returnStockRules());
        }))
        return false;
    if (refusal)
        platform::Prompts::message(*refusal, caption(), platform::MessageIcon::Critical);
    return !refusal;
}

ReturnStockRules ReceiptScreen::returnStockRules()
{
    // At the document's location and date, leaving out this return (a new
    // one by the number it shows).
    const ReceiptHeader header = documentShown().header;
    const std::int64_t docNo = header.docNo != 0 ? header.docNo : boxWhole(txtDocNo);
    return {inventory_->errorOnEmptySerial(), inventory_->allowNegative(),
            [this, header, docNo](const QString& code, bool serial) {
                return costing_->itemStock(code, header.locId, header.docDate, docNo, serial);
            }};
}

bool ReceiptScreen::returnStockHolds()
{
    std::optional<StockRefusal> refusal;
    const std::vector<ReceiptLine> all = lines();
    if (!widgets::guarded(this, [&] { refusal = documentStockRefusal(all, returnStockRules()); }))
        return false;
    if (!refusal)
        return true;
    platform::Prompts::message(refusal->message, caption(), platform::MessageIcon::Critical);
    grdDetail->setFocus();
    grdDetail->setCurrentCell(qint32(refusal->line), ItemCode);
    return false;
}

void ReceiptScreen::lookUpCell(int col)
{
    if ((col != ItemCode && col != Unit) || !connection())
        return;
    const QString typed = grdDetail->text(col);
    const finder::Lookup lookup = col == ItemCode ? itemLookup(typed, window())
                                                  : unitLookup(grdDetail->text(ItemCode), typed, window());
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    if (!chosen.isEmpty() && grdDetail->setValue(col, chosen))
        lineChanged(col);
    grdDetail->setFocus();
    grdDetail->setCurrentCell(grdDetail->currentRow(), col);
}

void ReceiptScreen::showGridMenu(const QPoint& at)
{
    QMenu mnuReceipt(this);
    mnuReceipt.setObjectName("mnuReceipt");
    connect(mnuReceipt.addAction("Search by Desciption"), &QAction::triggered, this,
            &ReceiptScreen::searchDescriptions);
    connect(mnuReceipt.addAction("Sort by Item Code"), &QAction::triggered, this, [this] { reloadSorted(false); });
    connect(mnuReceipt.addAction("Sort by Description"), &QAction::triggered, this, [this] { reloadSorted(true); });
    mnuReceipt.exec(grdDetail->viewport()->mapToGlobal(at));
}

void ReceiptScreen::searchDescriptions()
{
    // A cancelled box searches for the empty text, which every line contains.
    search_ = platform::Prompts::inputBox("Enter Item Description", "Item Filter").value_or(QString());
    grdDetail->setRowStyler([this](int row) {
        const QString description = lineArray_.value(row, Description).toString();
        return grdDetail->rowStyle(description.contains(search_, Qt::CaseInsensitive) ? QStringLiteral("Search")
                                                                                      : QStringLiteral("Normal"));
    });
}

void ReceiptScreen::reloadSorted(bool byDescription)
{
    sortByDescription_ = byDescription;
    loadDocument();
}

void ReceiptScreen::takeOrder()
{
    std::optional<DocumentTake> take;
    if (!widgets::guarded(this, [&] { take = inventory::receipts::takeOrder(*connection(), boxWhole(txtPODocNo), boxWhole(txtLocID)); }))
        return;
    if (!take) {
        platform::Prompts::message("Purhcase order not found or Purchase Order Completed.", "PO",
                                   platform::MessageIcon::Exclamation);
        return;
    }
    formReady_ = false;
    if (dtpDocDate->isEnabled())
        dtpDocDate->setDate(QDate::currentDate());
    txtAccountID->setText(take->accountId);
    txtSubAccID->setText(QString::number(take->subAccId));
    txtNarration->setText(take->narration);
    chkInclTax->setChecked(take->calcTax);
    freight_ = Decimal();
    if (!take->lines.empty())
        setLines(take->lines);
    if (auto vendor = ReceiptStore(*connection(), *inventory_, *costing_).vendorEntry(take->accountId, take->subAccId)) {
        txtSubAccName->setText(vendor->name);
        chkReg->setChecked(vendor->registered);
    }
    formReady_ = true;
}

void ReceiptScreen::takeReceipt()
{
    std::optional<DocumentTake> take;
    if (!widgets::guarded(this, [&] { take = inventory::receipts::takeReceipt(*connection(), boxWhole(txtRecDocNo), boxWhole(txtLocID)); }))
        return;
    if (!take) {
        platform::Prompts::message("Receipt number not found.", "PO", platform::MessageIcon::Exclamation);
        return;
    }
    formReady_ = false;
    if (dtpDocDate->isEnabled())
        dtpDocDate->setDate(take->docDate);
    txtAccountID->setText(take->accountId);
    txtSubAccID->setText(QString::number(take->subAccId));
    txtNarration->setText(take->narration);
    txtPODocNo->setText(take->poDocNo ? QString::number(take->poDocNo) : QString());
    chkInclTax->setChecked(take->calcTax);
    if (!take->lines.empty())
        setLines(take->lines);
    if (auto vendor = ReceiptStore(*connection(), *inventory_, *costing_).vendorEntry(take->accountId, take->subAccId)) {
        txtSubAccName->setText(vendor->name);
        chkReg->setChecked(vendor->registered);
    }
    formReady_ = true;
}

void ReceiptScreen::save()
{
    if (grdDetail->isRowDirty() && !grdDetail->commitRow())
        return;
    takeTypedFreight();
    if (type_ == DocumentType::Return && !returnStockHolds())
        return;
    ReceiptSave result;
    if (!widgets::guarded(this, [&] {
            result = ReceiptStore(*connection(), *inventory_, *costing_).save(documentShown(), auditUser());
        }))
        return;
    if (result.refusal) {
        const auto icon = result.refusal->icon == ReceiptRefusal::Icon::Critical      ? platform::MessageIcon::Critical
                          : result.refusal->icon == ReceiptRefusal::Icon::Information ? platform::MessageIcon::Information
                                                                                      : platform::MessageIcon::Exclamation;
        platform::Prompts::message(result.refusal->message,
                                   result.refusal->title.isEmpty() ? caption() : result.refusal->title, icon);
        if (result.refusal->focusVendor)
            txtAccountID->setFocus();
        return;
    }
    if (!result.number)
        return;
    clearForm();
    if (allowEdit_)
        txtDocNo->setFocus();
    else if (dtpDocDate->isEnabled())
        dtpDocDate->setFocus();
    else
        txtAccountID->setFocus();
}

void ReceiptScreen::remove()
{
    // Only the document the load showed, by the key it kept.
    if (!allowEdit_ || loadedDocNo_ == 0)
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    if (!widgets::guarded(this, [&] {
            ReceiptStore(*connection(), *inventory_, *costing_).remove(type_, loadedDocNo_, loadedLocId_);
        }, "Delete Error"))
        return;
    clearForm();
    txtDocNo->setFocus();
}

}  // namespace inventory::receipts
