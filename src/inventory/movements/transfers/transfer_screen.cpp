/*
 * Runs the transfer entry screen on top of the shared document screen, which calls back into it
 * for defaults, totals, loading and line checks. Boxes and grid lines are gathered into one
 * document for saving and for the stock check, and a loaded transfer is spread over them again.
 * The store and its cost engine are built together at first use, so a connection must be set by
 * then. Refusals come back as values and are shown with their own title and icon, while database
 * errors arrive as exceptions and are caught in the button handlers.
 */
#include "inventory/movements/transfers/transfer_screen.h"

#include "common/company.h"
#include "common/zero_date.h"
#include "core/error.h"
#include "costing/document_costing.h"
#include "docscreen/frame_lookups.h"
#include "finder/lookup.h"
#include "inventory/movements/transfers/requisition_pull.h"
#include "inventory/movements/transfers/transfer_checks.h"
#include "inventory/movements/transfers/transfer_line_check.h"
#include "inventory/movements/transfers/transfer_prices.h"
#include "inventory/movements/transfers/transfer_store.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvTRNSFR.ctlTransfer", inventory::transfers::TransferScreen);

namespace inventory::transfers {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

// Shared by the column definition and the scan mode switch, so that leaving scan mode brings back
// the mask the grid started with.
const QString kCodeMask = QStringLiteral("99-99-99-9999");

// The order is part of the contract: code elsewhere addresses cells by column constants such as
// Quantity and SalePrice, so a column moved here must move there too. Locked, shaded columns are
// filled by the program and skipped by the focus. The price starts hidden.
QList<widgets::LineColumn<TransferLine>> transferColumns()
{
    const QColor info = QPalette().color(QPalette::ToolTipBase);
    return {
        lineColumn<TransferLine>(GridColumn::text("Item Code", 1289).withButton().mask(kCodeMask), &TransferLine::itemId),
        lineColumn<TransferLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(info),
                                 &TransferLine::description),
        lineColumn<TransferLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &TransferLine::unit),
        lineColumn<TransferLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(info),
                                 &TransferLine::conversion),
        lineColumn<TransferLine>(GridColumn::numeric("Qty.", 900), &TransferLine::qty),
        lineColumn<TransferLine>(GridColumn::text("Serial No.", 1470), &TransferLine::serialNo),
        lineColumn<TransferLine>(GridColumn::text("Engine No.", 1470), &TransferLine::engineNo),
        lineColumn<TransferLine>(GridColumn::numeric("Sale Price", 1000).lock().skipFocus().shade(info).hide(),
                                 &TransferLine::price),
    };
}

docscreen::FrameValues transferValues()
{
    docscreen::FrameValues values{"Transfers", QSize(11715, 7200), widgets::GridLayoutStore::kestrixKey("ICTRNCols"),
                                  "ICTRANH", "Transfers", {4}, true, false, false, false};
    // Ties a document to its from-location, the same column that scopes the numbers and the
    // document finder.
    values.locationColumn = QStringLiteral("FromLocID");
    values.itemsInStock = true;
    // Another item takes its own stock unit: the old item's unit and
    // conversion would move its quantity times that conversion.
    values.itemSetsUnit = true;
    return values;
}

// The parent must already have a layout, because the button is added to it at once.
QPushButton* pictureButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    parent->layout()->addWidget(button);
    return button;
}

}  // namespace

// The base class is built before the members, so at that moment it receives a reference to lines
// that do not exist yet. Its constructor may keep the reference but must not read through it.
TransferScreen::TransferScreen(QWidget* parent)
    : DocumentScreen(transferValues(), lines_, parent), lines_(transferColumns())
{
    // The base class's location controls serve as the from-location here and take names that set
    // them apart from the to-location's.
    txtLocID->setObjectName("txtFromLocID");
    txtLocID->setMaxLength(10);
    cmdFindLoc->setObjectName("cmdFindCC");
    txtLocName->setObjectName("txtFromLocName");
    widgets::FormBuilder& builder = form();
    auto* requisitionPlace = new QWidget(this);
    requisitionPlace->setLayout(new QHBoxLayout);
    requisitionPlace->layout()->setContentsMargins(0, 0, 0, 0);
    txtReqNo = builder.box("txtReqNo");
    requisitionPlace->layout()->addWidget(txtReqNo);
    cmdRef = pictureButton(requisitionPlace, "cmdRef", "Pull");
    cmdFindPo = pictureButton(requisitionPlace, "cmdFindPo", "...");
    const widgets::LookupBox to = builder.lookupBox("txtToLocID", "cmdFindLoc", 10);
    txtToLocID = to.box;
    cmdFindToLoc = to.button;
    txtToLocName = builder.lockedBox("txtToLocName");
    txtNarration = builder.box("txtNarration", 100);
    txtOrdNo = builder.box("txtOrdNo");
    chkScanMode = new QCheckBox("Enable Scanning Mode", this);
    chkScanMode->setObjectName("chkScanMode");
    txtTotalQty = builder.amountBox("txtTotalQty");
    chkPrice = new QCheckBox("Show item pricing using price list", this);
    chkPrice->setObjectName("chkPrice");
    cboPriceList = new QComboBox(this);
    cboPriceList->setObjectName("cboPriceList");
    cmdPrintGLVoucher = builder.button("cmdPrintGLVoucher", "Print Voucher");
    cmdPrintGLVoucher->setEnabled(false);
    builder.row({{"From Location:", locationPlace()}, {{}, txtLocName, 2}})
        .row({{"Document No.:", docNoPlace()}, {"From Req. No.:", requisitionPlace}})
        .row({{"To Location:", to.place}, {{}, txtToLocName, 2}})
        .row({{"Documnt Date:", dtpDocDate}})
        .row({{"Narration:", txtNarration, 2}, {"Sales Order No.:", txtOrdNo}})
        .wide(grdDetail)
        .row({{{}, chkScanMode}, {"Total Qty.:", txtTotalQty}})
        .row({{{}, chkPrice}, {{}, cboPriceList}})
        .row({{{}, cmdPrintGLVoucher}, {{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});

    validator().validateOnLeave(txtToLocID, [this] { return checkToLocation(); });
    connect(cmdFindToLoc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtToLocID, lookupFinder(), connection(),
                           {"Locations", "ICLOC", {}, {}, 0, txtToLocID->text(), 0, window()});
    });
    // Offers the requisitions of the to-location only, so that box has to be filled first; the
    // pull looks the number up under the same location.
    connect(cmdFindPo, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtReqNo, lookupFinder(), connection(),
                           {"Requisition Slips", "REQSTAT", "LocID = ?", {boxNumber(txtToLocID)}, 1,
                            txtReqNo->text(), 1, window()});
    });
    connect(cmdRef, &QPushButton::clicked, this, &TransferScreen::pullRequisition);
    // Pulling replaces the grid's lines, so both buttons work only while the total is zero.
    // Thousands commas are removed before the text is read: "1,250.00" counts as 1250 and disables
    // them.
    connect(txtTotalQty, &QLineEdit::textChanged, this, [this] {
        const bool empty = core::Decimal::leading(txtTotalQty->text().remove(u',')).isZero();
        cmdRef->setEnabled(empty);
        cmdFindPo->setEnabled(empty);
    });
    connect(cmdSave, &QPushButton::clicked, this, &TransferScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &TransferScreen::remove);
    connect(cmdPrintGLVoucher, &QPushButton::clicked, this, [this] {
        common::Company company;
        company.setConnection(connection());
        company.storeOptions();
        company.printerVoucher(linkDetId_, caption());
    });
    connect(chkPrice, &QCheckBox::toggled, this, &TransferScreen::showPrices);
    connect(chkScanMode, &QCheckBox::toggled, this, &TransferScreen::setScanMode);
    // The check box starts unchecked and signals changes only, so the hidden state has to be set
    // once by hand.
    showPrices(false);
}

TransferScreen::~TransferScreen() = default;

// Without a connection the price lists stay as they are. A failed read is reported and the screen
// goes on with whatever lists the box then holds.
void TransferScreen::screenDefaults()
{
    if (!connection())
        return;
    try {
        cboPriceList->clear();
        cboPriceList->addItems(priceLists(*connection()));
    } catch (const core::Error& error) {
        platform::Prompts::message(QString("Error %1 (%2) in procedure FillPriceList of User Control ctlTransfer")
                                       .arg(error.number())
                                       .arg(error.description()),
                                   "Error", platform::MessageIcon::Critical);
    }
    // With no price list to choose from, pricing cannot be switched on.
    chkPrice->setVisible(cboPriceList->count() > 0);
    // Selects the last code in ascending order; an empty box gives index -1, which means no
    // selection.
    cboPriceList->setCurrentIndex(cboPriceList->count() - 1);
}

// Built on demand, because connection and options are not there yet when the constructor runs. The
// engine gets its connection and costing method before the store is handed a reference to it, and
// it must live as long as the store does.
TransferStore& TransferScreen::store()
{
    if (!store_) {
        if (!connection())
            throw core::Error("The transfer screen has no connection.");
        costing_ = std::make_unique<costing::EngineCosting>(kTransferOut);
        costing_->engine().setConnection(*connection());
        costing_->engine().setCostingMethod(inventory().costingMethod());
        store_ = std::make_unique<TransferStore>(*connection(), inventory(), *costing_);
    }
    return *store_;
}

// Falls back to the clock when the server's date is invalid or is the zero date that stands for
// none.
QDate TransferScreen::today()
{
    // The server's date once the options are read; the clock's before.
    const QDate server = inventory().connection() ? inventory().currentDate() : QDate();
    return server.isValid() && server != common::zeroDate() ? server : QDate::currentDate();
}

void TransferScreen::resetHeader()
{
    cmdPrintGLVoucher->setVisible(allowEdit());
    cmdPrintGLVoucher->setEnabled(false);
    linkDetId_ = 0;
    txtToLocID->clear();
    txtToLocName->clear();
    dtpDocDate->setDate(today());
    txtNarration->clear();
    // Unchecking also hides the price column and the list box, through the toggled signal.
    chkPrice->setChecked(false);
}

void TransferScreen::computeTotals()
{
    // Changing this text also switches the requisition buttons, so the total must be refreshed
    // whenever lines are set by code.
    txtTotalQty->setText(columnTotal(Quantity).format(2));
}

// Numbers are counted per from-location, so the same number can occur at two locations and
// identifies a transfer only together with its location.
database::NumberScope TransferScreen::numberScope() const
{
    return {"ICTRANH", "DocNo", {{"FromLocID", boxNumber(txtLocID)}}};
}

finder::Lookup TransferScreen::documentFinderLookup()
{
    // The transfers of every from-location, a bound user's too: only the
    // number is taken, and leaving the box loads it at the from-location
    // in its box, as the location rights allow.
    return docscreen::documentLookup("Transfers", "ICTRANH", std::nullopt, txtDocNo->text(), window(), "FromLocID");
}

void TransferScreen::show(const TransferRefusal& refusal) const
{
    platform::Prompts::message(refusal.message, refusal.title.isEmpty() ? caption() : refusal.title,
                               refusal.icon);
}

// The focus goes to the from-location only if its box is enabled. A refusal about the lines, or
// about no field, leaves it where it is.
void TransferScreen::tell(const TransferRefusal& refusal)
{
    show(refusal);
    if (refusal.field == TransferField::FromLocation && txtLocID->isEnabled())
        txtLocID->setFocus();
    else if (refusal.field == TransferField::ToLocation)
        txtToLocID->setFocus();
}

// An empty or zero box passes without a message, so the user can leave it; the check before saving
// catches a location still missing.
bool TransferScreen::checkLocation()
{
    const std::int32_t locId = boxNumber(txtLocID);
    if (locId == 0)
        return true;
    // The name is shown before the right is checked, so it appears for a refused location as well.
    txtLocName->setText(inventory().getLocName(locId));
    const std::optional<TransferRefusal> refusal = fromLocationRefusal(inventory(), auditUser(), locId);
    if (refusal)
        show(*refusal);
    // A new transfer is numbered for the location left; an opened one is
    // given up for another location's, so it is never saved over it.
    if (!allowEdit() || locId != documentLocation())
        clearForm();
    return !refusal;
}

// Unlike the from-location, a new to-location leaves the form alone: neither the document number
// nor the lines depend on it.
bool TransferScreen::checkToLocation()
{
    const std::int32_t locId = boxNumber(txtToLocID);
    if (locId == 0)
        return true;
    txtToLocName->setText(inventory().getLocName(locId));
    const std::optional<TransferRefusal> refusal = toLocationRefusal(inventory(), auditUser(), locId);
    if (refusal)
        show(*refusal);
    return !refusal;
}

// Fills the screen from the stored transfer, or returns false with the form untouched. The reason
// is kept aside for the message shown afterwards.
bool TransferScreen::loadDocument(std::int32_t docNo)
{
    // Cleared first, so that a number simply not found is not explained by the refusal of an
    // earlier load.
    loadRefusal_.reset();
    TransferLoad loaded = store().load(docNo, boxNumber(txtLocID), auditUser());
    if (loaded.refusal)
        loadRefusal_ = loaded.refusal;
    if (!loaded.transfer)
        return false;
    const TransferHeader& h = loaded.transfer->document.header;
    dtpDocDate->setDate(h.docDate);
    txtToLocID->setText(QString::number(h.toLocId));
    txtToLocName->setText(inventory().getLocName(std::int32_t(h.toLocId)));
    txtNarration->setText(h.narration);
    // 0 stands for no sales order and is shown as an empty box.
    txtOrdNo->setText(h.ordNo != 0 ? QString::number(h.ordNo) : QString());
    chkPrice->setChecked(h.showPrice);
    txtReqNo->setText(QString::number(h.reqNo));
    linkDetId_ = loaded.transfer->linkDetId;
    // Only a transfer with a linked voucher has something to print.
    cmdPrintGLVoucher->setEnabled(linkDetId_ > 0);
    // The lines are moved out of the loaded transfer, so it must not be read for them after this.
    lines_.setLines(std::move(loaded.transfer->document.lines));
    return true;
}

// A stored refusal takes precedence over the base class's own message.
void TransferScreen::documentNotLoaded()
{
    // The number box keeps the focus.
    if (loadRefusal_)
        show(*loadRefusal_);
    else
        DocumentScreen::documentNotLoaded();
}

// Collects what the boxes and the grid's lines hold now; a row still being edited is added by the
// line check itself.
TransferDocument TransferScreen::document() const
{
    TransferDocument document;
    TransferHeader& h = document.header;
    // A disabled number box means a new transfer, so its provisional number is dropped and 0 makes
    // the store assign one at the save.
    h.docNo = txtDocNo->isEnabled() ? boxNumber(txtDocNo) : 0;
    h.fromLocId = boxNumber(txtLocID);
    h.toLocId = boxNumber(txtToLocID);
    h.docDate = dtpDocDate->date();
    h.narration = txtNarration->text();
    h.ordNo = boxNumber(txtOrdNo);
    h.reqNo = boxNumber(txtReqNo);
    h.showPrice = chkPrice->isChecked();
    document.lines = lines_.lines();
    return document;
}

// Completes a row once its item is found. The price follows the list chosen at that moment, so
// rows filled earlier keep theirs. In scan mode a key press is queued instead of handled at once,
// so the row is committed after this call has returned; Qt takes ownership of the event.
void TransferScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    if (!item)
        return;
    if (chkPrice->isChecked())
        grdDetail->setValue(SalePrice, widgets::decimalCell(salePrice(*connection(), item->itemId,
                                                                      cboPriceList->currentText().trimmed())));
    if (!chkScanMode->isChecked())
        return;
    // A quantity already typed is kept; only an empty cell becomes 1.
    if (grdDetail->text(Quantity).isEmpty())
        grdDetail->setValue(Quantity, widgets::decimalCell(1));
    // As the user's Down: the row is written, checked, and the next one is ready.
    QCoreApplication::postEvent(grdDetail, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

// Guards the step from an edited row to a committed line: first the general line checks, then
// serial number and stock. Returning false keeps the line from being committed, after a message in
// the case of stock.
bool TransferScreen::lineMayBeCommitted()
{
    if (!validateLine())
        return false;
    // Called for its side effect: it creates the cost engine that the two functions below use.
    store();
    const TransferDocument written = document();
    const int current = grdDetail->currentRow();
    // A grid row beyond the stored lines is a new one and gets the index just past the last, which
    // the stock check takes as a line to append.
    const std::size_t row = current >= 0 && current < lines_.rowCount() ? std::size_t(current) : written.lines.size();
    const std::int64_t fromLocId = written.header.fromLocId;
    const QDate date = written.header.docDate;
    const std::int64_t docNo = boxNumber(txtDocNo);
    // Serial numbers are asked as of this transfer's own number, which leaves out its own issues
    // and later ones, so an opened transfer does not find its serial numbers already gone. Item
    // stock below is asked as of a number above every saved transfer.
    const StockOf serialStock = [&](const QString& code, bool) {
        return costing_->itemStock(code, fromLocId, date, docNo, true);
    };
    const StockOf itemStock = [&](const QString& code, bool) {
        return costing_->itemStock(code, fromLocId, date, kEveryTransferCounts, false);
    };
    // The edited row is passed separately, since the document still holds its last committed
    // values.
    const std::optional<QString> refused =
        lineStockRefusal(written, row, lines_.lineInEdit(*grdDetail),
                         {inventory().errorOnEmptySerial(), inventory().allowNegative()}, serialStock, itemStock);
    if (!refused)
        return true;
    platform::Prompts::message(*refused, caption(), platform::MessageIcon::Critical);
    return false;
}

// The button stays disabled during the save, so a second click cannot store the transfer twice.
// After a refusal or an error the form keeps its contents for correction.
void TransferScreen::save()
{
    cmdSave->setEnabled(false);
    try {
        const TransferSave result = store().save(document(), auditUser());
        if (result.refusal) {
            tell(*result.refusal);
        } else if (result.number) {
            platform::Prompts::message(QString("Document Number  %1  Is Saved Successfully ").arg(*result.number),
                                       "Save Document", platform::MessageIcon::Information);
            // Cleared before the focus is placed, because clearing may change whether the number
            // box is enabled; if it is not, entry starts at the to-location.
            clearForm();
            (txtDocNo->isEnabled() ? txtDocNo : txtToLocID)->setFocus();
        }
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), caption(), platform::MessageIcon::Critical);
    }
    cmdSave->setEnabled(true);
}

void TransferScreen::remove()
{
    const platform::MessageAnswer answer =
        platform::Prompts::message("Are you sure you want to delete?", "Delete Transfer",
                                   platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    // A disabled number box means the transfer was never saved, so there is nothing to delete and
    // the form is just cleared.
    if (answer == platform::MessageAnswer::Yes && txtDocNo->isEnabled()) {
        try {
            const TransferDelete result = store().remove(boxNumber(txtDocNo), boxNumber(txtLocID), auditUser());
            if (result.refusal) {
                tell(*result.refusal);
                // Returns before the form is cleared, so a transfer that could not be deleted
                // stays on the screen.
                return;
            }
        } catch (const core::Error& error) {
            platform::Prompts::message(error.description(), "Delete Error", platform::MessageIcon::Critical);
            return;
        }
    }
    clearForm();
    txtDocNo->setFocus();
    cmdDelete->setEnabled(false);
}

// Needs both numbers, because a requisition is looked up under the to-location. Date and narration
// replace what was entered; the boxes for number and location are left as they are.
void TransferScreen::pullRequisition()
{
    const std::int32_t reqNo = boxNumber(txtReqNo);
    const std::int32_t toLocId = boxNumber(txtToLocID);
    if (reqNo == 0 || toLocId == 0 || !connection())
        return;
    grdDetail->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Qualified in full, since the member function of the same name hides the free one.
        const std::optional<PulledRequisition> pulled = inventory::transfers::pullRequisition(*connection(), reqNo, toLocId);
        // Override cursors stack up, so the one set above is taken off again before a message can
        // appear.
        QApplication::restoreOverrideCursor();
        if (!pulled) {
            platform::Prompts::message("Requisition not found or Requisition Completed.", "PO",
                                       platform::MessageIcon::Exclamation);
            return;
        }
        // Where only the current date may be used, it stays.
        if (inventory().currentDateOnly() == 0)
            dtpDocDate->setDate(pulled->docDate);
        txtNarration->setText(pulled->narration);
        // A requisition without lines leaves the grid's own lines in place.
        if (!pulled->lines.empty()) {
            lines_.setLines(pulled->lines);
            // Lines set by code need their total worked out here; once it is no longer zero, the
            // text change disables the pull buttons.
            computeTotals();
        }
    } catch (const core::Error& error) {
        QApplication::restoreOverrideCursor();
        platform::Prompts::message(error.description(), caption(), platform::MessageIcon::Critical);
    }
}

// Affects only what is seen; prices already in the lines stay there and are saved with them or not
// as the store decides.
void TransferScreen::showPrices(bool shown)
{
    grdDetail->setColumnShown(SalePrice, shown);
    cboPriceList->setVisible(shown);
}

// Changes how item codes are entered from now on; codes already in the lines are not rewritten.
void TransferScreen::setScanMode(bool on)
{
    // Scanned codes come as they are; typed ones in the item code form.
    grdDetail->setColumnMask(ItemCode, on ? QString() : kCodeMask);
}

}  // namespace inventory::transfers
