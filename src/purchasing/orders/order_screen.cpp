/*
 * Shows a purchase order for editing: the boxes hold the header, lines_ holds the rows, and store_
 * does the reading and writing. An edit to a row goes through changeLine, which recomputes amount,
 * rate or taxes on the line in edit. Loading an order, copying a template and pulling a
 * requisition replace the lines as a whole. linesReady_ holds back the recomputing of all taxes
 * while a load is filling the form. Saving commits the row in edit first, then gathers everything
 * with document() and passes it to the store, whose refusal is shown to the user.
 */
#include "purchasing/orders/order_screen.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "purchasing/orders/order_columns.h"
#include "purchasing/orders/order_print.h"
#include "purchasing/orders/order_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "docscreen/frame_lookups.h"
#include "widgets/grid_layout_store.h"
#include "widgets/optional_date_picker.h"
#include "widgets/screen_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvPO.ctlPO", purchasing::orders::OrderScreen);

namespace purchasing::orders {

namespace {

using platform::MessageIcon;

// The cells of the line's tax amounts: the total and the five.
std::vector<int> withTaxAmounts(std::vector<int> cols)
{
    // The five amounts stand eight columns past the total: with TaxAmount at 8, k = 0 gives 16 and
    // k = 4 gives 20. A change to the column layout has to keep that distance.
    cols.push_back(TaxAmount);
    for (int k = 0; k < kTaxes; ++k)
        cols.push_back(TaxAmount + 8 + k);
    return cols;
}

// The item's rates and accounts: the total and the five of each.
std::vector<int> itemTaxCells()
{
    // The result is 7 followed by 11 to 25, so it also takes in 16 to 20, the cells where
    // withTaxAmounts puts the five tax amounts. A column added at the end of the enum would be
    // swept in too.
    std::vector<int> cols{TaxPer};
    for (int col = TaxPer + 4; col < OrderColumns; ++col)
        cols.push_back(col);
    return cols;
}

docscreen::FrameValues orderValues()
{
    return {"Purchase Orders", QSize(10890, 6915), widgets::GridLayoutStore::kestrixKey("ICRECCols"), "POH",
            "Receipts", {docscreen::DocumentScreen::Quantity, Rate, Amount}, true, true, true, false};
}

}  // namespace

// The base is constructed before lines_, so during its constructor the reference it gets may be
// kept but not used. The body then creates the boxes, lays them out in rows and connects the
// signals, in that order, since each step needs the widgets of the one before.
OrderScreen::OrderScreen(QWidget* parent) : DocumentScreen(orderValues(), lines_, parent), lines_(orderColumns())
{
    widgets::FormBuilder& builder = form();
    txtTempDocNo = builder.box("txtTempDocNo");
    cmdTemp = builder.button("cmdTemp", "...");
    txtAccountID = widgets::named(widgets::CodeEdit::accountCode(this), "txtAccountID");
    const widgets::LookupBox account = builder.lookupBox(txtAccountID, "cmdFind");
    cmdFind = account.button;
    txtAccName = builder.lockedBox("txtAccName");
    QWidget* subLedger = builder.lookupBox(txtSubAccID, cmdSLFind, "txtSubAccID", "cmdSLFind");
    txtSubAccName = builder.lockedBox("txtSubAccName");
    dtpArrivalDate = widgets::named(new widgets::OptionalDatePicker(this), "dtpArrivalDate");
    txtNarration = builder.box("txtNarration", 100);
    txtReqNo = builder.box("txtReqNo");
    cmdRqnF = builder.button("cmdRqnF", "...");
    cmdPORef = builder.button("cmdPORef", ">>");
    txtOrdNo = builder.box("txtOrdNo");
    chkReg = builder.check("chkReg", "Tax Registered");
    // The user can't tick this box: it follows the supplier's registration, set by checkSubLedger
    // and showSupplier, and taxed() reads it.
    chkReg->setEnabled(false);
    chkInclTax = builder.check("chkInclTax", "Calculate Tax");
    txtInclTax = builder.amountBox("txtInclTax");
    txtTotalQty = builder.amountBox("txtTotalQty");
    txtTotalAmt = builder.amountBox("txtTotalAmt");
    cmdCmpReq = builder.button("cmdCmpReq", "Complete Requisition");
    // It stays hidden until pullRequisition has brought in a requisition; resetHeader hides it
    // again.
    cmdCmpReq->hide();
    txtBillAmt = builder.amountBox("txtBillAmt");
    cmdPrint = builder.button("cmdPrint", "&Print");
    builder.row({{"Location ID:", locationPlace()}, {{}, txtLocName}, {{}, builder.together({txtTempDocNo, cmdTemp})},
                 {"Document No.:", docNoPlace()}})
        .row({{"Account Code:", account.place}, {{}, txtAccName}, {"Documnt Date:", dtpDocDate}})
        .row({{"Sub Ledger ID:", subLedger}, {{}, txtSubAccName}, {"Exp. Arrival Date:", dtpArrivalDate}})
        .row({{"Narration:", txtNarration}, {"Req. #", builder.together({txtReqNo, cmdRqnF, cmdPORef})},
              {"Sales Order No.:", txtOrdNo}})
        .wide(grdDetail)
        // The two check boxes share a place, so that every total stands under
        // a column of the fields above and is as wide as they are.
        .row({{{}, builder.together({chkReg, chkInclTax})}, {"Tax:", txtInclTax}, {"Total Qty.:", txtTotalQty},
              {"Total Amount:", txtTotalAmt}})
        .row({{{}, cmdCmpReq}, {"Bill Amount (Including Tax):", txtBillAmt}})
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdPrint}, {{}, cmdClose}});

    validator().validateOnLeave(txtAccountID, [this] { return checkAccount(); });
    validator().validateOnLeave(txtSubAccID, [this] { return checkSubLedger(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtAccountID, lookupFinder(), connection(),
                           {"Chart of Account", "GLAMF", "SLType IN (1,3)", {}, 0, txtAccountID->text(), 0, window()});
    });
    // The list is narrowed to the account typed at the moment of the click, because a sub ledger
    // number means something only under its account.
    connect(cmdSLFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtSubAccID, lookupFinder(), connection(),
                           {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1,
                            txtSubAccID->text(), 1, window()});
    });
    connect(cmdRqnF, &QPushButton::clicked, this, [this] {
        // With allowLocId() at 0 the list holds just the current location's requisitions.
        // Otherwise the condition and its parameter list are both left empty; the two must change
        // together, or the placeholder and its value no longer match.
        const bool bound = inventory().allowLocId() == 0;
        finder::lookUpInto(txtReqNo, lookupFinder(), connection(),
                           {"Requisition Slips", "REQH", bound ? "LocID = ?" : QString(),
                            bound ? std::vector<db::Value>{inventory().currentLocId()} : std::vector<db::Value>{}, 1,
                            txtReqNo->text(), 1, window()});
    });
    // Lines come from a requisition only into an order without a quantity yet.
    connect(txtTotalQty, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdPORef->setEnabled(core::Decimal::fromText(text).isZero()); });
    connect(chkInclTax, &QCheckBox::toggled, this, &OrderScreen::recomputeAllTaxes);
    connect(cmdTemp, &QPushButton::clicked, this, &OrderScreen::useTemplate);
    connect(cmdPORef, &QPushButton::clicked, this, &OrderScreen::pullRequisition);
    connect(cmdCmpReq, &QPushButton::clicked, this, &OrderScreen::completeRequisition);
    connect(cmdPrint, &QPushButton::clicked, this, &OrderScreen::print);
    connect(cmdSave, &QPushButton::clicked, this, &OrderScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &OrderScreen::remove);
}

OrderScreen::~OrderScreen() = default;

// The store is created before the frame's own setUp runs, so hooks called from there already find
// it. Without a connection store_ stays null, and the steps that need it test for that first.
void OrderScreen::setUp()
{
    if (connection())
        store_ = std::make_unique<OrderStore>(*connection());
    DocumentScreen::setUp();
    // Ticking the box fires recomputeAllTaxes, which returns at once as long as no lines have been
    // loaded.
    chkInclTax->setChecked(true);
}

void OrderScreen::resetHeader()
{
    dtpArrivalDate->setValue(std::nullopt);
    txtAccountID->clear();
    txtSubAccID->clear();
    txtNarration->clear();
    txtReqNo->clear();
    cmdCmpReq->hide();
    // A template can be chosen only where allowEdit() is false; the box and its button appear and
    // vanish together.
    txtTempDocNo->setVisible(!allowEdit());
    cmdTemp->setVisible(!allowEdit());
}

// Amounts exclude tax, and the bill adds it: lines of 1000.00 with 170.00 tax give a bill of
// 1170.00. The sum is taken from the unrounded decimals, not from the texts shown. Writing
// txtTotalQty also switches cmdPORef on or off through its textChanged signal.
void OrderScreen::computeTotals()
{
    const core::Decimal amount = columnTotal(Amount);
    const core::Decimal tax = columnTotal(TaxAmount);
    txtTotalQty->setText(columnTotal(Quantity).format(2));
    txtTotalAmt->setText(amount.format(2));
    txtInclTax->setText(tax.format(2));
    txtBillAmt->setText((amount + tax).format(2));
}

database::NumberScope OrderScreen::numberScope() const
{
    return OrderStore::numberScope(boxNumber(txtLocID));
}

finder::Lookup OrderScreen::documentFinderLookup()
{
    // The load reads the number at the location typed: only its orders are listed.
    return docscreen::documentLookup("Receipts", "POH", boxNumber(txtLocID), txtDocNo->text(), window());
}

// Fills the form from the stored order at the location typed and returns false if there is none.
// It doesn't write txtDocNo, which is what lets useTemplate borrow it for a copy.
bool OrderScreen::loadDocument(std::int32_t docNo)
{
    if (!store_)
        return false;
    // This has to come before the boxes are filled: setting chkInclTax below may fire
    // recomputeAllTaxes, which would otherwise work on the previous lines and put them back.
    linesReady_ = false;
    std::optional<OrderDocument> loaded = store_->load(docNo, boxNumber(txtLocID));
    if (!loaded)
        return false;
    const OrderHeader& h = loaded->header;
    dtpDocDate->setDate(h.docDate);
    dtpArrivalDate->setValue(h.arrivalDate);
    txtAccountID->setText(h.accountId);
    txtSubAccID->setText(h.subAccId);
    txtNarration->setText(h.narration);
    // Zero stands for no number and is shown as an empty box; document() turns the empty box back
    // into a number when saving.
    txtOrdNo->setText(h.ordNo == 0 ? QString() : QString::number(h.ordNo));
    txtReqNo->setText(h.reqNo == 0 ? QString() : QString::number(h.reqNo));
    chkInclTax->setChecked(loaded->taxCalculated());
    // The lines are moved out, so loaded->lines must not be read after this; h stays valid because
    // the header is untouched.
    lines_.setLines(std::move(loaded->lines));
    computeTotals();
    showSupplier(h.accountId, core::leadingNumber(h.subAccId));
    linesReady_ = true;
    return true;
}

void OrderScreen::documentLoaded()
{
    // Pending is asked afresh from the store with the number and location in the boxes; without a
    // store the answer is false.
    followPending([this] { return store_ && store_->isPending(boxNumber(txtDocNo), boxNumber(txtLocID)); }, "ctlPO");
}

bool OrderScreen::taxed() const
{
    // Tax is charged only if the user wants it calculated and the supplier is registered. With
    // chkInclTax ticked and chkReg clear, computeTax gets false.
    return chkInclTax->isChecked() && chkReg->isChecked();
}

void OrderScreen::computeLineTax(OrderLine& line) const
{
    line.computeTax(taxed());
}

// The change works on a copy of the line, and showInEdit then gets that copy with the list of
// computed columns, so the caller names the cells to refresh.
void OrderScreen::changeLine(const std::function<void(OrderLine&)>& change, std::vector<int> computed)
{
    OrderLine line = lines_.lineInEdit(*grdDetail);
    change(line);
    lines_.showInEdit(*grdDetail, line, computed);
}

void OrderScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    // The rates change with the item, and the taxes with them.
    changeLine(
        [&](OrderLine& line) {
            // Without an item the line gets a null pointer here rather than keeping the call out,
            // so the tax step runs for a failed lookup as well.
            line.takeTaxesOf(item ? &*item : nullptr);
            computeLineTax(line);
        },
        itemTaxCells());
    // Inside a commit the commit's own check follows at once: it tells an
    // incomplete line once, not twice.
    if (!item || committingLookup_)
        return;
    const bool complete = validateLine();
    // A line above the last is written at once.
    if (complete && grdDetail->currentRow() < lines_.rowCount() - 1) {
        // The flag keeps the commit from starting itself again: an item lookup raised while it is
        // set updates the taxes and returns before validating. With five rows, rows 0 to 3 are
        // committed here, while row 4, the last, is left in edit.
        committingLookup_ = true;
        grdDetail->commitRow();
        committingLookup_ = false;
    }
}

void OrderScreen::unitLookedUp()
{
    changeLine(
        [&](OrderLine& line) {
            // The amount must come first, because the taxes are worked out from it.
            line.computeAmount();
            computeLineTax(line);
        },
        withTaxAmounts({Amount}));
}

void OrderScreen::cellChanged(int col)
{
    // The cell changed shows its number ("12abc" 12, empty 0).
    if (col == Quantity || col == Rate) {
        // Quantity and rate determine the amount, whereas a typed amount determines the rate. Both
        // branches end with the taxes, once the amount is settled. Other columns change nothing
        // here.
        changeLine(
            [&](OrderLine& line) {
                line.computeAmount();
                computeLineTax(line);
            },
            withTaxAmounts({col, Amount}));
    } else if (col == Amount) {
        changeLine(
            [&](OrderLine& line) {
                line.computeRate();
                computeLineTax(line);
            },
            withTaxAmounts({Amount, Rate}));
    }
}

bool OrderScreen::lineMayBeCommitted()
{
    // The calculator writes its result without a change step: it is run here.
    committingLookup_ = true;
    // Column 0 is the item and needs the lookup; any other column goes to cellChanged, which
    // ignores those without a computation. Validation comes last so that it judges the recomputed
    // line.
    if (calculatorColumn() == 0)
        lookupItem();
    else
        cellChanged(calculatorColumn());
    committingLookup_ = false;
    return validateLine();
}

void OrderScreen::recomputeAllTaxes()
{
    if (!linesReady_)
        return;
    // The taxes are recomputed on a copy of the lines, which then replaces the whole set, and the
    // totals follow from the new lines.
    std::vector<OrderLine> all = lines_.lines();
    for (OrderLine& line : all)
        computeLineTax(line);
    lines_.setLines(std::move(all));
    computeTotals();
}

// An empty account passes, so the user can leave the box; the store refuses it when saving. A
// database error is treated like an unknown account and gives the same message.
bool OrderScreen::checkAccount()
{
    const QString account = typedAccount(txtAccountID->text());
    if (account.isEmpty() || !store_)
        return true;
    std::optional<OrderStore::VendorAccount> vendor;
    try {
        vendor = store_->vendorAccount(account);
    } catch (const core::Error&) {
    }
    if (!vendor) {
        platform::Prompts::message(
            "Account Code not found in chart of account or Account code has not set to Vendor account.", caption(),
            MessageIcon::Exclamation);
        return false;
    }
    txtAccName->setText(vendor->name);
    if (!vendor->hasSubLedgers) {
        // Under an account without sub ledgers the number becomes 0, which checkSubLedger lets
        // through and the store accepts for such an account. An empty text would be refused on
        // saving.
        txtSubAccID->setText("0");
        txtSubAccName->clear();
    }
    txtSubAccID->setEnabled(vendor->hasSubLedgers);
    cmdSLFind->setEnabled(vendor->hasSubLedgers);
    return true;
}

bool OrderScreen::checkSubLedger()
{
    const std::int64_t subAccId = core::leadingNumber(txtSubAccID->text());
    if (subAccId == 0 || !store_)
        return true;
    std::optional<Supplier> found;
    try {
        found = store_->supplier(txtAccountID->text(), subAccId);
    } catch (const core::Error&) {
    }
    if (!found) {
        platform::Prompts::message("Sub Ledger Code Code not found.", caption(), MessageIcon::Exclamation);
        // An unknown supplier counts as unregistered, so taxed() turns false for lines computed
        // from then on.
        chkReg->setChecked(false);
        return false;
    }
    txtSubAccName->setText(found->name);
    chkReg->setChecked(found->registered);
    return true;
}

// Used by loadDocument, which has already made sure that store_ exists. Unlike checkSubLedger it
// doesn't stop anything: a failure is reported and the load goes on, and a supplier not found
// leaves both controls as they were.
void OrderScreen::showSupplier(const QString& accountId, std::int64_t subAccId)
{
    std::optional<Supplier> found;
    try {
        found = store_->supplier(accountId, subAccId);
    } catch (const core::Error& error) {
        widgets::reportFailure(this, error.description());
    }
    if (!found)
        return;
    txtSubAccName->setText(found->name);
    chkReg->setChecked(found->registered);
}

void OrderScreen::useTemplate()
{
    if (txtTempDocNo->text().isEmpty())
        return;
    // The date is kept before the load because loadDocument overwrites it with the template's. It
    // is the date in the picker, which need not be the system date.
    const QDate today = dtpDocDate->date();
    try {
        loadDocument(std::int32_t(core::leadingNumber(txtTempDocNo->text())));
    } catch (const core::Error&) {
        return;
    }
    // Where documents carry the current date, a copy does too.
    if (inventory().currentDateOnly() != 0)
        dtpDocDate->setDate(today);
}

void OrderScreen::pullRequisition()
{
    const std::int32_t reqNo = boxNumber(txtReqNo);
    const std::int32_t locId = boxNumber(txtLocID);
    if (reqNo == 0 || locId == 0 || !store_)
        return;
    grdDetail->setFocus();
    // Override cursors are stacked, so each way out of the query, including the failure, has to
    // restore this one exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<PulledRequisition> pulled;
    try {
        pulled = store_->pullRequisition(reqNo, locId);
    } catch (const core::Error& error) {
        QApplication::restoreOverrideCursor();
        widgets::reportFailure(this, error.description());
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!pulled) {
        platform::Prompts::message("Requisition not found or Requisition Completed.", "PO", MessageIcon::Exclamation);
        return;
    }
    // The requisition's date is taken over only where documents need not carry the current date.
    if (inventory().currentDateOnly() == 0)
        dtpDocDate->setDate(pulled->docDate);
    txtNarration->setText(pulled->narration);
    // A requisition without open lines leaves the grid as it is. Otherwise computeTotals shows the
    // new quantity, and a total other than zero disables cmdPORef against a second pull.
    if (!pulled->lines.empty()) {
        lines_.setLines(std::move(pulled->lines));
        computeTotals();
    }
    linesReady_ = true;
    cmdCmpReq->show();
}

void OrderScreen::completeRequisition()
{
    try {
        // Marks the requisition whose number and location stand in the boxes at the click. This is
        // independent of saving the order.
        if (store_)
            store_->completeRequisition(boxNumber(txtReqNo), boxNumber(txtLocID));
    } catch (const core::Error& error) {
        widgets::errorBox(error, "cmdCmpReq_Click", "ctlPO");
    }
}

// With the number box enabled its number is printed directly. Otherwise the user is asked, and a
// dismissed prompt or an answer without a number counts as 0 and prints nothing.
void OrderScreen::print()
{
    std::int32_t docNo = boxNumber(txtDocNo);
    if (!txtDocNo->isEnabled()) {
        const std::optional<QString> answer =
            platform::Prompts::inputBox("Purchase Order Number", "PO", txtDocNo->text());
        docNo = answer ? std::int32_t(core::leadingNumber(*answer)) : 0;
        if (docNo == 0)
            return;
    }
    previewReport(orderPrint(boxNumber(txtLocID), docNo));
}

OrderDocument OrderScreen::document() const
{
    OrderDocument d;
    OrderHeader& h = d.header;
    // A disabled number box means a new order, and 0 tells the store to assign the number.
    // Whatever the box shows then is ignored.
    h.docNo = txtDocNo->isEnabled() ? boxNumber(txtDocNo) : 0;
    h.locId = boxNumber(txtLocID);
    h.docDate = dtpDocDate->date();
    h.arrivalDate = dtpArrivalDate->value();
    h.accountId = txtAccountID->text();
    // Kept as text because the store treats a blank sub ledger differently from "0".
    h.subAccId = txtSubAccID->text();
    h.narration = txtNarration->text();
    h.ordNo = core::leadingNumber(txtOrdNo->text());
    h.reqNo = core::leadingNumber(txtReqNo->text());
    d.lines = lines_.lines();
    return d;
}

void OrderScreen::save()
{
    OrderSave saved;
    // The order of the conditions matters: commitRow brings the row in edit into lines_ before
    // document() copies them, and a row that can't be committed stops the save.
    if (!store_ || !grdDetail->commitRow() ||
        !widgets::guarded(this, [&] { saved = store_->save(document(), auditUser()); }))
        return;
    // A supplier refusal also passes txtAccountID as the control concerned; other refusals pass
    // none.
    if (saved.refusal)
        refuse(saved.refusal->message, saved.refusal->icon, {},
               saved.refusal->field == OrderField::Supplier ? static_cast<QWidget*>(txtAccountID) : nullptr);
    else if (saved.number)
        documentSaved(txtAccountID);
}

void OrderScreen::remove()
{
    // The lambda returns the store's refusal, if there is one, for the frame to show.
    if (store_)
        deleteAfterAsking<Refusal>([this] { return store_->remove(boxNumber(txtDocNo), boxNumber(txtLocID)); });
}

}  // namespace purchasing::orders
