/*
 * Runs the entry of consumptions and stock adjustments: it lays out the boxes and the line grid,
 * checks entries as they are left and gathers them into a ConsumptionDocument for the store. The
 * grid's rows live in lines_. Committing a row tests its stock with the draft in place, and a save
 * commits the open row before the store checks the whole document again. Loading goes the other
 * way, from the store's document into the boxes and lines_. store_ exists only once setUp has
 * found a connection and a cost engine, so each use tests it first.
 */
#include "inventory/movements/consumptions/consumption_screen.h"

#include "core/error.h"
#include "inventory/movements/consumptions/consumption_checks.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/f5_lookup.h"
#include "widgets/grid_layout_store.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvCONS.ctlCons", inventory::consumptions::ConsumptionScreen);

namespace inventory::consumptions {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

// The order here must match ConsumptionColumn, whose values are positions in this list: Serial No.
// is 5, Total Cost 7, Bags 8. Moving a column without changing the enum would hide or total the
// wrong one.
QList<widgets::LineColumn<ConsumptionLine>> consumptionColumns()
{
    const QColor shade = QColor(255, 255, 225);
    return {
        lineColumn<ConsumptionLine>(GridColumn::text("Item Code", 1289).withButton().limitTo(13),
                                    &ConsumptionLine::itemId),
        lineColumn<ConsumptionLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                                    &ConsumptionLine::description),
        lineColumn<ConsumptionLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &ConsumptionLine::unit),
        lineColumn<ConsumptionLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                                    &ConsumptionLine::conversion),
        lineColumn<ConsumptionLine>(GridColumn::numeric("Qty.", 900), &ConsumptionLine::qty),
        lineColumn<ConsumptionLine>(GridColumn::text("Serial No.", 1470), &ConsumptionLine::serialNo),
        lineColumn<ConsumptionLine>(GridColumn::text("Engine No.", 1470), &ConsumptionLine::engineNo),
        lineColumn<ConsumptionLine>(GridColumn::numeric("Total Cost", 1470).hide(), &ConsumptionLine::totalCost),
        lineColumn<ConsumptionLine>(GridColumn::numeric("Bags", 900), &ConsumptionLine::bags),
    };
}

docscreen::FrameValues consumptionValues()
{
    // The host's caption stays: the screen sets none.
    docscreen::FrameValues values{{}, QSize(10890, 6915), widgets::GridLayoutStore::kestrixKey("ICCNSCols"),
                                  "ICCNSH", "Cosumptions", {4}, false, false, false, true};
    values.lookupsOnF5 = true;
    return values;
}

}  // namespace

ConsumptionScreen::ConsumptionScreen(QWidget* parent)
    : DocumentScreen(consumptionValues(), lines_, parent), lines_(consumptionColumns())
{
    widgets::FormBuilder& builder = form();
    const widgets::LookupBox centre = builder.lookupBox("txtCCID", "cmdFindCC", 10);
    txtCCID = centre.box;
    cmdFindCC = centre.button;
    txtCCName = builder.lockedBox("txtCCName");
    txtLocID->setMaxLength(10);
    txtNarration = builder.box("txtNarration", 100);
    txtOrdNo = builder.box("txtOrdNo");
    cboType = new QComboBox(this);
    cboType->setObjectName("cboType");
    txtTotalQty = builder.amountBox("txtTotalQty");
    txtBagsQty = builder.amountBox("txtBagsQty");
    builder.row({{"Document No.:", docNoPlace()}, {"Documnt Date:", dtpDocDate}})
        .row({{"Cost Center:", centre.place}, {"Description:", txtCCName}})
        .row({{"Location ID:", locationPlace()}, {"Location:", txtLocName}})
        .row({{"Narration:", txtNarration, 3}})
        .row({{"Sales Order No.:", txtOrdNo}, {{}, cboType}})
        .wide(grdDetail)
        .row({{"Total Qty.:", txtTotalQty}, {"Bags Qty.:", txtBagsQty}})
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});

    validator().validateOnLeave(txtCCID, [this] { return checkCostCentre(); });
    connect(cmdFindCC, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtCCID, lookupFinder(), connection(),
                           {"Cost Centers", "ICCCNT", {}, {}, 0, txtCCID->text(), 0, window()});
    });
    // F5 goes through the button's click, so both ways open the same lookup, and F5 does nothing
    // while the button is disabled.
    widgets::lookUpOnF5(txtCCID, [this] { cmdFindCC->click(); });
    connect(cboType, &QComboBox::currentIndexChanged, this, &ConsumptionScreen::typeChosen);
    connect(cmdSave, &QPushButton::clicked, this, &ConsumptionScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ConsumptionScreen::remove);
}

ConsumptionScreen::~ConsumptionScreen() = default;

void ConsumptionScreen::setUp()
{
    DocumentScreen::setUp();
    if (connection() && itemCost())
        store_ = std::make_unique<ConsumptionStore>(*connection(), inventory(), *itemCost());
    cboType->addItems({"Consumption", "Adjustment"});
    cboType->setCurrentIndex(0);
    // currentIndexChanged is silent when the index is already 0, as it is once the first item
    // enters an empty combo box. The direct call sets the columns whatever the signal did.
    typeChosen(0);
    bool mayAdjust = false;
    try {
        mayAdjust = store_ && store_->mayAdjust(auditUser());
    } catch (const core::Error&) {
        // Rights that cannot be read grant nothing.
    }
    // Hiding the box leaves its index alone, so users without the right enter plain consumptions.
    // Loading an adjustment still sets the index, and the store asks for the right again at the
    // save.
    cboType->setVisible(mayAdjust);
}

void ConsumptionScreen::resetHeader()
{
    txtCCID->clear();
    txtNarration->clear();
}

void ConsumptionScreen::resetDate()
{
    // Date, location, order number and type stay for the next document,
    // unless documents carry the current date.
    if (inventory().currentDateOnly() != 0 && connection())
        dtpDocDate->setDate(inventory().currentDate());
}

// The sums take the quantities as typed and leave the conversion out: 2 boxes and 3 pieces add up
// to 5.
void ConsumptionScreen::computeTotals()
{
    txtTotalQty->setText(columnTotal(Quantity).format(2));
    txtBagsQty->setText(columnTotal(Bags).format(2));
}

// The empty condition makes one number series for all locations. It has to agree with the table
// and column the store numbers by.
database::NumberScope ConsumptionScreen::numberScope() const
{
    return {"ICCNSH", "DocNo", {}};
}

finder::Lookup ConsumptionScreen::documentFinderLookup()
{
    // Numbers run over the whole table: every location's documents, even
    // on a screen fixed to one location.
    return {"Cosumptions", "ICCNSH", {}, {}, 0, txtDocNo->text(), 0, window()};
}

bool ConsumptionScreen::checkLocation()
{
    // Leaving the box never clears the screen: the lines typed stay.
    const std::int32_t locId = boxNumber(txtLocID);
    // A zero location passes here so that the user can move on; headerRefusal stops it at the
    // save.
    if (locId == 0 || !store_)
        return true;
    if (inventory().getLocName(locId).isEmpty()) {
        platform::Prompts::message("Location not found.", caption(), platform::MessageIcon::Exclamation);
        return false;
    }
    validateLocation();
    // Rights are asked only for a location that exists, so an unknown number gets its own message.
    // The store repeats both checks at the save, in the same order.
    if (const auto refusal = store_->locationRefusal(auditUser(), locId)) {
        showRefusal(*refusal);
        return false;
    }
    return true;
}

bool ConsumptionScreen::checkCostCentre()
{
    // An empty box may be left; headerRefusal refuses it at the save.
    if (txtCCID->text().isEmpty() || !store_)
        return true;
    std::optional<QString> name;
    try {
        name = store_->costCentreName(txtCCID->text());
    } catch (const core::Error&) {
    }
    // The optional is tested, not the text, so a centre whose name is blank still passes. A read
    // that failed also leaves it unset and ends in this message.
    if (!name) {
        platform::Prompts::message("Cost center not found.", caption(), platform::MessageIcon::Exclamation);
        return false;
    }
    txtCCName->setText(*name);
    return true;
}

// Only an adjustment takes a typed total cost. Hiding the column does not clear what the lines
// hold, but the store works out a consumption's cost itself and ignores the typed value.
void ConsumptionScreen::typeChosen(int index)
{
    grdDetail->setColumnShown(TotalCost, index == static_cast<int>(ConsumptionType::Adjustment));
    grdDetail->setColumnShown(Bags, true);
}

// Judges the row against the document as it would be after the commit. It works on a copy of the
// lines, so a refusal leaves lines_ as it was.
bool ConsumptionScreen::lineMayBeCommitted()
{
    if (!validateLine())
        return false;
    if (!store_)
        return true;
    std::vector<ConsumptionLine> all = lines_.lines();
    auto row = std::size_t(grdDetail->currentRow());
    // A current row within the list replaces its stored version, one past the end is new and is
    // appended. With 3 lines, row 1 replaces all[1], while row 3 becomes all[3]. A negative row
    // turns into a huge size_t and is appended too, which is why row is set again from the new
    // size.
    if (row < all.size()) {
        all[row] = lines_.lineInEdit(*grdDetail);
    } else {
        all.push_back(lines_.lineInEdit(*grdDetail));
        row = all.size() - 1;
    }
    const std::int32_t locId = boxNumber(txtLocID);
    const QDate date = dtpDocDate->date();
    // The number in the box is used here even for a new document, unlike in document(). stockOf
    // leaves out the type-4 rows numbered from it upward, so an edited document does not compete
    // with its own stored lines.
    const std::int32_t docNo = boxNumber(txtDocNo);
    const auto refusal = stockRefusal(all, row, inventory().errorOnEmptySerial(), inventory().allowNegative(),
                                      [&](const QString& code, bool serial) {
                                          return store_->stockOf(code, serial, locId, date, docNo);
                                      });
    if (!refusal)
        return true;
    showRefusal(*refusal);
    return false;
}

ConsumptionDocument ConsumptionScreen::document() const
{
    ConsumptionDocument d;
    ConsumptionHeader& h = d.header;
    // 0 asks the store for a new number; what the box shows for a new document is only
    // provisional.
    h.docNo = allowEdit() ? boxNumber(txtDocNo) : 0;
    h.docDate = dtpDocDate->date();
    h.ccId = txtCCID->text();
    h.locId = boxNumber(txtLocID);
    h.narration = txtNarration->text();
    h.ordNo = core::Decimal::leading(txtOrdNo->text());
    // Any index other than 1, including the -1 of an empty choice, is taken as a consumption.
    h.type = cboType->currentIndex() == 1 ? ConsumptionType::Adjustment : ConsumptionType::Consumption;
    d.lines = lines_.lines();
    return d;
}

// False means there is no document to show, while a refusal leaves as an exception that carries
// only its message. The boxes are not touched before both cases are settled.
bool ConsumptionScreen::loadDocument(std::int32_t docNo)
{
    if (!store_)
        return false;
    ConsumptionLoad load = store_->load(docNo, auditUser());
    if (load.refusal)
        throw core::Error(load.refusal->message);
    if (!load.document)
        return false;
    const ConsumptionHeader& h = load.document->header;
    dtpDocDate->setDate(h.docDate);
    txtCCID->setText(h.ccId);
    // A cost centre that is no longer found leaves the name blank, and the document still loads.
    txtCCName->setText(store_->costCentreName(h.ccId).value_or(QString()));
    txtLocID->setText(QString::number(h.locId));
    validateLocation();
    txtNarration->setText(h.narration);
    // Zero leaves the box empty. A whole number is written with no decimals, anything else with 4
    // places: 120 equals its rounding and gets 0, 12.5 does not and gets 4.
    txtOrdNo->setText(h.ordNo.isZero() ? QString() : h.ordNo.toString(h.ordNo == h.ordNo.round(0) ? 0 : 4));
    // The type comes back with the document, so its costs stay as stored.
    cboType->setCurrentIndex(static_cast<int>(h.type));
    // Only the lines are moved out, so h, which refers to the header of the same document, stays
    // valid up to here.
    lines_.setLines(std::move(load.document->lines));
    return true;
}

void ConsumptionScreen::showRefusal(const ConsumptionRefusal& refusal)
{
    QWidget* focus = refusal.field == ConsumptionField::CostCentre ? static_cast<QWidget*>(txtCCID)
                     : refusal.field == ConsumptionField::Location ? static_cast<QWidget*>(txtLocID)
                                                                   : nullptr;
    refuse(refusal.message, refusal.icon, refusal.title, focus);
}

void ConsumptionScreen::save()
{
    ConsumptionSave saved;
    // The order of the conditions matters: the open row must be committed before document() reads
    // lines_, or it would be missing from what is saved. A row that cannot be committed stops the
    // save, and so does an error caught by guarded.
    if (!store_ || !grdDetail->commitRow() ||
        !widgets::guarded(this, [&] { saved = store_->save(document(), auditUser()); }))
        return;
    // Without a refusal or a number the edited document was deleted meanwhile, and the boxes and
    // lines keep what was typed.
    if (saved.refusal)
        showRefusal(*saved.refusal);
    else if (saved.number)
        documentSaved(txtCCID);
}

void ConsumptionScreen::remove()
{
    const bool yes = widgets::confirm(this, "Are you sure you want to delete?", "Delete Consumption");
    std::optional<ConsumptionRefusal> refusal;
    if (yes && allowEdit() && store_ &&
        !widgets::guarded(this, [&] { refusal = store_->remove(boxNumber(txtDocNo), auditUser()); }, "Delete Error"))
        return;
    if (refusal)
        showRefusal(*refusal);
    else
        documentDeleted();
}

}  // namespace inventory::consumptions
