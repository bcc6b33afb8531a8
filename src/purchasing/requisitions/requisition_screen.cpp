/*
 * Shows one requisition on the document frame and carries it between the widgets and the store. A
 * load fills the header boxes and hands the lines to the typed grid; an item lookup then fills the
 * stock cell, and a change of quantity recomputes the required one from it. A save gathers the
 * widgets into a document again and leaves the checks to the store. The store exists only after
 * setUp has run with a connection, so the actions that use it test for it first.
 */
#include "purchasing/requisitions/requisition_screen.h"

#include "core/code_mask.h"
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "purchasing/requisitions/requisition_print.h"
#include "purchasing/requisitions/requisition_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "docscreen/frame_lookups.h"
#include "widgets/grid_layout_store.h"
#include "widgets/optional_date_picker.h"
#include "widgets/screen_messages.h"

#include <QLineEdit>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvREQ.ctlREQ", purchasing::requisitions::RequisitionScreen);

namespace purchasing::requisitions {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

// The position in this list is the column index the handlers work with: remarks, stock in hand and
// required quantity must stay at 5, 6 and 7 to agree with RequisitionColumn. Qty Required is not
// locked, so the user can replace the computed figure.
QList<widgets::LineColumn<RequisitionLine>> requisitionColumns()
{
    const QColor shade = QColor(255, 255, 225);
    const QString itemMask = widgets::CodeEdit::inputMaskFor(core::itemCodeMask());
    return {
        lineColumn<RequisitionLine>(GridColumn::text("Item Code", 1600).mask(itemMask).withButton().limitTo(13),
                                    &RequisitionLine::itemId),
        lineColumn<RequisitionLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                                    &RequisitionLine::description),
        lineColumn<RequisitionLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &RequisitionLine::unit),
        lineColumn<RequisitionLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                                    &RequisitionLine::conversion),
        lineColumn<RequisitionLine>(GridColumn::numeric("Qty.", 900), &RequisitionLine::qty),
        lineColumn<RequisitionLine>(GridColumn::text("Remarks.", 1470), &RequisitionLine::remarks),
        lineColumn<RequisitionLine>(GridColumn::numeric("Qty In Hand", 900).lock().skipFocus(),
                                    &RequisitionLine::qtyInHand),
        lineColumn<RequisitionLine>(GridColumn::numeric("Qty Required", 900), &RequisitionLine::qtyRequired),
    };
}

docscreen::FrameValues requisitionValues()
{
    docscreen::FrameValues values{"Requisitions Slips", QSize(9840, 5970),
                                  widgets::GridLayoutStore::kestrixKey("ICRECCols"), "REQH", "Requisition Slips",
                                  {docscreen::DocumentScreen::Quantity}, false, false, false, false};
    values.itemCodeOnly = true;
    return values;
}

}  // namespace

// The base is initialised before the members, so it is handed lines_ before that member is
// constructed and must not use it until this constructor's body.
RequisitionScreen::RequisitionScreen(QWidget* parent)
    : DocumentScreen(requisitionValues(), lines_, parent), lines_(requisitionColumns())
{
    widgets::FormBuilder& builder = form();
    dtpArrivalDate = widgets::named(new widgets::OptionalDatePicker(this), "dtpArrivalDate");
    txtNarration = builder.box("txtNarration", 100);
    txtOrdNo = builder.box("txtOrdNo");
    txtOrdNo->hide();
    txtTotalQty = builder.amountBox("txtTotalQty");
    cmdPrint = builder.button("cmdPrint", "&Print");
    // A print needs a stored number, so the button waits for documentLoaded.
    cmdPrint->setEnabled(false);
    builder.row({{"Location ID:", locationPlace()}, {{}, txtLocName}, {"Document No.:", docNoPlace()}})
        .row({{"Narration:", txtNarration, 2}, {"Documnt Date:", dtpDocDate}})
        .row({{"Exp. Arrival Date:", dtpArrivalDate}})
        .wide(grdDetail)
        .row({{"Total Qty.:", txtTotalQty}})
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdPrint}, {{}, cmdClose}});
    connect(cmdPrint, &QPushButton::clicked, this, &RequisitionScreen::print);
    connect(cmdSave, &QPushButton::clicked, this, &RequisitionScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &RequisitionScreen::remove);
}

// Defined here because the header only declares RequisitionStore, and the unique_ptr needs the
// complete type to delete it.
RequisitionScreen::~RequisitionScreen() = default;

void RequisitionScreen::setUp()
{
    // Made ahead of the base's set-up, so that a load or lookup started from there already finds a
    // store.
    if (connection())
        store_ = std::make_unique<RequisitionStore>(*connection());
    DocumentScreen::setUp();
}

void RequisitionScreen::resetHeader()
{
    dtpArrivalDate->setValue(std::nullopt);
    txtNarration->clear();
}

void RequisitionScreen::computeTotals()
{
    // Adds up the required quantities, not those asked for, as the document's own total does: a
    // line that the stock covers adds 0.
    txtTotalQty->setText(columnTotal(QtyRequired).format(2));
}

database::NumberScope RequisitionScreen::numberScope() const
{
    return RequisitionStore::numberScope(boxNumber(txtLocID));
}

finder::Lookup RequisitionScreen::documentFinderLookup()
{
    // The load reads the number at the location typed: only its requisitions are listed.
    return docscreen::documentLookup("Requisition Slips", "REQH", boxNumber(txtLocID), txtDocNo->text(), window());
}

bool RequisitionScreen::loadDocument(std::int32_t docNo)
{
    if (!store_)
        return false;
    std::optional<RequisitionDocument> loaded = store_->load(docNo, boxNumber(txtLocID));
    if (!loaded)
        return false;
    const RequisitionHeader& h = loaded->header;
    dtpDocDate->setDate(h.docDate);
    dtpArrivalDate->setValue(h.arrivalDate);
    txtNarration->setText(h.narration);
    // Zero becomes an empty box; another number is written without decimals, and document() parses
    // it back from this text at the save.
    txtOrdNo->setText(h.salesOrderNo.isZero() ? QString() : h.salesOrderNo.toString(0));
    lines_.setLines(std::move(loaded->lines));
    return true;
}

void RequisitionScreen::documentLoaded()
{
    // The check goes in as a function that reads the boxes when it is called, so it asks about the
    // document then shown. Without a store it answers false.
    followPending([this] { return store_ && store_->isPending(boxNumber(txtDocNo), boxNumber(txtLocID)); }, "ctlREQ");
    cmdPrint->setEnabled(true);
}

void RequisitionScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    if (!item || !store_)
        return;
    core::Decimal inHand;
    try {
        inHand = store_->qtyInHand(item->itemId, boxNumber(txtLocID));
    } catch (const core::Error&) {
        // Stock that cannot be read counts as none.
    }
    RequisitionLine line = lines_.lineInEdit(*grdDetail);
    line.qtyInHand = inHand;
    // Only the stock cell is written back; the rest of the row in edit stays as the user left it.
    lines_.showInEdit(*grdDetail, line, {QtyInHand});
}

void RequisitionScreen::cellChanged(int col)
{
    // Changes in other columns end here, so a required quantity typed by hand stands until the
    // quantity itself is changed.
    if (col != Quantity)
        return;
    RequisitionLine line = lines_.lineInEdit(*grdDetail);
    line.computeRequired();
    lines_.showInEdit(*grdDetail, line, {Quantity, QtyRequired});
}

RequisitionDocument RequisitionScreen::document() const
{
    RequisitionDocument d;
    RequisitionHeader& h = d.header;
    // The state of the number box tells an edit from a new requisition: an enabled box holding 57
    // makes the store rewrite 57, while a disabled one sends 0 and the store takes the next
    // number.
    h.docNo = txtDocNo->isEnabled() ? boxNumber(txtDocNo) : 0;
    h.locId = boxNumber(txtLocID);
    h.docDate = dtpDocDate->date();
    h.arrivalDate = dtpArrivalDate->value();
    h.narration = txtNarration->text();
    h.salesOrderNo = core::Decimal::leading(txtOrdNo->text());
    d.lines = lines_.lines();
    return d;
}

void RequisitionScreen::print()
{
    // The report gets the location and number alone, nothing of what is typed on the screen.
    previewReport(requisitionPrint(boxNumber(txtLocID), boxNumber(txtDocNo)));
}

void RequisitionScreen::save()
{
    RequisitionSave saved;
    // The row in edit is committed first, because document() reads lines_ and would miss cells
    // still being typed. A row that cannot be committed, or a guarded call that fails, ends the
    // save before its result is looked at.
    if (!store_ || !grdDetail->commitRow() ||
        !widgets::guarded(this, [&] { saved = store_->save(document(), auditUser()); }))
        return;
    // A refusal comes back as a value with its own message and icon, not as an error, so it is
    // shown here; documentSaved follows only a number that was stored.
    if (saved.refusal)
        refuse(saved.refusal->message, saved.refusal->icon, {}, nullptr);
    else if (saved.number)
        documentSaved(txtNarration);
}

void RequisitionScreen::remove()
{
    if (store_)
        deleteAfterAsking<RequisitionRefusal>(
            [this] { return store_->remove(boxNumber(txtDocNo), boxNumber(txtLocID)); });
}

}  // namespace purchasing::requisitions
