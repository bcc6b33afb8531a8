/*
 * Lets a user enter purchase incentive schemes, calculate them and see which documents a
 * calculation counted and created. SetupScreen supplies the key, save and delete flow and this
 * class overrides its row hooks; reading, writing and deleting go through a short-lived
 * IncentiveStore on the current connection. Calculating works on the stored scheme and not on the
 * boxes, so the Calculate button follows whether the scheme is stored. Both lists are refilled
 * from the store when a key is shown and after a successful calculation.
 */
#include "inventory/incentives/incentive_screen.h"

#include "core/error.h"
#include "core/typed_decimal.h"
#include "finder/lookup.h"
#include "inventory/incentives/incentive_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_column.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICINCN.ctlICIncentives", IncentiveScreen);

namespace {

// Starts at 0.00 so that a box the user never touches still gives saveRow a number to parse.
QLineEdit* quantityBox(QWidget* parent, const char* name)
{
    QLineEdit* box = widgets::typedBox(parent, name, 50);
    box->setText("0.00");
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Both document lists share this shape. The column order matters to fill, which writes the
// location to column 0 and the document number to column 1.
widgets::DataGrid* documentGrid(QWidget* parent, const char* name)
{
    auto* grid = new widgets::DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns({widgets::GridColumn::numeric("Loc ID", 900), widgets::GridColumn::numeric("Doc No", 1200)});
    return grid;
}

}  // namespace

IncentiveScreen::IncentiveScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Statement, .deleteWhenFound = true, .focusKeyAfterDelete = true})
{
    txtIncentiveID = widgets::typedBox(this, "txtIncentiveID", 10);
    cmdFM = widgets::lookupButton(this);
    txtDescp = widgets::typedBox(this, "txtDescp", 50);
    auto* range = new QGroupBox("Incenive Range", this);
    dtpFrom = new widgets::DatePicker(range);
    dtpTo = new widgets::DatePicker(range);
    txtTItemID = widgets::CodeEdit::itemCode(range);
    cmdItemFind = widgets::lookupButton(range);
    txtTQty = quantityBox(range, "txtTQty");
    txtSItemID = widgets::CodeEdit::itemCode(range);
    Command1 = widgets::lookupButton(range);
    txtSQty = quantityBox(range, "txtSQty");
    auto* counted = new QGroupBox("Calculated Documents", this);
    grdE = documentGrid(counted, "grdE");
    auto* created = new QGroupBox("Created Documents", this);
    grdI = documentGrid(created, "grdI");
    cmdCalculate = new QPushButton("Calculate", this);
    // Stays off until showRow finds a stored scheme or a save has put one there.
    cmdCalculate->setEnabled(false);

    auto* fields = new QGridLayout(range);
    fields->addWidget(new QLabel("From Date:", range), 0, 0);
    fields->addWidget(dtpFrom, 0, 1);
    fields->addWidget(new QLabel("To Date:", range), 0, 2);
    fields->addWidget(dtpTo, 0, 3);
    fields->addWidget(new QLabel("Target Item", range), 1, 0);
    fields->addWidget(txtTItemID, 1, 1);
    fields->addWidget(cmdItemFind, 1, 2);
    fields->addWidget(new QLabel("Qty (Stock Unit)", range), 1, 3);
    fields->addWidget(txtTQty, 1, 4);
    fields->addWidget(new QLabel("Source Item", range), 2, 0);
    fields->addWidget(txtSItemID, 2, 1);
    fields->addWidget(Command1, 2, 2);
    fields->addWidget(new QLabel("Qty (Stock Unit)", range), 2, 3);
    fields->addWidget(txtSQty, 2, 4);
    (new QGridLayout(counted))->addWidget(grdE, 0, 0);
    (new QGridLayout(created))->addWidget(grdI, 0, 0);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Incentive ID:", this), 0, 0);
    layout->addWidget(txtIncentiveID, 0, 1);
    layout->addWidget(cmdFM, 0, 2);
    layout->addWidget(txtDescp, 0, 3, 1, 3);
    layout->addWidget(range, 1, 0, 1, 6);
    layout->addWidget(counted, 2, 0, 1, 3);
    layout->addWidget(created, 2, 3, 1, 3);
    layout->addWidget(cmdCalculate, 3, 2);
    // Save, Delete and Close belong to the base class; this screen just gives them their places
    // beside Calculate.
    layout->addWidget(cmdSave, 3, 3);
    layout->addWidget(cmdDelete, 3, 4);
    layout->addWidget(cmdClose, 3, 5);

    // fill writes through these two wrappers and not to the grids directly, so each is tied to its
    // grid before a key can be shown.
    counted_.attach(grdE);
    created_.attach(grdI);
    setKeyBox(txtIncentiveID, KeyKind::Numeric);
    setDesignSize(9000, 6600);
    connect(cmdFM, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtIncentiveID, finder_, connection(),
                           {"Incentives", "ICINCNTQ", {}, {}, 0, txtIncentiveID->text()});
    });
    connect(cmdCalculate, &QPushButton::clicked, this, &IncentiveScreen::calculate);
    // One routine serves both item buttons; the lambda fixes which box receives the chosen item.
    connect(cmdItemFind, &QPushButton::clicked, this, [this] { findItem(txtTItemID); });
    connect(Command1, &QPushButton::clicked, this, [this] { findItem(txtSItemID); });
}

// Loads the scheme into the boxes and tells the base class whether it exists. For an unknown
// number the boxes keep their contents, while the lists are still reloaded and Calculate is turned
// off.
bool IncentiveScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<IncentiveScheme> scheme = IncentiveStore(*connection()).find(key.number);
    if (scheme) {
        txtDescp->setText(scheme->description);
        dtpFrom->setDate(scheme->from);
        dtpTo->setDate(scheme->to);
        txtTItemID->setText(scheme->targetItem);
        txtTQty->setText(scheme->targetQuantity.toPlainString());
        txtSItemID->setText(scheme->sourceItem);
        txtSQty->setText(scheme->sourceQuantity.toPlainString());
    }
    // Runs for an unknown number too; otherwise the lists would go on showing the previous
    // scheme's documents.
    showDocuments(key.number);
    // Only a stored scheme is calculated: the screen's boxes are not saved first.
    cmdCalculate->setEnabled(scheme.has_value());
    return scheme.has_value();
}

void IncentiveScreen::saveRow(const widgets::SetupKey& key)
{
    // The values are matched to IncentiveScheme by position. Both dates share a type, as do both
    // items and both quantities, so a swapped pair would still compile. The quantities are parsed
    // while the argument is built, so an exception from typedDecimal stops the save before the
    // store is called.
    IncentiveStore(*connection())
        .save(key.number, {txtDescp->text(), dtpFrom->date(), dtpTo->date(), txtTItemID->text(),
                           core::typedDecimal(txtTQty->text(), "The target quantity"), txtSItemID->text(),
                           core::typedDecimal(txtSQty->text(), "The source quantity")});
}

void IncentiveScreen::removeRow(const widgets::SetupKey& key)
{
    IncentiveStore(*connection()).remove(key.number);
}

// After a save the stored scheme matches the boxes, so Calculate can be opened; it reads the
// scheme back by its number.
void IncentiveScreen::rowSaved()
{
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCalculate->setEnabled(true);
}

// The base class does its own work first. Calculate is then closed, because there is no longer a
// stored scheme to run.
void IncentiveScreen::rowRemoved()
{
    SetupScreen::rowRemoved();
    cmdCalculate->setEnabled(false);
}

void IncentiveScreen::calculate()
{
    const widgets::SetupKey current = key();
    // Without a usable key or a connection there is nothing to run, and the click is ignored
    // without a message.
    if (!current.ready() || !connection())
        return;
    // The lists are reloaded only once the run has returned, so a failed run leaves them as they
    // were. An error while reading them back is reported the same way; exceptions other than
    // core::Error pass through to the caller.
    try {
        IncentiveStore(*connection()).calculate(current.number, auditUser());
        showDocuments(current.number);
    } catch (const core::Error& error) {
        reportFailure(error, "cmdCalculate_Click");
    }
}

// Needs a connection to be present, which calculate tests for before it gets here.
void IncentiveScreen::showDocuments(std::int64_t scheme)
{
    IncentiveStore store(*connection());
    fill(counted_, store.countedDocuments(scheme));
    fill(created_, store.createdDocuments(scheme));
}

// Sizes the list to the documents before writing any cell. An empty vector gives 0 rows, which
// removes what an earlier scheme left; two documents fill rows 0 and 1.
void IncentiveScreen::fill(widgets::ClsGrid& list, const std::vector<SchemeDocument>& documents)
{
    list.setDims(qint32(documents.size()), 2);
    for (qint32 row = 0; row < qint32(documents.size()); ++row) {
        list.setValue(row, 0, qlonglong(documents[row].locationId));
        list.setValue(row, 1, qlonglong(documents[row].docNo));
    }
}

void IncentiveScreen::findItem(widgets::CodeEdit* box)
{
    // Unlike the lookup on the key box, this one passes FocusAfter::Stays in place of the default.
    finder::lookUpInto(box, finder_, connection(), {"Items", "ICItem", {}, {}, 0, box->text()}, finder::FocusAfter::Stays);
}

}  // namespace inventory
