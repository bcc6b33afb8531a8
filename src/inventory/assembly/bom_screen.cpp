/*
 * Lets the user enter, find, save and delete a bill of materials, with the finished item above a
 * grid of lines. The constructor lays out and connects the controls, and setUp() creates the store
 * once there is a connection. Saving gathers the boxes and lines_ into a BomDocument for the
 * store, and loadDocument() spreads a stored one back over them. Refusals, whether from the check
 * of a single row or from the store, are shown through showRefusal().
 */
#include "inventory/assembly/bom_screen.h"

#include "core/error.h"
#include "inventory/assembly/bom_store.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "docscreen/frame_lookups.h"
#include "widgets/grid_layout_store.h"
#include "widgets/screen_messages.h"

#include <QLineEdit>
#include <QPushButton>

KESTRIX_REGISTER_CONTROL("QvICASMB.ctlBOM", inventory::assembly::BomScreen);

namespace inventory::assembly {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

QList<widgets::LineColumn<BomLine>> bomColumns()
{
    const QColor shade = QColor(255, 255, 225);
    return {
        lineColumn<BomLine>(GridColumn::text("Item Code", 1289).withButton().limitTo(13), &BomLine::itemId),
        lineColumn<BomLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                            &BomLine::description),
        lineColumn<BomLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &BomLine::unit),
        lineColumn<BomLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                            &BomLine::conversion),
        lineColumn<BomLine>(GridColumn::numeric("Qty.", 900), &BomLine::qty),
    };
}

docscreen::FrameValues bomValues()
{
    docscreen::FrameValues values{{}, QSize(9870, 6420), widgets::GridLayoutStore::kestrixKey("ICBOMCols"),
                                  "ICBOMH", "Bill of Materials", {4}};
    values.keyboardAddon = false;
    return values;
}

}  // namespace

// The base class is constructed before lines_, so its constructor may keep the reference it is
// given but must not use the object yet.
BomScreen::BomScreen(QWidget* parent) : DocumentScreen(bomValues(), lines_, parent), lines_(bomColumns())
{
    // A bill has no location and no date of its own.
    for (QWidget* unused : {static_cast<QWidget*>(txtLocID), static_cast<QWidget*>(cmdFindLoc),
                            static_cast<QWidget*>(txtLocName), static_cast<QWidget*>(dtpDocDate)})
        unused->hide();
    // After a save the focus then goes to the finished item.
    dtpDocDate->setEnabled(false);
    txtDocNo->setObjectName("txtBomID");
    cmdFindDoc->setObjectName("cmdFindBom");
    widgets::FormBuilder& builder = form();
    txtItemID = widgets::CodeEdit::itemCode(this);
    txtItemID->setObjectName("txtItemID");
    const widgets::LookupBox item = builder.lookupBox(txtItemID, "cmdItemFind");
    cmdItemFind = item.button;
    txtDesc = builder.lockedBox("txtDesc");
    txtUnit = builder.lockedBox("txtUnit");
    builder.row({{"Bill of Material:", docNoPlace()}})
        .row({{"Item Code:", item.place}})
        .row({{"Description:", txtDesc, 2}, {{}, txtUnit}})
        .wide(grdDetail)
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});

    QWidget* const order[] = {txtDocNo, cmdNew, cmdFindDoc, cmdItemFind, txtItemID, grdDetail, cmdSave, cmdDelete,
                              cmdClose};
    // Qt sets the tab order pair by pair, so each control is linked to the next one; the nine
    // controls need eight calls, and the bound stops before the last.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Besides validating, checkItem() fills the description and unit boxes, so leaving the item
    // box also refreshes them.
    validator().validateOnLeave(txtItemID, [this] { return checkItem(); });
    connect(cmdItemFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtItemID, lookupFinder(), connection(),
                           {"Items", "ICITEM", {}, {}, 0, txtItemID->text(), 0, window()});
    });
    connect(cmdSave, &QPushButton::clicked, this, &BomScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &BomScreen::remove);
}

BomScreen::~BomScreen() = default;

void BomScreen::setUp()
{
    // Without a connection store_ stays null, which checkItem(), loadDocument(), save() and
    // remove() each test before using it.
    DocumentScreen::setUp();
    if (connection())
        store_ = std::make_unique<BomStore>(*connection());
}

void BomScreen::resetHeader()
{
    txtItemID->clear();
    txtDesc->clear();
    txtUnit->clear();
}

database::NumberScope BomScreen::numberScope() const
{
    // The empty last part means no further key: bills are numbered in one series, not per
    // location.
    return {"ICBOMH", "BomID", {}};
}

finder::Lookup BomScreen::documentFinderLookup()
{
    return {"Bill of Materials", "ICBOMH", {}, {}, 0, txtDocNo->text(), 0, window()};
}

bool BomScreen::checkItem()
{
    // An empty code passes, so the user can leave the box; a bill without a finished item is
    // refused when it is saved.
    if (txtItemID->isEmpty() || !store_)
        return true;
    std::optional<std::pair<QString, QString>> found;
    try {
        found = store_->item(txtItemID->text());
    } catch (const core::Error&) {
    }
    if (!found) {
        platform::Prompts::message("Invalid input. Item code not found.", caption(),
                                   platform::MessageIcon::Exclamation);
        // Keeps the previous item's description and unit from standing beside a code that was not
        // found.
        txtDesc->clear();
        txtUnit->clear();
        return false;
    }
    txtDesc->setText(found->first);
    txtUnit->setText(found->second);
    return true;
}

bool BomScreen::loadDocument(std::int32_t bomId)
{
    if (!store_)
        return false;
    std::optional<BomDocument> bill = store_->load(bomId);
    if (!bill)
        return false;
    txtItemID->setText(bill->itemId);
    lines_.setLines(std::move(bill->lines));
    // Called to fill the description and unit; its result is ignored, so a bill whose finished
    // item is gone still opens, after a message.
    checkItem();
    return true;
}

bool BomScreen::lineMayBeCommitted()
{
    // Reads the row as it stands in the grid's edit, before it becomes part of lines_.
    const auto refusal = bomLineRefusal(lines_.lineInEdit(*grdDetail));
    if (!refusal)
        return true;
    showRefusal(*refusal);
    return false;
}

void BomScreen::showRefusal(const AssemblyRefusal& refusal)
{
    refuse(refusal.message, refusal.icon, refusal.title, nullptr);
}

void BomScreen::save()
{
    BomSave saved;
    // The row being typed is committed first so that lines_ includes it; if that fails, nothing is
    // saved.
    if (!store_ || !grdDetail->commitRow())
        return;
    // Outside editing the store gets 0, meaning a new bill, whatever number the box shows. With 12
    // in the box, an edit saves bill 12, while a new bill gets its number from the save.
    BomDocument bill{allowEdit() ? boxNumber(txtDocNo) : 0, txtItemID->text(), lines_.lines()};
    if (!widgets::guarded(this, [&] { saved = store_->save(std::move(bill), auditUser()); }))
        return;
    if (saved.refusal)
        showRefusal(*saved.refusal);
    else if (saved.bomId)
        documentSaved(txtItemID);
}

void BomScreen::remove()
{
    // Only a bill open for editing can be deleted; for a new one the number box names nothing
    // stored.
    if (!allowEdit() || !store_)
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    std::optional<AssemblyRefusal> refusal;
    if (!widgets::guarded(this, [&] { refusal = store_->remove(boxNumber(txtDocNo)); }, "Delete Error"))
        return;
    if (refusal) {
        showRefusal(*refusal);
        return;
    }
    documentDeleted();
}

}  // namespace inventory::assembly
