/*
 * Shows, saves and deletes the four reorder quantities of an item at a location. The constructor
 * builds the controls and setUp fills the location list; after that the SetupScreen base drives
 * the work through the overridden row methods. The base's key holds just the item code, so each of
 * these methods adds the location through locationId. That depends on the combo box and
 * locationIds_ having the same order, place by place.
 */
#include "inventory/reorder/reorder_screen.h"

#include "core/error.h"
#include "core/typed_decimal.h"
#include "finder/lookup.h"
#include "inventory/reorder/reorder_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRL.ctlReorder", ReorderScreen);

namespace {

QLineEdit* quantityBox(QWidget* parent, const char* name)
{
    // Starting at 0 lets a box nobody touched still be read as a number by saveRow.
    auto* box = new QLineEdit("0", parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

ReorderScreen::ReorderScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Statement, .deleteWhenFound = true, .addCaption = "Add",
                           .saveCaption = "Save"})
{
    // The location list, the frame and the quantity boxes are owned by their Qt parents, so the
    // member pointers must not be deleted here.
    cboLocID = new QComboBox(this);
    cboLocID->setObjectName("cboLocID");
    txtItemID = widgets::CodeEdit::itemCode(this);
    txtItemID->setObjectName("txtItemID");
    cmdFindItem = widgets::lookupButton(this);
    auto* frame = new QGroupBox("Item Quantities", this);
    txtMinLevel = quantityBox(frame, "txtMinLevel");
    txtMaxLevel = quantityBox(frame, "txtMaxLevel");
    txtOrdLevel = quantityBox(frame, "txtOrdLevel");
    txtProjSales = quantityBox(frame, "txtProjSales");

    auto* quantities = new QGridLayout(frame);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Minimum Level:", txtMinLevel},
                                                       {"Maximum Level", txtMaxLevel},
                                                       {"Re-Order Level:", txtOrdLevel},
                                                       {"Projected Sales:", txtProjSales}};
    // Moves on only when the box is placed, which keeps a label and its box on the same row.
    int row = 0;
    for (const auto& [label, box] : rows) {
        quantities->addWidget(new QLabel(label, frame), row, 0);
        quantities->addWidget(box, row++, 1);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Location Name:", this), 0, 0);
    layout->addWidget(cboLocID, 0, 1, 1, 3);
    layout->addWidget(new QLabel("From Item ID:", this), 1, 0);
    layout->addWidget(txtItemID, 1, 1, 1, 2);
    layout->addWidget(cmdFindItem, 1, 3);
    layout->addWidget(frame, 2, 0, 1, 4);
    // The close, save and delete buttons come from the base class; here they are only placed.
    layout->addWidget(cmdClose, 3, 1);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    setTabOrder(cmdClose, cmdSave);
    setTabOrder(cmdSave, cmdDelete);

    // Makes the item code the key text handed to showRow, saveRow and removeRow.
    setKeyBox(txtItemID, KeyKind::ItemCode);
    setDesignSize(6780, 4020);
    connect(cmdFindItem, &QPushButton::clicked, this, &ReorderScreen::findItem);
    // The activated signal follows a choice by the user and not a change made by code, so filling
    // the list in setUp starts no lookup.
    connect(cboLocID, &QComboBox::activated, this, &ReorderScreen::locationChosen);
}

void ReorderScreen::setUp()
{
    // Without a connection the list stays empty, and locationId then throws for want of a choice.
    if (!connection())
        return;
    try {
        // Name and id are added in the same step, so the place chosen in the box is also the place
        // of its id.
        for (const LocationChoice& location : ReorderStore(*connection()).locations()) {
            cboLocID->addItem(location.name);
            locationIds_.push_back(location.id);
        }
    } catch (const core::Error&) {
        // The list stays as far as it was read; every lookup then names the fault.
    }
}

std::int64_t ReorderScreen::locationId() const
{
    // Qt gives -1 when nothing is chosen. With three locations, 0 to 2 are accepted.
    const int at = cboLocID->currentIndex();
    if (at < 0 || at >= int(locationIds_.size()))
        throw core::Error(QStringLiteral("Subscript out of range"), 9);
    return locationIds_[at];
}

bool ReorderScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<ReorderLevels> levels = ReorderStore(*connection()).find(locationId(), key.text);
    // After a change of location a missing row leaves the boxes as they are. In any other lookup
    // they are filled with default levels, so the previous item's quantities do not linger. Both
    // cases return false, as no row was found.
    if (!levels && keepShownWhenMissing_)
        return false;
    const ReorderLevels shown = levels.value_or(ReorderLevels{});
    txtMinLevel->setText(shown.minimum.toPlainString());
    txtMaxLevel->setText(shown.maximum.toPlainString());
    txtOrdLevel->setText(shown.reorder.toPlainString());
    txtProjSales->setText(shown.projectedSales.toPlainString());
    return levels.has_value();
}

void ReorderScreen::saveRow(const widgets::SetupKey& key)
{
    // Read before the quantities, so a missing location is reported first.
    const std::int64_t location = locationId();
    // The boxes are read in the order written; if one fails, those after it are not read and
    // nothing is saved.
    const ReorderLevels levels{core::typedDecimal(txtMinLevel->text(), "The minimum level"),
                               core::typedDecimal(txtMaxLevel->text(), "The maximum level"),
                               core::typedDecimal(txtOrdLevel->text(), "The re-order level"),
                               core::typedDecimal(txtProjSales->text(), "The projected sales")};
    ReorderStore(*connection()).save(location, key.text, levels);
}

void ReorderScreen::removeRow(const widgets::SetupKey& key)
{
    ReorderStore(*connection()).remove(locationId(), key.text);
}

void ReorderScreen::reportFailure(const core::Error& error, const QString& procedure)
{
    widgets::errorBox(error, procedure, "ctlReorder");
}

void ReorderScreen::locationChosen()
{
    // Choosing a location looks nothing up until there is a usable item code and saving is
    // enabled.
    if (!cmdSave->isEnabled() || !key().ready())
        return;
    // Set for this lookup alone. With a minimum of 10 shown for one location, choosing another
    // that has no row keeps the 10, whereas a lookup with the flag down would show the default.
    keepShownWhenMissing_ = true;
    lookUp();
    keepShownWhenMissing_ = false;
}

void ReorderScreen::findItem()
{
    // The item chosen goes into the key box. The finder is a member, so each press of the button
    // uses the same one.
    finder::Lookup lookup{"Items", "icitemv"};
    finder::lookUpInto(txtItemID, finder_, connection(), lookup, finder::FocusAfter::BoxWhenChosen);
}

}  // namespace inventory
