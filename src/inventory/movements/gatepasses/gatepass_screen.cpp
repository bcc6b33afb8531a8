/*
 * Runs the gate pass screen: it builds the boxes and grid, moves a pass between them and
 * GatePassDocument, and leaves the rules and the database work to GatePassStore. showLoaded()
 * fills the screen from a stored pass and document() gathers it again for save(). typeId_ decides
 * which boxes show and goes into each load, save, delete and number scope, so it has to be set
 * before a pass is opened. store_ exists only once setUp() has found a connection, and the actions
 * that need it return early without it.
 */
#include "inventory/movements/gatepasses/gatepass_screen.h"

#include "core/error.h"
#include "inventory/movements/gatepasses/gatepass_store.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_footing.h"
#include "widgets/grid_layout_store.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvNSOGP.ctlNSOGP", inventory::gatepasses::GatePassScreen);

namespace inventory::gatepasses {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

// The order of this list fixes the column indexes. GatePassColumn counts on Serial No., Remarks
// and Thans being 5, 6 and 7, and gatePassValues() names Qty. and Thans as 4 and 7, so a column
// added or moved here means changing both. Description and Conversion are locked because they come
// from the item and not from typing.
QList<widgets::LineColumn<GatePassLine>> gatePassColumns()
{
    const QColor shade = QColor(255, 255, 225);
    return {
        lineColumn<GatePassLine>(GridColumn::text("Item Code", 1289).withButton().limitTo(13), &GatePassLine::itemId),
        lineColumn<GatePassLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                                 &GatePassLine::description),
        lineColumn<GatePassLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &GatePassLine::unit),
        lineColumn<GatePassLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                                 &GatePassLine::conversion),
        lineColumn<GatePassLine>(GridColumn::numeric("Qty.", 900), &GatePassLine::qty),
        lineColumn<GatePassLine>(GridColumn::text("Serial No.", 1470), &GatePassLine::serialNo),
        lineColumn<GatePassLine>(GridColumn::text("Remarks", 1470), &GatePassLine::remarks),
        lineColumn<GatePassLine>(GridColumn::numeric("Thans", 1470), &GatePassLine::thans),
    };
}

docscreen::FrameValues gatePassValues()
{
    // The host's caption stays; '+' in Qty. and Thans reaches the calculator.
    docscreen::FrameValues values{{}, QSize(10890, 6915), widgets::GridLayoutStore::tolvaneKey("ICGPCols"), "ICNSGPH",
                                  "Gate Passes", {4, 7}, true, false, true, false};
    values.unknownUnitStays = true;
    return values;
}

}  // namespace

// Base classes are built before members, so DocumentScreen receives lines_ before its constructor
// has run and can do no more than keep the reference at that point.
GatePassScreen::GatePassScreen(QWidget* parent)
    : DocumentScreen(gatePassValues(), lines_, parent), lines_(gatePassColumns())
{
    widgets::FormBuilder& builder = form();
    const widgets::LookupBox party = builder.lookupBox("txtPartyID", "cmdSLFind");
    txtPartyID = party.box;
    cmdSLFind = party.button;
    cmdNewParty = new QPushButton("New", party.place);
    cmdNewParty->setObjectName("cmdNewParty");
    party.place->layout()->addWidget(cmdNewParty);
    txtPartyName = builder.lockedBox("txtPartyName");
    txtNarration = builder.box("txtNarration", 100);
    txtDriverName = builder.box("txtDriverName", 50);
    txtVehicleNo = builder.box("txtVehicleNo", 50);
    lblGPType = new QLabel("Gate Pass Type:", this);
    cboGPType = new QComboBox(this);
    cboGPType->setObjectName("cboGPType");
    // The order matches the values of Returnable: showLoaded() casts the enum to an index, and
    // document() reads index 1 as Yes.
    cboGPType->addItems({"Non-Returnable", "Returnable"});
    lblGPType->setBuddy(cboGPType);
    frmRec = new QFrame(this);
    frmRec->setObjectName("frmRec");
    auto* reference = new QHBoxLayout(frmRec);
    reference->setContentsMargins(0, 0, 0, 0);
    reference->addWidget(new QLabel("OGP No.", frmRec));
    txtGPDocNo = builder.box("txtGPDocNo");
    // As a child of frmRec the box is hidden and disabled together with the frame, which is how
    // setDocumentType() and computeTotals() switch the whole reference at once.
    txtGPDocNo->setParent(frmRec);
    reference->addWidget(txtGPDocNo);
    cmdOGPFind = widgets::lookupButton(frmRec);
    cmdOGPFind->setObjectName("cmdOGPFind");
    reference->addWidget(cmdOGPFind);
    cmdRefRec = builder.button("cmdRefRec", "Take");
    cmdRefRec->setParent(frmRec);
    reference->addWidget(cmdRefRec);
    txtTotalQty = builder.amountBox("txtTotalQty");
    footing = new widgets::GridFooting(grdDetail, this);
    // No location: a pass does not touch stock.
    locationPlace()->hide();
    txtLocName->hide();
    builder.row({{"Document No.:", docNoPlace()}, {"Documnt Date:", dtpDocDate}})
        .row({{"Party:", party.place}, {{}, txtPartyName}})
        .row({{"Narration:", txtNarration, 3}})
        .row({{"Driver Name:", txtDriverName}, {"Vehicle No.:", txtVehicleNo}})
        .row({{{}, lblGPType}, {{}, cboGPType}, {{}, frmRec, 2}})
        .wide(grdDetail)
        .wide(footing)
        .row({{"Total Qty.:", txtTotalQty}})
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});

    mnuReceipt = new QMenu("Receipt", this);
    mnuReceipt->addAction("Search by Desciption", this, [this] { askSearch(); });
    mnuReceipt->addSeparator();
    mnuReceipt->addAction("Sort by Item Code", this, [this] { sortBy(false); });
    mnuReceipt->addAction("Sort by Description", this, [this] { sortBy(true); });
    // A line in edit is written first; one refused stays in edit, unsorted.
    connect(footing, &widgets::GridFooting::clicked, this, [this](int col) {
        if (grdDetail->commitRow())
            lines_.sortRows(col, Qt::DescendingOrder);
    });
    grdDetail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdDetail, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuReceipt->popup(grdDetail->viewport()->mapToGlobal(at)); });

    validator().validateOnLeave(txtPartyID, [this] { return checkParty(); });
    connect(cmdSLFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPartyID, lookupFinder(), connection(),
                           {"Parties", "ICNSGPP", {}, {}, 0, txtPartyID->text(), 0, window()});
    });
    connect(cmdNewParty, &QPushButton::clicked, this, &GatePassScreen::newParty);
    connect(cmdOGPFind, &QPushButton::clicked, this, [this] {
        // The filter is the same condition that GatePassStore::returnable() tests, so the finder
        // offers just the passes that Take will accept.
        finder::lookUpInto(txtGPDocNo, lookupFinder(), connection(),
                           {"Returnable Outwards", "ICNSGPH", "TypeID = 1 AND GPType = 1", {}, 1, txtGPDocNo->text(),
                            1, window()});
    });
    connect(cmdRefRec, &QPushButton::clicked, this, &GatePassScreen::takeReturnable);
    connect(cmdSave, &QPushButton::clicked, this, &GatePassScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &GatePassScreen::remove);
    // This comes last because it shows and hides frmRec, lblGPType and cboGPType, which have to
    // exist by then.
    setDocumentType(QV_INWARD);
}

// Defined here and not in the header, where GatePassStore is only declared: unique_ptr needs the
// complete type to delete it.
GatePassScreen::~GatePassScreen() = default;

// An inward pass shows the reference to an outward one, an outward pass its returnable mark. Only
// the boxes change; a pass already on the screen is not reloaded.
void GatePassScreen::setDocumentType(int type)
{
    typeId_ = type;
    frmRec->setVisible(type == QV_INWARD);
    lblGPType->setVisible(type == QV_OUTWARD);
    cboGPType->setVisible(type == QV_OUTWARD);
}

void GatePassScreen::setUp()
{
    DocumentScreen::setUp();
    if (connection())
        store_ = std::make_unique<GatePassStore>(*connection());
}

void GatePassScreen::resetHeader()
{
    txtPartyID->clear();
    txtNarration->clear();
    txtGPDocNo->clear();
    cboGPType->setCurrentIndex(0);
}

void GatePassScreen::resetDate()
{
    if (connection())
        dtpDocDate->setDate(inventory().currentDate());
}

void GatePassScreen::computeTotals()
{
    const core::Decimal total = columnTotal(Quantity);
    txtTotalQty->setText(total.format(2));
    // A returnable reference fills only a pass without quantities.
    frmRec->setEnabled(total.isZero());
}

// Numbers run separately for each kind, so an inward pass 5 and an outward pass 5 can both exist.
database::NumberScope GatePassScreen::numberScope() const
{
    return {"ICNSGPH", "DocNo", {{"TypeID", typeId_}}};
}

finder::Lookup GatePassScreen::documentFinderLookup()
{
    return {"Gate Passes", "ICNSGPH", "TypeID = ?", {typeId_}, 1, txtDocNo->text(), 1, window()};
}

void GatePassScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    // A pass's item always brings its stock unit; an unknown one leaves none.
    grdDetail->setValue(Unit, item ? item->stockUnit : QString());
    grdDetail->setValue(Conversion, item ? QVariant(widgets::decimalCell(1)) : QVariant(QString()));
}

void GatePassScreen::showLoaded(const LoadedGatePass& loaded)
{
    const GatePassHeader& h = loaded.document.header;
    dtpDocDate->setDate(h.docDate);
    txtPartyID->setText(QString::number(h.partyId));
    txtNarration->setText(h.narration);
    cboGPType->setCurrentIndex(static_cast<int>(h.returnable));
    // 0 means that no outward pass is named, so the box is left blank instead of showing a zero.
    txtGPDocNo->setText(h.gpDocNo == 0 ? QString() : QString::number(h.gpDocNo));
    txtDriverName->setText(h.driverName);
    txtVehicleNo->setText(h.vehicleNo);
    lines_.setLines(loaded.document.lines);
    // The new lines change the total, and with it whether frmRec is enabled: a loaded pass with
    // quantities can not take a reference over them.
    computeTotals();
    if (!loaded.partyName.isEmpty())
        txtPartyName->setText(loaded.partyName);
}

bool GatePassScreen::loadDocument(std::int32_t docNo)
{
    if (!store_)
        return false;
    // m_Sort keeps the last choice between commands, so it counts only while sortRequested_ is
    // set. An ordinary load asks for the saved order whatever was sorted before.
    const LineOrder order = m_Sort ? LineOrder::Description : LineOrder::ItemCode;
    const auto loaded = store_->load(docNo, typeId_, sortRequested_ ? order : LineOrder::Saved);
    if (!loaded)
        return false;
    // Kept for documentLoaded(), which runs after this and locks Save and Delete on an approved
    // pass. The store tests the approval again when it writes, so these buttons are a help to the
    // user and not the guard.
    approved_ = loaded->approved;
    showLoaded(*loaded);
    return true;
}

void GatePassScreen::documentLoaded()
{
    cmdSave->setText("&Save");
    cmdSave->setEnabled(!approved_);
    cmdDelete->setEnabled(!approved_);
}

// Sorting reads the pass again from the database in the wanted order, so the stored values replace
// whatever was typed since the last save. A number without a stored pass loads nothing and leaves
// the grid as it is.
void GatePassScreen::sortBy(bool description)
{
    m_Sort = description;
    sortRequested_ = true;
    try {
        if (loadDocument(boxNumber(txtDocNo)))
            documentLoaded();
    } catch (const core::Error& error) {
        widgets::reportFailure(this, error.description());
    }
    // Cleared after a reported failure as well as after success, or the next plain load would come
    // back sorted.
    sortRequested_ = false;
}

// Returning true lets the focus leave the box. Party 0 passes here so that the user can move on,
// and is refused by the store when the pass is saved.
bool GatePassScreen::checkParty()
{
    const std::int32_t partyId = boxNumber(txtPartyID);
    if (partyId == 0 || !store_)
        return true;
    std::optional<QString> name;
    try {
        name = store_->partyName(partyId);
    } catch (const core::Error&) {
    }
    // A failed read leaves name empty too, so it ends in the same message as an unknown party.
    if (!name) {
        platform::Prompts::message("Party code not found.", caption(), platform::MessageIcon::Exclamation);
        return false;
    }
    txtPartyName->setText(*name);
    return true;
}

void GatePassScreen::newParty()
{
    if (!store_ || !widgets::confirm(this, "Are you sure to create a new party?", "Confirmation"))
        return;
    // Cancelling the input box gives an empty name and so gets the same message as a blank one.
    const QString name = platform::Prompts::inputBox("Enter Party Name", "New Party").value_or(QString());
    if (name.trimmed().isEmpty()) {
        platform::Prompts::message("Blank Party Name is Not Allowed, Try again", "Error", platform::MessageIcon::Critical);
        return;
    }
    widgets::guarded(this, [&] { store_->addParty(name); });
}

// Fills an inward pass from the returnable outward pass named in txtGPDocNo. Party, party name,
// narration and lines are taken over, while the date, driver and vehicle stay as entered. The
// number stays in its box, from where document() stores it as gpDocNo.
void GatePassScreen::takeReturnable()
{
    grdDetail->setFocus();
    if (!store_)
        return;
    std::optional<LoadedGatePass> outward;
    try {
        outward = store_->returnable(boxNumber(txtGPDocNo));
    } catch (const core::Error& error) {
        widgets::reportFailure(this, error.description());
        return;
    }
    if (!outward) {
        platform::Prompts::message("Outward gate pass not found.", "OGP Find", platform::MessageIcon::Exclamation);
        return;
    }
    const GatePassHeader& h = outward->document.header;
    txtPartyID->setText(QString::number(h.partyId));
    if (!outward->partyName.isEmpty())
        txtPartyName->setText(outward->partyName);
    txtNarration->setText(h.narration);
    if (!outward->document.lines.empty()) {
        lines_.setLines(outward->document.lines);
        // With quantities now in the grid this disables frmRec, so another pass can not be taken
        // until the total is zero again.
        computeTotals();
    }
}

GatePassDocument GatePassScreen::document() const
{
    GatePassDocument d;
    GatePassHeader& h = d.header;
    // A disabled number box marks a new pass, sent as 0 so that the store gives it a number. An
    // enabled one names the stored pass to be replaced.
    h.docNo = txtDocNo->isEnabled() ? boxNumber(txtDocNo) : 0;
    h.typeId = typeId_;
    h.docDate = dtpDocDate->date();
    h.partyId = boxNumber(txtPartyID);
    // The combo is read for inward passes as well, where it is hidden; the store writes 0 for
    // those whatever it says.
    h.returnable = cboGPType->currentIndex() == 1 ? Returnable::Yes : Returnable::No;
    h.narration = txtNarration->text();
    h.gpDocNo = boxNumber(txtGPDocNo);
    h.driverName = txtDriverName->text();
    h.vehicleNo = txtVehicleNo->text();
    d.lines = lines_.lines();
    return d;
}

void GatePassScreen::showRefusal(const GatePassRefusal& refusal)
{
    refuse(refusal.message, refusal.icon, refusal.title, refusal.field == GatePassField::Party ? txtPartyID : nullptr);
}

void GatePassScreen::save()
{
    GatePassSave saved;
    // The order of the tests matters: commitRow() writes the line in edit into the grid before
    // document() collects the lines, and a line it refuses stops the save.
    if (!store_ || !grdDetail->commitRow() ||
        !widgets::guarded(this, [&] { saved = store_->save(document(), auditUser()); }))
        return;
    // When the stored pass is no longer there, the store returns neither a refusal nor a number,
    // and the screen stays as it is.
    if (saved.refusal)
        showRefusal(*saved.refusal);
    else if (saved.number) {
        cmdDelete->setEnabled(false);
        documentSaved(dtpDocDate);
    }
}

void GatePassScreen::remove()
{
    // A disabled number box means a new pass, which has nothing stored to delete.
    if (!txtDocNo->isEnabled() || !store_ || !widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    std::optional<GatePassRefusal> refusal;
    if (!widgets::guarded(this, [&] { refusal = store_->remove(boxNumber(txtDocNo), typeId_); }, "Delete Error"))
        return;
    if (refusal)
        showRefusal(*refusal);
    else
        documentDeleted();
}

}  // namespace inventory::gatepasses
