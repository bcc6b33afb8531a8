/*
 * Runs the entry screen for receipts, returns and openings, from loading or taking over a document
 * to saving and deleting it. The type has to be set before setUp, which needs the company
 * connection. The lines live in lines_ and the freight in freight_; the total boxes show formatted
 * copies that showTotals renews. documentShown gathers boxes and lines into the document that the
 * stock check and the save give to a ReceiptStore. formReady_ is false while code fills the form,
 * and the loaded number and location are kept apart from the boxes as the document's key.
 */
#include "inventory/receipts/receipt_screen.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "common/inventory.h"
#include "core/error.h"
#include "inventory/receipts/item_cost_adapter.h"
#include "inventory/receipts/receipt_grid.h"
#include "inventory/receipts/receipt_item_lookup.h"
#include "inventory/receipts/receipt_lookups.h"
#include "inventory/receipts/receipt_store.h"
#include "inventory/receipts/receipt_take_store.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "widgets/column_widths.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "docscreen/document_screen.h"
#include "docscreen/line_rules.h"
#include "widgets/form_builder.h"
#include "widgets/grid_layout_store.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

KESTRIX_REGISTER_CONTROL("QvICREC.ctlICREC", inventory::receipts::ReceiptScreen);

namespace inventory::receipts {

namespace {

using core::Decimal;

const QString kColumnsKey = QStringLiteral("ICRECCols");

// The frame's line rules read the first columns by their places.
static_assert(int(Description) == docscreen::DocumentScreen::Description &&
              int(Unit) == docscreen::DocumentScreen::Unit && int(Quantity) == docscreen::DocumentScreen::Quantity);

// Reads the number the text begins with and drops its fraction; an empty box gives 0, which the
// callers take as nothing entered.
std::int64_t boxWhole(const QLineEdit* box) { return Decimal::leading(box->text()).truncated(); }

platform::MessageIcon iconOf(ReceiptRefusal::Icon icon)
{
    switch (icon) {
    case ReceiptRefusal::Icon::Critical:
        return platform::MessageIcon::Critical;
    case ReceiptRefusal::Icon::Information:
        return platform::MessageIcon::Information;
    case ReceiptRefusal::Icon::Exclamation:
        break;
    }
    return platform::MessageIcon::Exclamation;
}

}  // namespace

ReceiptScreen::ReceiptScreen(QWidget* parent)
    : ModuleControl(parent), inventory_(std::make_unique<common::Inventory>()),
      costing_(std::make_unique<ItemCostAdapter>()), lines_(receiptColumns(palette().toolTipBase().color()))
{
    // Lookups, checks and loads run on a connection of the screen's own.
    openOwnConnection();
    setDesignSize(11385, 7620);
    widgets::FormBuilder form(this);
    const widgets::LookupBox number = form.lookupBox("txtDocNo", "cmdFindDoc");
    txtDocNo = number.box;
    cmdFindDoc = number.button;
    cmdNew = form.button("cmdNew", "&New");
    dtpDocDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpDocDate->setObjectName("dtpDocDate");
    const widgets::LookupBox location = form.lookupBox("txtLocID", "cmdFindLoc");
    txtLocID = location.box;
    cmdFindLoc = location.button;
    txtLocName = form.lockedBox("txtLocName");
    txtAccountID = widgets::CodeEdit::accountCode(this);
    txtAccountID->setObjectName("txtAccountID");
    const widgets::LookupBox account = form.lookupBox(txtAccountID, "cmdFind");
    cmdFind = account.button;
    txtAccName = form.lockedBox("txtAccName");
    const widgets::LookupBox subLedger = form.lookupBox("txtSubAccID", "cmdSLFind");
    txtSubAccID = subLedger.box;
    cmdSLFind = subLedger.button;
    txtSubAccName = form.lockedBox("txtSubAccName");
    chkReg = new QCheckBox("Tax Registered Party", this);
    chkReg->setObjectName("chkReg");
    txtNarration = form.box("txtNarration");
    txtIGPNo = form.box("txtIGPNo");
    txtBillNo = form.box("txtBillNo");
    chkBillDate = new QCheckBox(this);
    chkBillDate->setObjectName("chkBillDate");
    dtpBillDate = new widgets::DatePicker(QDate::currentDate(), this);
    dtpBillDate->setObjectName("dtpBillDate");
    const widgets::LookupBox order = form.lookupBox("txtPODocNo", "cmdFindPo");
    txtPODocNo = order.box;
    cmdFindPo = order.button;
    cmdPORef = form.button("cmdPORef", "...");
    txtOrdNo = form.box("txtOrdNo");
    frmRec = new QGroupBox(this);
    frmRec->setObjectName("frmRec");
    // A builder of its own makes these controls children of the group box, so they hide and show
    // with it.
    widgets::FormBuilder returned(frmRec);
    txtRecDocNo = returned.box("txtRecDocNo");
    cmdRefRec = returned.button("cmdRefRec", "...");
    returned.row({{"Receipt No.:", txtRecDocNo}, {{}, cmdRefRec}});
    frmRec->hide();
    grdDetail = new widgets::DataGrid(this);
    grdDetail->setObjectName("grdDetail");
    txtTotalQty = form.amountBox("txtTotalQty");
    txtTotalAmt = form.amountBox("txtTotalAmt");
    txtInclTax = form.amountBox("txtInclTax");
    txtFreight = form.box("txtFreight");
    txtWHTax = form.amountBox("txtWHTax");
    txtBillAmt = form.amountBox("txtBillAmt");
    chkInclTax = new QCheckBox("Calc Tax", this);
    chkInclTax->setObjectName("chkInclTax");
    chkWHTax = new QCheckBox("Calc WH Tax", this);
    chkWHTax->setObjectName("chkWHTax");
    cmdPrintGLVoucher = form.button("cmdPrintGLVoucher", "Print Voucher");
    // Two conditions must meet before the button can be used: setUp shows it to a user with the
    // right, and loadDocument enables it for a document with a linked voucher.
    cmdPrintGLVoucher->hide();
    cmdPrintGLVoucher->setEnabled(false);
    const widgets::RecordButtons record = widgets::recordButtons(this);
    cmdSave = record.save;
    cmdSave->setObjectName("cmdSave");
    cmdDelete = record.remove;
    cmdDelete->setObjectName("cmdDelete");
    cmdClose = record.close;
    cmdClose->setObjectName("cmdClose");
    form.row({{"Document No.:", number.place}, {{}, cmdNew}, {"Documnt Date:", dtpDocDate}})
        .row({{"Location ID:", location.place}, {{}, txtLocName, 3}})
        .row({{"Account Code:", account.place}, {{}, txtAccName, 3}})
        // The vendor's name has the room the account's name has, but for the check box.
        .row({{"Sub Ledger ID:", subLedger.place}, {{}, txtSubAccName, 2}, {{}, chkReg}})
        .row({{"Narration:", txtNarration, 5}})
        .row({{"IGP Number:", txtIGPNo}, {{}, chkBillDate}, {"Bill Number:", txtBillNo}})
        .row({{"Bill Date:", dtpBillDate}, {"PO No.:", order.place}, {{}, cmdPORef}})
        .row({{"Sales Order No.:", txtOrdNo}, {{}, frmRec, 3}})
        .wide(grdDetail)
        .row({{"Total Qty.:", txtTotalQty}, {"Total Amount:", txtTotalAmt}})
        .row({{"Tax:", txtInclTax}, {"Freight.:", txtFreight}})
        .row({{"WH Tax:", txtWHTax}, {"Bill Amount (Including Tax):", txtBillAmt}})
        .row({{{}, chkInclTax}, {{}, chkWHTax}})
        .row({{{}, cmdPrintGLVoucher}, {{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});
    // The vendor's fields, and the captions that name them, which an opening has none of.
    vendorFields_ = {account.place, txtAccName, subLedger.place, txtSubAccName, txtBillNo, dtpBillDate, chkBillDate};
    // Runs after the rows are laid out, as the captions are found through the field they are buddy
    // to. setDocumentType then hides a field and its caption together.
    for (QLabel* label : findChildren<QLabel*>())
        if (std::find(vendorFields_.begin(), vendorFields_.end(), label->buddy()) != vendorFields_.end())
            vendorFields_.push_back(label);

    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validator_.validateOnLeave(txtDocNo, [this] {
        // Without a number there is nothing to load, and while adding, the number is not the
        // user's to choose.
        if (!allowEdit_ || boxWhole(txtDocNo) == 0)
            return true;
        // Empties the form first, so that a failed load does not leave the former document on
        // show. When editing, clearForm leaves the number and location boxes alone, and
        // loadDocument reads both.
        clearForm();
        if (loadDocument())
            return true;
        platform::Prompts::message("Document not found.", caption(), platform::MessageIcon::Critical);
        return false;
    });
    validator_.validateOnLeave(txtAccountID, [this] { return checkVendorAccount(); });
    validator_.validateOnLeave(txtSubAccID, [this] { return checkVendorEntry(); });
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
        // A user tied to one location gets the documents of that location, whatever the box says.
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
        // The company object lives for this one print and needs its connection before it can store
        // its options. voucherDetId_ comes from the last loaded document that had a voucher.
        common::Company company;
        company.setConnection(connection());
        company.storeOptions();
        company.printerVoucher(voucherDetId_, caption());
    });
    // Rewriting the box while it is typed in would format each keystroke.
    connect(txtFreight, &QLineEdit::editingFinished, this, &ReceiptScreen::takeTypedFreight);
    // Taking over an order or a receipt brings its own lines, so both buttons work just while the
    // total is zero: "0.00" enables them and "12.50" disables them. A total shown as "1,234.00"
    // reads as 1, which is enough to tell that it is not zero.
    connect(txtTotalQty, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool empty = Decimal::leading(text).isZero();
        cmdPORef->setEnabled(empty);
        cmdRefRec->setEnabled(empty);
    });
    // Both boxes read the taxes of the lines again from their items, then setLines renews the
    // totals, withholding included.
    const auto recalculate = [this] {
        if (!formReady_)
            return;
        std::vector<ReceiptLine> all = lines_.lines();
        retakeTaxes(*connection(), all, chkInclTax->isChecked());
        setLines(std::move(all));
    };
    // Qt sends clicked for the user's click but not for setChecked, so loading or clearing a
    // document does not recalculate its stored taxes.
    connect(chkInclTax, &QCheckBox::clicked, this, recalculate);
    connect(chkWHTax, &QCheckBox::clicked, this, recalculate);
}

// Stands here because destroying a std::unique_ptr needs the complete type, and this is where both
// classes are included.
ReceiptScreen::~ReceiptScreen() = default;

// Has to run before setUp, which reads the type to show the receipt frame of a return and, through
// clearForm, to find the next number. The number must be one of the DocumentType values; another
// one would give an empty caption.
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

// Prepares the screen once type and connection are known: rights, grid, costing and inventory
// options, then an empty form. Several steps build on earlier ones, so the order has to be kept.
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

    // The columns come before the saved widths, which apply to them, and before the first setLines
    // in clearForm.
    grdDetail->setColumns(receiptGridColumns(lines_.gridColumns(), costView_));
    grdDetail->setAllowAddNew(true);
    grdDetail->setAllowDelete(true);
    grdDetail->setWrapCellPointer(true);
    lines_.attach(grdDetail);
    grdDetail->loadColumnWidths(widgets::GridLayoutStore::kestrixKey(kColumnsKey));
    widgets::saveWidthsWhenFocusLeaves(this, grdDetail, widgets::GridLayoutStore::kestrixKey(kColumnsKey));
    // Watches key presses in the three columns that take typed figures. A plus key notes the cell
    // for the calculator, whose result lineWritten picks up later. A refused key is the one case
    // that answers true.
    grdDetail->addKeyFilter([this](QKeyEvent* event) {
        const int col = grdDetail->currentColumn();
        if (event->type() != QEvent::KeyPress || (col != Quantity && col != Rate && col != Amount))
            return false;
        const docscreen::NumberKey key = docscreen::numberKey(*event);
        if (key == docscreen::NumberKey::Plus) {
            calculatorColumn_ = col;
            calculatorRow_ = grdDetail->currentRow();
        }
        return key == docscreen::NumberKey::Refused;
    });
    connect(grdDetail, &widgets::DataGrid::afterColUpdate, this, &ReceiptScreen::lineChanged);
    connect(grdDetail, &widgets::DataGrid::buttonClicked, this, &ReceiptScreen::lookUpCell);
    connect(grdDetail, &widgets::DataGrid::sortRequested, this,
            [this](int col, Qt::SortOrder order) { lines_.sortRows(col, order); });
    grdDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdDetail, &QWidget::customContextMenuRequested, this, &ReceiptScreen::showGridMenu);
    grdDetail->addRowStyle(QStringLiteral("Search"), {Qt::white, Qt::red});
    // lineIsValid decides before a row is written; lineWritten and showTotals follow up after the
    // writing or deleting.
    grdDetail->setBeforeUpdate([this] { return lineIsValid(); });
    connect(grdDetail, &widgets::DataGrid::afterUpdate, this, &ReceiptScreen::lineWritten);
    connect(grdDetail, &widgets::DataGrid::afterDelete, this, &ReceiptScreen::showTotals);

    costing_->engine().setConnection(*company);
    inventory_->setConnection(company);
    inventory_->storeOptions();
    // The costing method is one of the options read by storeOptions, so it can be handed on just
    // after that call.
    costing_->engine().setCostingMethod(inventory_->costingMethod());
    frmRec->setVisible(type_ == DocumentType::Return);
    if (inventory_->currentDateOnly())
        dtpDocDate->setEnabled(false);
    if (!inventory_->allowLocId()) {
        // The fixed location must be in its box before clearForm below, which asks for the next
        // number at the location shown there.
        txtLocID->setText(QString::number(inventory_->currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
    }
    addon::KeyboardAddon::attachedTo(*this);
    // Read before clearForm, whose setLines already works out the totals with this percent.
    withholdingPercent_ = store().withholdingPercent();
    clearForm();
}

// Brings the form to its empty state in one of two modes. When editing, the number box is open and
// Save waits for a loaded document. When adding, the box shows the next number and Add works at
// once.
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
        // The number is for show: documentShown passes 0 for a new document.
        if (connection())
            txtDocNo->setText(QString::number(store().nextDocNo(type_, boxWhole(txtLocID))));
        cmdNew->show();
        cmdFindDoc->hide();
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    }
    // Nothing of the document shown before carries over.
    freight_ = Decimal();
    // With the key at 0, remove() does nothing and documentShown does not point to the document
    // shown before.
    loadedDocNo_ = 0;
    loadedLocId_ = 0;
    cmdDelete->setEnabled(false);
    // The freight is already 0 at this point, since setLines ends in showTotals, which writes
    // freight_ into its box and counts it in the bill.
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
    // -1 means that no calculator result is awaited, so a plus key pressed in the former document
    // has no effect on the next one.
    calculatorRow_ = -1;
    formReady_ = true;
}

// Checks the location when its box is left. An empty box or 0 passes and leaves the form
// untouched; another number renews the name and clears the form.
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
    // The form is cleared whether or not the location is valid: the document shown belonged to the
    // former location, and a new number depends on the one now in the box.
    clearForm();
    return valid;
}

// Checks the account when its box is left, fills in its name and opens or locks the entry box to
// suit. kNoVendor passes, as the save refuses it for documents that need a vendor.
bool ReceiptScreen::checkVendorAccount()
{
    const QString code = txtAccountID->text();
    if (code == kNoVendor || !connection())
        return true;
    const auto account = store().vendorAccount(code);
    if (!account) {
        widgets::warn(this, "Account Code not found in chart of account or Account code has not set to Vendor account.");
        return false;
    }
    txtAccName->setText(account->name);
    if (!account->subLedger) {
        // The box gets "0" and is not left empty, because an empty one leaves the entry unset and
        // headerRefusal then reports an empty supplier. Entry 0 passes for an account without a
        // sub ledger.
        txtSubAccID->setText("0");
        txtSubAccName->clear();
    }
    // An account without a sub ledger has no entries to pick, so the box and its lookup are locked
    // together.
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
        store().vendorEntry(txtAccountID->text(), boxWhole(txtSubAccID));
    // Set before the entry is known to exist, so an unknown entry also unticks the box.
    // applyCellRule reads it: without the tick a changed line carries no tax.
    chkReg->setChecked(entry && entry->registered);
    if (!entry) {
        widgets::warn(this, "Sub Ledger Code Code not found.");
        return false;
    }
    txtSubAccName->setText(entry->name);
    return true;
}

// Reads the document named by the number and location boxes and shows it. Returns false when the
// read fails or finds nothing; the form is not touched until the document is there.
bool ReceiptScreen::loadDocument()
{
    ReceiptStore store = this->store();
    std::optional<LoadedReceipt> loaded;
    if (!widgets::guarded(this, [&] {
            loaded = store.load(type_, boxWhole(txtDocNo), boxWhole(txtLocID), sortByDescription_);
        }))
        return false;
    if (!loaded)
        return false;
    formReady_ = false;
    showDocument(loaded->document);
    // The key is taken from the document, not from the boxes, which the user can still change.
    // Saving and deleting then keep to the document that was loaded.
    loadedDocNo_ = loaded->document.header.docNo;
    loadedLocId_ = loaded->document.header.locId;
    // Without a linked voucher the button is disabled, so the id kept from an earlier document
    // cannot be printed.
    cmdPrintGLVoucher->setEnabled(loaded->linkDetId > 0);
    if (loaded->linkDetId > 0)
        voucherDetId_ = loaded->linkDetId;
    // The header holds the ids of the vendor but not the entry's name or its registration, so
    // these are read separately.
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
    // An invalid date stands for no bill date: the box is unticked and the picker keeps what it
    // showed.
    chkBillDate->setChecked(h.billDate.isValid());
    if (h.billDate.isValid())
        dtpBillDate->setDate(h.billDate);
    chkInclTax->setChecked(document.calcTax);
    chkWHTax->setChecked(document.calcWithholding);
    // Freight and withholding choice are in place before the lines, because setLines works out the
    // totals from them.
    freight_ = h.freight;
    if (!document.lines.empty())
        setLines(document.lines);
    // Needed for a document without lines, where setLines has not shown the totals.
    showTotals();
}

// The way to replace the whole list of lines, so that the totals cannot lag behind it.
void ReceiptScreen::setLines(std::vector<ReceiptLine> all)
{
    lines_.setLines(std::move(all));
    showTotals();
}

// Builds the document from the current state of the screen for the save and the stock check. The
// row still being edited is not part of it, so save() commits that row first and lineIsValid
// passes it separately.
ReceiptDocument ReceiptScreen::documentShown() const
{
    ReceiptDocument document;
    document.type = type_;
    ReceiptHeader& h = document.header;
    // 0 marks a new document. An edited one keeps its loaded number, even if another has been
    // typed since.
    h.docNo = allowEdit_ ? loadedDocNo_ : 0;
    h.locId = allowEdit_ && loadedDocNo_ != 0 ? loadedLocId_ : boxWhole(txtLocID);
    h.docDate = dtpDocDate->date();
    h.accountId = txtAccountID->text();
    // An empty box leaves the entry unset, which counts as no supplier, while "0" gives entry 0,
    // which may be right.
    if (!txtSubAccID->text().trimmed().isEmpty())
        h.subAccId = boxWhole(txtSubAccID);
    h.narration = txtNarration->text();
    h.igpNo = txtIGPNo->text();
    h.billNo = txtBillNo->text();
    if (chkBillDate->isChecked())
        h.billDate = dtpBillDate->date();
    // Taken from the member, as the box holds formatted text that would not read back: "1,234.00"
    // gives 1.
    h.freight = freight_;
    h.poDocNo = boxWhole(txtPODocNo);
    h.recDocNo = boxWhole(txtRecDocNo);
    h.ordNo = boxWhole(txtOrdNo);
    document.lines = lines_.lines();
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
    // showTotals rewrites the box with setText, which clears Qt's modified mark. A typed 1234
    // becomes "1,234.00" and is not read a second time.
    showTotals();
}

// Puts the lines, the freight and the withholding choice into a bare document, so that the sums
// come from the same totals() that headerRefusal uses.
void ReceiptScreen::showTotals()
{
    ReceiptDocument document;
    document.lines = lines_.lines();
    document.header.freight = freight_;
    document.calcWithholding = chkWHTax->isChecked();
    const ReceiptTotals totals = document.totals(withholdingPercent_);
    // A changed text here also sets off the handler that enables or disables taking over an order
    // or receipt.
    txtTotalQty->setText(totals.quantity.format(2));
    txtTotalAmt->setText(totals.amount.format(2));
    txtInclTax->setText(totals.tax.format(2));
    txtFreight->setText(totals.freight.format(2));
    txtWHTax->setText(totals.withholding.format(2));
    txtBillAmt->setText(totals.bill.format(2));
}

// Lets the other figures of a line follow the one that changed, then works out its taxes. Returns
// false when the column has no rule or the item could not be read, which tells lineChanged to
// leave the row as it is.
bool ReceiptScreen::applyCellRule(ReceiptLine& line, int col)
{
    // Tax needs both ticks: "Calc Tax" and a registered party.
    const bool taxed = chkInclTax->isChecked() && chkReg->isChecked();
    switch (col) {
    case ItemCode:
        // The item's percents come with the amounts they give.
        if (!widgets::guarded(this, [&] { takeItem(*connection(), line); }))
            return false;
        break;
    case Unit:
        widgets::guarded(this, [&] { takeUnit(*connection(), line); });
        // The rate is per stock unit and stays, so the amount follows the conversion: 2 units of
        // 12 at 5 are 120, and 2 single units are 10.
        line.amountFromRate();
        break;
    case Quantity:
    case Rate:
        line.amountFromRate();
        break;
    case Amount:
        // A typed amount moves the rate: 150 for 2 units of 12 gives 150 / 24 = 6.25.
        line.rateFromAmount();
        break;
    default:
        return false;
    }
    // Comes last, because the taxes are taken on the amount that the cases above may have changed.
    line.computeTaxes(taxed);
    return true;
}

// Works on a copy of the row being edited and puts it back just when a rule applied, so a column
// such as the serial number leaves the other cells alone.
void ReceiptScreen::lineChanged(int col)
{
    ReceiptLine line = lines_.lineInEdit(*grdDetail);
    if (applyCellRule(line, col))
        lines_.showInEdit(*grdDetail, line);
}

void ReceiptScreen::lineWritten()
{
    // The calculator's result counts on the line it changed only.
    const int row = calculatorRow_;
    // Reset before the change, so one press of the plus key counts for one written row.
    calculatorRow_ = -1;
    // The noted row may be gone by now, so it is held against the present number of rows.
    if (row >= 0 && row < lines_.rowCount())
        lines_.change(row, [&](ReceiptLine& line) { applyCellRule(line, calculatorColumn_); });
    showTotals();
}

// Decides whether the edited row may be written, giving the reason if not. Empty cells and a
// required serial number are checked on the grid first; the stock check, which needs the store,
// runs when those pass.
bool ReceiptScreen::lineIsValid()
{
    QString message = docscreen::blankCellRefusal(*grdDetail);
    if (message.isEmpty() && inventory_->errorOnEmptySerial() && grdDetail->text(SerialNo).isEmpty())
        message = QStringLiteral("Serial No. does not exist.");
    if (!message.isEmpty()) {
        platform::Prompts::message(message, caption(), platform::MessageIcon::Critical);
        return false;
    }
    std::optional<QString> refusal;
    // The store gets the written lines, the edited line and its row, so that the old state of that
    // row is not counted beside the new one. A current row of -1 is raised to 0, as it would turn
    // into a huge number in std::size_t. A failed read refuses the row.
    if (!widgets::guarded(this, [&] {
            refusal = store().lineStockRefusal(documentShown(), lines_.lineInEdit(*grdDetail),
                                               std::size_t(std::max(grdDetail->currentRow(), 0)));
        }))
        return false;
    if (refusal)
        platform::Prompts::message(*refusal, caption(), platform::MessageIcon::Critical);
    return !refusal;
}

// Opens the finder for an item code or a unit; other columns have no list.
void ReceiptScreen::lookUpCell(int col)
{
    if ((col != ItemCode && col != Unit) || !connection())
        return;
    const QString typed = grdDetail->text(col);
    // Units belong to an item, so their list depends on the item code in the same row.
    const finder::Lookup lookup = col == ItemCode ? itemLookup(typed, window())
                                                  : unitLookup(grdDetail->text(ItemCode), typed, window());
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    // An empty choice leaves the cell as it was. A chosen value goes through lineChanged, so that
    // unit, amount and taxes follow as they do for a typed one.
    if (!chosen.isEmpty() && grdDetail->setValue(col, chosen))
        lineChanged(col);
    // The finder took the focus, so the user is put back in the cell the lookup began from.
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
    // exec returns once the menu is closed, so the menu can be a local object.
    mnuReceipt.exec(grdDetail->viewport()->mapToGlobal(at));
}

void ReceiptScreen::searchDescriptions()
{
    // A cancelled box searches for the empty text, which every line contains.
    search_ = platform::Prompts::inputBox("Enter Item Description", "Item Filter").value_or(QString());
    grdDetail->setRowStyler([this](int row) {
        // A row past the stored lines, such as a new one being typed, counts as having an empty
        // description. The styler reads search_ when it runs, not when it is set.
        const QString description = row < lines_.rowCount() ? lines_.line(row).description : QString();
        return grdDetail->rowStyle(description.contains(search_, Qt::CaseInsensitive) ? QStringLiteral("Search")
                                                                                      : QStringLiteral("Normal"));
    });
}

// The database does the sorting: the document is loaded again in the wanted order, and the choice
// is kept for later loads.
void ReceiptScreen::reloadSorted(bool byDescription)
{
    sortByDescription_ = byDescription;
    loadDocument();
}

void ReceiptScreen::takeOrder()
{
    // The freight is set to 0 for an order, while takeReceipt below leaves it as it stands.
    showTake([this] { return inventory::receipts::takeOrder(*connection(), boxWhole(txtPODocNo), boxWhole(txtLocID)); },
             "Purhcase order not found or Purchase Order Completed.", [this](const DocumentTake&) { freight_ = Decimal(); });
}

void ReceiptScreen::takeReceipt()
{
    showTake([this] { return inventory::receipts::takeReceipt(*connection(), boxWhole(txtRecDocNo), boxWhole(txtLocID)); },
             "Receipt number not found.", [this](const DocumentTake& take) {
                 // An order number of 0 means the receipt had none, so the box is emptied.
                 txtPODocNo->setText(take.poDocNo ? QString::number(take.poDocNo) : QString());
             });
}

// The common path for taking over an order or a receipt: `read` fetches it, `notFound` is told
// when there is none, and `ownStep` does what differs between the two. The form stays as it was
// until something has been read.
void ReceiptScreen::showTake(const std::function<std::optional<DocumentTake>()>& read, const QString& notFound,
                             const std::function<void(const DocumentTake&)>& ownStep)
{
    std::optional<DocumentTake> take;
    if (!widgets::guarded(this, [&] { take = read(); }))
        return;
    if (!take) {
        platform::Prompts::message(notFound, "PO", platform::MessageIcon::Exclamation);
        return;
    }
    formReady_ = false;
    // A locked date box means that setUp found the option for the current date alone, so the
    // source's date must not replace it. A source without a valid date gives today.
    if (dtpDocDate->isEnabled())
        dtpDocDate->setDate(take->docDate.isValid() ? take->docDate : QDate::currentDate());
    txtAccountID->setText(take->accountId);
    txtSubAccID->setText(QString::number(take->subAccId));
    txtNarration->setText(take->narration);
    // Runs before setLines, so that a freight changed in this step is already in the totals.
    ownStep(*take);
    chkInclTax->setChecked(take->calcTax);
    if (!take->lines.empty())
        setLines(take->lines);
    // The take carries the ids of the vendor, so the entry's name and registration are read here,
    // as in loadDocument.
    if (auto vendor = store().vendorEntry(take->accountId, take->subAccId)) {
        txtSubAccName->setText(vendor->name);
        chkReg->setChecked(vendor->registered);
    }
    formReady_ = true;
}

void ReceiptScreen::save()
{
    // documentShown reads the written lines, so a row still in edit would be missing from the
    // save. If the row is refused, the save stops here.
    if (grdDetail->isRowDirty() && !grdDetail->commitRow())
        return;
    // Save can be reached by its shortcut key while the freight box still has the focus, before
    // editingFinished has come.
    takeTypedFreight();
    ReceiptSave result;
    if (!widgets::guarded(this, [&] { result = store().save(documentShown(), auditUser()); }))
        return;
    if (result.refusal) {
        showRefusal(*result.refusal);
        return;
    }
    // With neither a refusal nor a number the form is left as it is, so the entry is not lost.
    if (!result.number)
        return;
    // The form is made ready for the next document, and the focus goes to the first box the user
    // can fill in: number, date or account.
    clearForm();
    if (allowEdit_)
        txtDocNo->setFocus();
    else if (dtpDocDate->isEnabled())
        dtpDocDate->setFocus();
    else
        txtAccountID->setFocus();
}

void ReceiptScreen::showRefusal(const ReceiptRefusal& refusal)
{
    // The message comes before the focus moves, so that the box or line at fault has the focus
    // once it is closed.
    platform::Prompts::message(refusal.message, refusal.title.isEmpty() ? caption() : refusal.title,
                               iconOf(refusal.icon));
    if (refusal.focusVendor)
        txtAccountID->setFocus();
    if (refusal.line) {
        grdDetail->setFocus();
        // The refused line's place is also its grid row; both count from 0.
        grdDetail->setCurrentCell(qint32(*refusal.line), ItemCode);
    }
}

// Makes a new store for a call or a few, on the screen's connection, inventory and costing. The
// connection is dereferenced here, so code that may run without one tests connection() first.
ReceiptStore ReceiptScreen::store()
{
    return ReceiptStore(*connection(), *inventory_, *costing_);
}

void ReceiptScreen::remove()
{
    // Only the document the load showed, by the key it kept.
    if (!allowEdit_ || loadedDocNo_ == 0)
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    // After a failed deletion the document stays on show with its key, so the user can try again.
    if (!widgets::guarded(this, [&] {
            store().remove(type_, loadedDocNo_, loadedLocId_);
        }, "Delete Error"))
        return;
    clearForm();
    txtDocNo->setFocus();
}

}  // namespace inventory::receipts
