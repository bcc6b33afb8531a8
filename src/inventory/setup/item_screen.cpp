/*
 * Edits one item of the item master: its segments and serial, units, barcodes, taxes, options and
 * picture. Leaving the serial box runs loadItem, which asks ItemStore for the composed code and
 * hands over to showItem or showNewItem; save gathers the screen again through itemOnScreen.
 * units_ and codes_ hold the rows behind the two grids. stored_ and serialProposed_ are set along
 * these paths and tell save whether to update, add under a proposed serial or add under a typed
 * one.
 */
#include "inventory/setup/item_screen.h"

#include "addon/keyboard_addon.h"
#include "core/error.h"
#include "core/item_code.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "inventory/setup/item_serial.h"
#include "inventory/setup/item_store.h"
#include "inventory/setup/item_units.h"
#include "inventory/setup/segment_store.h"
#include "platform/prompts/prompts.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_column.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlIcitem", ItemScreen);

namespace {

QLineEdit* box(QWidget* parent, const char* name, int width = 0)
{
    QLineEdit* edit = width > 0 ? widgets::typedBox(parent, name, width) : new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit* shown(QWidget* parent, const char* name)
{
    QLineEdit* edit = widgets::shownBox(parent);
    edit->setObjectName(name);
    return edit;
}

QString cell(const widgets::ClsGrid& grid, int row, int col)
{
    return grid.value(row, qint16(col)).toString();
}

}  // namespace

ItemScreen::ItemScreen(QWidget* parent) : ModuleControl(parent)
{
    auto* segments = new QGroupBox("Segments Information", this);
    auto* top = new QGridLayout(segments);
    for (int i = 0; i < 3; ++i) {
        lblSegID[i] = new QLabel(QString("Segment %1 ID:").arg(i + 1), segments);
        lblSegID[i]->setObjectName(QString("lblSeg%1ID").arg(i + 1));
        // Two characters for each segment and four for the serial below make up a code such as
        // 01-02-03-0001; checkSegment and loadItem refuse shorter entries.
        txtSegID[i] = widgets::typedBox(segments, QString("txtSeg%1ID").arg(i + 1).toUtf8().constData(), 2);
        txtSegmentName[i] = shown(segments, QString("txtSegment%1Name").arg(i + 1).toUtf8().constData());
        top->addWidget(lblSegID[i], i, 0);
        top->addWidget(txtSegID[i], i, 1);
        top->addWidget(txtSegmentName[i], i, 3, 1, 4);
    }
    for (int i = 0; i < 4; ++i) {
        cmdFind[i] = widgets::lookupButton(segments);
        cmdFind[i]->setObjectName(QString("cmdFind%1").arg(i + 1));
        top->addWidget(cmdFind[i], i, 2);
    }
    lblItemId = new QLabel("Ite&m ID:", segments);
    txtItemID = widgets::typedBox(segments, "txtItemID", 4);
    widgets::focusOnLabelClick(lblItemId, txtItemID);
    cmdNew = new QPushButton("New", segments);
    cmdNew->setObjectName("cmdNew");
    item = box(segments, "item", 15);
    cmdUp = new QPushButton("+", segments);
    cmdDown = new QPushButton("-", segments);
    ItemName = box(segments, "ItemName", 70);
    top->addWidget(lblItemId, 3, 0);
    top->addWidget(txtItemID, 3, 1);
    top->addWidget(cmdNew, 3, 3);
    top->addWidget(item, 3, 4);
    top->addWidget(cmdUp, 3, 5);
    top->addWidget(cmdDown, 3, 6);
    top->addWidget(ItemName, 4, 1, 1, 6);

    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(basicPage(), "&Basic Information");
    SSTab1->addTab(additionalPage(), "&Additional Information");
    SSTab1->addTab(otherPage(), "&Other Information");

    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;
    auto* layout = new QGridLayout(this);
    layout->addWidget(segments, 0, 0, 1, 4);
    layout->addWidget(SSTab1, 1, 0, 1, 4);
    layout->addWidget(cmdSave, 2, 1);
    layout->addWidget(cmdDelete, 2, 2);
    layout->addWidget(cmdClose, 2, 3);
    // Has to come last: it connects and validates controls that the code above and the three page
    // functions create.
    wire();
}

ItemScreen::~ItemScreen() = default;

QWidget* ItemScreen::basicPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grdUnits = new widgets::DataGrid(page);
    grdUnits->setObjectName("grdUnits");
    grdUnits->setColumns({widgets::GridColumn::text("Unit", 1200), widgets::GridColumn::text("Conversion", 1000)});
    grdUnits->setWrapCellPointer(true);
    grdLink = new widgets::DataGrid(page);
    grdLink->setObjectName("grdLink");
    grdLink->setColumns({widgets::GridColumn::text("Linked Barcodes", 2400)});
    for (widgets::DataGrid* g : {grdUnits, grdLink}) {
        g->setAllowAddNew(true);
        g->setAllowDelete(true);
    }
    // units_ and codes_ hold the cells that the grids show, starting with columns but no rows;
    // wherever the code refills them, attach follows.
    units_.setDims(0, 2);
    units_.attach(grdUnits);
    codes_.setDims(0, 1);
    codes_.attach(grdLink);
    cmdAutoGen = new QPushButton("Generate", page);
    // Locked, not disabled: its label's access key and a click reach it.
    txtStockUnit = box(page, "txtStockUnit");
    txtStockUnit->setReadOnly(true);
    txtPicFile = shown(page, "txtPicFile");
    cmdBrowse = new QPushButton("Browse Picture", page);
    chkStretch = new QCheckBox("Auto Stretch", page);
    chkStretch->setChecked(true);
    imgPic = new QLabel(page);
    imgPic->setFixedSize(widgets::DesignUnits(imgPic).size(3690, 3240));
    chkInactive = new QCheckBox("In-Active", page);
    grid->addWidget(new QLabel("UOMs:", page), 0, 0);
    grid->addWidget(grdUnits, 1, 0, 3, 2);
    grid->addWidget(new QLabel("Barcodes:", page), 0, 2);
    grid->addWidget(grdLink, 1, 2, 2, 2);
    grid->addWidget(cmdAutoGen, 3, 3);
    auto* lblStockUnit = new QLabel("S&tocking Unit:", page);
    widgets::focusOnLabelClick(lblStockUnit, txtStockUnit);
    grid->addWidget(lblStockUnit, 4, 0);
    grid->addWidget(txtStockUnit, 4, 1);
    grid->addWidget(new QLabel("Picture File:", page), 5, 0);
    grid->addWidget(txtPicFile, 5, 1, 1, 2);
    grid->addWidget(cmdBrowse, 5, 3);
    grid->addWidget(chkStretch, 6, 0);
    grid->addWidget(chkInactive, 6, 1);
    grid->addWidget(imgPic, 0, 4, 7, 1);
    return page;
}

QWidget* ItemScreen::additionalPage()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox("&Optional Information Description: (100 characters max)", page);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 3; ++i) {
        txtComm[i] = box(frame, QString("txtComm%1").arg(i + 1).toUtf8().constData(), 100);
        grid->addWidget(new QLabel(QString("Optional Field %1:").arg(i + 1), frame), i, 0);
        grid->addWidget(txtComm[i], i, 1, 1, 3);
    }
    for (int i = 0; i < 2; ++i) {
        // Index 0 and 1 stand for the optional codes 4 and 5, so names and captions use i + 4;
        // showOptionName and findOption shift in the same way.
        lblSeg[i] = new QLabel(QString("Optional %1:").arg(i + 4), frame);
        lblSeg[i]->setObjectName(QString("lblSeg%1").arg(i + 4));
        txtOpt[i] = box(frame, QString("txtOpt%1").arg(i + 4).toUtf8().constData(), 2);
        cmdFindOpt[i] = widgets::lookupButton(frame);
        txtOptName[i] = shown(frame, "txtOptName");
        grid->addWidget(lblSeg[i], 3 + i, 0);
        grid->addWidget(txtOpt[i], 3 + i, 1);
        grid->addWidget(cmdFindOpt[i], 3 + i, 2);
        grid->addWidget(txtOptName[i], 3 + i, 3);
    }
    (new QGridLayout(page))->addWidget(frame, 0, 0);
    return page;
}

QWidget* ItemScreen::otherPage()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox("Serial Number && Tax information", page);
    auto* grid = new QGridLayout(frame);
    txtBarcode = box(frame, "txtBarcode");
    txtcrdate = new widgets::DatePicker(QDate::currentDate(), frame);
    txtcrdate->setObjectName("txtcrdate");
    grid->addWidget(new QLabel("Serial Number:", frame), 0, 0);
    grid->addWidget(txtBarcode, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Creation Date ", frame), 1, 0);
    grid->addWidget(txtcrdate, 1, 1);
    for (int i = 0; i < 5; ++i) {
        cboTaxClass[i] = new QComboBox(frame);
        // The object names run one behind the captions: the list captioned Sale Tax 2 is
        // cboTaxClass1, and the first has no number at all.
        cboTaxClass[i]->setObjectName(i == 0 ? QString("cboTaxClass") : QString("cboTaxClass%1").arg(i));
        grid->addWidget(new QLabel(QString("Sale Tax %1:").arg(i + 1), frame), 2 + i, 0);
        grid->addWidget(cboTaxClass[i], 2 + i, 1, 1, 2);
    }
    txtEItemID = box(frame, "txtEItemID");
    cmdEItemFind = widgets::lookupButton(frame);
    txtEItemName = shown(frame, "txtEItemName");
    grid->addWidget(new QLabel("Empty Item Code:", frame), 7, 0);
    grid->addWidget(txtEItemID, 7, 1);
    grid->addWidget(cmdEItemFind, 7, 2);
    grid->addWidget(txtEItemName, 8, 1, 1, 2);
    (new QGridLayout(page))->addWidget(frame, 0, 0);
    return page;
}

void ItemScreen::wire()
{
    for (int i = 0; i < 3; ++i)
        validator_.validateOnLeave(txtSegID[i], [this, i] { return checkSegment(i); });
    validator_.validateOnLeave(txtItemID, [this] { return loadItem(); });
    for (int i = 0; i < 2; ++i) {
        validator_.validateOnLeave(txtOpt[i], [this, i] { return checkOption(i); });
        connect(cmdFindOpt[i], &QPushButton::clicked, this, [this, i] { findOption(i); });
    }
    validator_.validateOnLeave(txtEItemID, [this] {
        showEmptyItem();
        return true;
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { find(i); });
    // textChanged comes from typing and from setText alike, so the full code in item also follows
    // newSerial, stepSerial and find. The handler reads the segment boxes, which therefore have to
    // be filled before the serial.
    connect(txtItemID, &QLineEdit::textChanged, this, [this] {
        item->setText(core::ItemCode(txtSegID[0]->text(), txtSegID[1]->text(), txtSegID[2]->text(),
                                     txtItemID->text()).text());
    });
    // textEdited comes from the user alone: typing over a proposed serial turns it into a typed
    // one, while the setText in newSerial leaves the mark alone.
    connect(txtItemID, &QLineEdit::textEdited, this, [this] { serialProposed_ = false; });
    connect(cmdNew, &QPushButton::clicked, this, &ItemScreen::newSerial);
    connect(cmdUp, &QPushButton::clicked, this, [this] { stepSerial(1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { stepSerial(-1); });
    connect(cmdAutoGen, &QPushButton::clicked, this, &ItemScreen::generateCode);
    grdUnits->setBeforeUpdate([this] { return checkUnitRow(); });
    connect(txtPicFile, &QLineEdit::textChanged, this, &ItemScreen::showPicture);
    connect(chkStretch, &QCheckBox::toggled, this, &ItemScreen::showPicture);
    connect(cmdBrowse, &QPushButton::clicked, this, &ItemScreen::browsePicture);
    connect(cmdEItemFind, &QPushButton::clicked, this, &ItemScreen::findEmptyItem);
    connect(cmdSave, &QPushButton::clicked, this, &ItemScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ItemScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &ItemScreen::closeHost);
}

// The captions do more than label: checkSegment uses them in its warnings and find() as the title
// of the lookup.
void ItemScreen::segval(const QString& seg1, const QString& seg2, const QString& seg3)
{
    lblSegID[0]->setText(seg1);
    lblSegID[1]->setText(seg2);
    lblSegID[2]->setText(seg3);
}

void ItemScreen::optval(const QString& opt4, const QString& opt5)
{
    lblSeg[0]->setText(opt4);
    lblSeg[1]->setText(opt5);
}

void ItemScreen::setUp()
{
    if (connection())
        widgets::guarded(this, [&] {
            const QStringList entries = ItemStore(*connection()).taxClassEntries();
            for (QComboBox* list : cboTaxClass) {
                list->addItems(entries);
                // Filling an empty combo box selects its first entry, so the selection is taken
                // back to none.
                list->setCurrentIndex(-1);
            }
        });
    keyboard_ = std::make_unique<addon::KeyboardAddon>();
    keyboard_->attachControls(*this);
}

// Checks the segment at the given level, 0 to 2, under the segments above it. With 01 and 02
// entered, level 1 looks for the key made of both in the store for segment 2. Only a code that is
// too short returns false; an unknown one lets the user go on.
bool ItemScreen::checkSegment(int level)
{
    QStringList codes;
    for (int i = 0; i <= level; ++i)
        codes << txtSegID[i]->text();
    if (codes.contains(QString()))
        return true;
    if (widgets::keyIsShort(codes.back(), 2))
        return false;
    if (!connection())
        return true;
    std::optional<Segment> found;
    widgets::guarded(this, [&] { found = SegmentStore(*connection(), level + 1).find(SegmentStore::key(codes)); });
    txtSegmentName[level]->setText(found ? found->name : QString());
    if (!found && level < 2)
        widgets::warn(this, lblSegID[level]->text() + " not found!");
    return true;
}

// Shows the item whose code the four boxes make up, or a new item when none is stored. Besides
// leaving the serial box, newSerial and stepSerial call it, so it works from the boxes alone. A
// failed query leaves the controls as they were.
bool ItemScreen::loadItem()
{
    for (QLineEdit* part : {txtSegID[0], txtSegID[1], txtSegID[2], txtItemID})
        if (part->text().isEmpty())
            return true;
    if (txtItemID->text().trimmed().size() < 4)
        return false;
    if (!connection())
        return true;
    std::optional<Item> stored;
    if (!widgets::guarded(this, [&] { stored = ItemStore(*connection()).load(itemOnScreen().itemId()); }))
        return true;
    if (stored)
        showItem(*stored);
    else
        showNewItem();
    // save() disables the button after storing; each load, of a stored or a new item, gives it
    // back.
    cmdSave->setEnabled(true);
    for (int i = 0; i < 2; ++i)
        showOptionName(i);
    showEmptyItem();
    return true;
}

// Resets the screen for a code that is not stored. Comments, options and picture are not touched
// here, so they carry over from the item shown before; newSerial clears them itself.
void ItemScreen::showNewItem()
{
    stored_ = false;
    // The description is proposed from the segment names: Shirt, Cotton and Blue give Shirt Cotton
    // Blue.
    QStringList names;
    for (QLineEdit* name : txtSegmentName)
        names << name->text().trimmed();
    ItemName->setText(names.join(' '));
    for (QLineEdit* cleared : {txtStockUnit, txtBarcode, txtEItemID, txtEItemName})
        cleared->clear();
    txtcrdate->setDate(QDate::currentDate());
    // The first tax list starts on its first entry and the others on none. The count is tested
    // because setUp leaves the lists empty without a connection.
    for (int i = 0; i < 5; ++i)
        cboTaxClass[i]->setCurrentIndex(i == 0 && cboTaxClass[i]->count() > 0 ? 0 : -1);
    chkInactive->setChecked(false);
    cmdSave->setText("&Add");
    cmdDelete->setEnabled(false);
    units_.setDims(0, 2);
    units_.attach(grdUnits);
    codes_.setDims(0, 1);
    codes_.attach(grdLink);
}

void ItemScreen::showItem(const Item& stored)
{
    stored_ = true;
    ItemName->setText(stored.description);
    txtSegID[0]->setText(stored.segmentOne);
    txtSegID[1]->setText(stored.segmentTwo);
    txtSegID[2]->setText(stored.segmentThree);
    for (int i = 0; i < 5; ++i) {
        const QString& taxClass = stored.taxClasses[i];
        if (taxClass.isEmpty()) {
            cboTaxClass[i]->setCurrentIndex(-1);
            continue;
        }
        // The stored class is compared with the first character of the entries: class 2 selects
        // the first entry that begins with 2.
        for (int entry = 0; entry < cboTaxClass[i]->count(); ++entry)
            if (cboTaxClass[i]->itemText(entry).left(1) == taxClass) {
                cboTaxClass[i]->setCurrentIndex(entry);
                break;
            }
    }
    txtStockUnit->setText(stored.stockUnit);
    txtBarcode->setText(stored.serialNumber);
    for (int i = 0; i < 3; ++i)
        txtComm[i]->setText(stored.comments[i]);
    txtcrdate->setDate(stored.created);
    txtPicFile->setText(stored.pictureFile);
    txtOpt[0]->setText(stored.optionFour);
    txtOpt[1]->setText(stored.optionFive);
    chkInactive->setChecked(stored.inactive);
    txtEItemID->setText(stored.emptyItemId);
    cmdSave->setText("&Save");
    cmdDelete->setEnabled(true);
    units_.setDims(qint32(stored.units.size()), 2);
    for (int row = 0; row < int(stored.units.size()); ++row) {
        units_.setValue(row, 0, stored.units[row].unit);
        units_.setValue(row, 1, stored.units[row].factor);
    }
    units_.attach(grdUnits);
    codes_.setDims(qint32(stored.codes.size()), 1);
    for (int row = 0; row < stored.codes.size(); ++row)
        codes_.setValue(row, 0, stored.codes[row]);
    codes_.attach(grdLink);
}

// Takes a snapshot of the controls as an Item, the counterpart of showItem. Units and barcodes
// come from units_ and codes_, not from the grids, so a row still in edit is missing until the
// grid commits it; save() commits both grids first for that reason.
Item ItemScreen::itemOnScreen() const
{
    Item shownItem;
    shownItem.segmentOne = txtSegID[0]->text();
    shownItem.segmentTwo = txtSegID[1]->text();
    shownItem.segmentThree = txtSegID[2]->text();
    shownItem.serial = txtItemID->text();
    shownItem.description = ItemName->text();
    shownItem.created = txtcrdate->date();
    shownItem.serialNumber = txtBarcode->text();
    for (int i = 0; i < 3; ++i)
        shownItem.comments[i] = txtComm[i]->text();
    shownItem.optionFour = txtOpt[0]->text();
    shownItem.optionFive = txtOpt[1]->text();
    // This is the whole text of the entry, whereas showItem expects the single leading character.
    for (int i = 0; i < 5; ++i)
        shownItem.taxClasses[i] = cboTaxClass[i]->currentIndex() < 0 ? QString() : cboTaxClass[i]->currentText();
    shownItem.stockUnit = txtStockUnit->text();
    shownItem.pictureFile = txtPicFile->text();
    shownItem.inactive = chkInactive->isChecked();
    shownItem.emptyItemId = txtEItemID->text();
    for (int row = 0; row < units_.rowCount(); ++row)
        shownItem.units.push_back({cell(units_, row, 0), cell(units_, row, 1)});
    for (int row = 0; row < codes_.rowCount(); ++row)
        shownItem.codes << cell(codes_, row, 0);
    return shownItem;
}

// Asks the store for a serial in the family of the three segments and prepares a new item with it.
// The order counts: loadItem resets the units and barcodes, so the proposed unit row and the
// generated barcode are put in afterwards.
void ItemScreen::newSerial()
{
    if (!connection())
        return;
    const QString family = itemOnScreen().family();
    ItemStore store(*connection());
    QString serial;
    try {
        serial = store.newSerial(family);
    } catch (const core::Error& error) {
        widgets::warn(this, error.description());
        return;
    }
    txtItemID->setText(serial);
    serialProposed_ = true;
    loadItem();
    std::optional<QString> familyUnit;
    widgets::guarded(this, [&] { familyUnit = store.familyStockUnit(family); });
    if (familyUnit) {
        units_.setDims(1, 2);
        units_.setValue(0, 0, *familyUnit);
        units_.setValue(0, 1, "1");
        units_.attach(grdUnits);
        // The proposed row is the stock unit, as an accepted row of factor 1
        // is: the box names it, so the item saves as proposed.
        txtStockUnit->setText(*familyUnit);
    }
    // Runs before the boxes are cleared, so the barcode is made with the option 4 still on the
    // screen.
    generateCode();
    for (QLineEdit* cleared : {txtComm[0], txtComm[1], txtComm[2], txtOpt[0], txtOpt[1], txtPicFile})
        cleared->clear();
}

// Moves to the serial above or below and shows its item. Nothing happens when steppedSerial gives
// no result. The serial counts as typed, so save() adds a code not yet stored with AddTypedSerial.
void ItemScreen::stepSerial(int step)
{
    const auto serial = steppedSerial(txtItemID->text(), step);
    if (!serial)
        return;
    txtItemID->setText(*serial);
    serialProposed_ = false;
    loadItem();
}

// Builds the barcode from the full code and option 4 and writes it over the first row; further
// rows stay. An empty list gets its one row first, so that there is a cell to write to.
void ItemScreen::generateCode()
{
    const QString code = generatedCode(item->text(), txtOpt[0]->text());
    if (codes_.rowCount() == 0)
        codes_.setDims(1, 1);
    codes_.setValue(0, 0, code);
    codes_.attach(grdLink);
}

// Decides whether the row being edited in the units grid may be accepted. units_ holds the rows
// accepted so far and the grid the new texts, so both go to unitRowWarnings. Any warning refuses
// the row, whether it is marked as a stop or not.
bool ItemScreen::checkUnitRow()
{
    // The row that is being added has no place in units_ yet and is passed as -1.
    const int row = grdUnits->isAddRow(grdUnits->currentRow()) ? -1 : grdUnits->currentRow();
    const ItemUnit edited{grdUnits->text(0), grdUnits->text(1)};
    std::vector<ItemUnit> units;
    for (int r = 0; r < units_.rowCount(); ++r)
        units.push_back({cell(units_, r, 0), cell(units_, r, 1)});
    const auto warnings = unitRowWarnings(units, row, edited);
    for (const UnitWarning& warning : warnings)
        platform::Prompts::message(warning.text, window()->windowTitle(),
                                   warning.stop ? platform::MessageIcon::Critical : platform::MessageIcon::Exclamation);
    if (!warnings.empty())
        return false;
    txtStockUnit->setText(stockUnitAfter(edited, txtStockUnit->text()));
    return true;
}

// An unknown option is reported and cleared instead of holding the user in the box, so the result
// is true in every case. showOptionName does the lookup, and an empty name means not found.
bool ItemScreen::checkOption(int index)
{
    if (txtOpt[index]->text().isEmpty())
        return true;
    showOptionName(index);
    if (txtOptName[index]->text().isEmpty()) {
        platform::Prompts::message("Optional Code Not Found.", "Opt", platform::MessageIcon::Exclamation);
        txtOpt[index]->clear();
    }
    return true;
}

void ItemScreen::showOptionName(int index)
{
    QString name;
    if (connection())
        widgets::guarded(this, [&] {
            name = ItemStore(*connection()).optionName(index + 4, core::leadingNumber(txtOpt[index]->text()));
        });
    txtOptName[index]->setText(name);
}

void ItemScreen::showEmptyItem()
{
    if (txtEItemID->text().isEmpty() || !connection())
        return;
    QString name;
    widgets::guarded(this, [&] { name = ItemStore(*connection()).description(txtEItemID->text()); });
    txtEItemName->setText(name);
}

// Runs on a change of path or of the stretch box. With stretch on the picture is scaled to the
// fixed frame; with it off it keeps its own size and is cut at the edge. An empty path or a
// missing file clears the frame.
void ItemScreen::showPicture()
{
    const QString file = txtPicFile->text();
    imgPic->setScaledContents(chkStretch->isChecked());
    imgPic->setFixedSize(widgets::DesignUnits(imgPic).size(3690, 3240));
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        imgPic->clear();
        return;
    }
    QPixmap picture;
    if (picture.load(file))
        imgPic->setPixmap(picture);
}

void ItemScreen::save()
{
    if (!connection())
        return;
    // A units or codes row still in edit is written first; a refused one stops the save.
    for (widgets::DataGrid* grid : {grdUnits, grdLink})
        if (grid->isRowDirty() && !grid->commitRow())
            return;
    const Item shownItem = itemOnScreen();
    if (const QString message = ItemStore::saveMessage(shownItem); !message.isEmpty()) {
        widgets::warn(this, message);
        return;
    }
    // An item loaded from the store or saved before is updated. A new one is added with
    // AddNewSerial while the serial from newSerial stands, and with AddTypedSerial once it was
    // typed or stepped to.
    const ItemSave how = stored_ ? ItemSave::Existing
                                 : serialProposed_ ? ItemSave::AddNewSerial : ItemSave::AddTypedSerial;
    QString saved;
    try {
        saved = ItemStore(*connection()).save(shownItem, auditUser(), how);
    } catch (const CodeNotUnique& error) {
        widgets::reportFailure(this, error.description(), "Barcode");
        return;
    } catch (const core::Error& error) {
        widgets::warn(this, error.description());
        return;
    }
    // The boxes take the code that the store returned. Blocking textChanged keeps its handler from
    // composing item from the boxes, as item is set from the returned code directly.
    const QSignalBlocker blocker(txtItemID);
    txtItemID->setText(core::ItemCode(saved).serial());
    item->setText(saved);
    stored_ = true;
    serialProposed_ = false;
    cmdSave->setEnabled(false);
    txtItemID->setFocus();
}

void ItemScreen::remove()
{
    if (!connection())
        return;
    // The code comes from the boxes as they stand, which may have changed since the last load, so
    // the item is looked up again before the question is asked.
    const QString itemId = itemOnScreen().itemId();
    ItemStore store(*connection());
    std::optional<Item> stored;
    if (!widgets::guarded(this, [&] { stored = store.load(itemId); }, "Delete"))
        return;
    if (stored && widgets::confirm(this, "Are you sure you want to delete this item?", "Delete")
        && !widgets::guarded(this, [&] { store.remove(itemId); }))
        return;
    SSTab1->setCurrentIndex(0);
    txtItemID->setFocus();
}

// Opens the finder for a segment, level 0 to 2, or for the item, level 3, and puts the choice into
// the boxes. Segment choices stay within the segments above. With 01, 02 and 03 entered, level 2
// starts at 01-02-03 and lists rows whose Seg2ID is 01-02; level 0 has no filter.
void ItemScreen::find(int level)
{
    if (!connection())
        return;
    QStringList codes;
    for (QLineEdit* part : txtSegID)
        codes << part->text();
    finder::Lookup lookup;
    lookup.owner = window();
    if (level < 3) {
        lookup.caption = lblSegID[level]->text();
        lookup.dataMember = QString("ICSEG%1").arg(level + 1);
        lookup.initKeyValue = codes.mid(0, level + 1).join('-');
        if (level > 0) {
            lookup.filter = level == 1 ? "Seg1ID = ?" : "Seg2ID = ?";
            lookup.filterValues = {codes.mid(0, level).join('-')};
        }
    } else {
        lookup.caption = lblItemId->text();
        lookup.dataMember = "ICITEMV";
        lookup.initKeyValue = item->text();
        // The items are narrowed to the family only when all three segments are filled; otherwise
        // the whole list is offered.
        if (!codes.contains(QString())) {
            lookup.filter = "seg3id = ?";
            lookup.filterValues = {codes.join('-')};
        }
    }
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    if (level < 3) {
        // The chosen key names the parents as well, and only its last two characters belong to
        // this box: 01-02 gives 02.
        if (!chosen.isEmpty())
            txtSegID[level]->setText(chosen.right(2));
        txtSegID[level]->setFocus();
        return;
    }
    if (!chosen.isEmpty()) {
        const core::ItemCode code(chosen);
        for (int i = 0; i < 3; ++i)
            txtSegID[i]->setText(code.segment(i));
        txtItemID->setText(code.serial());
    }
    SSTab1->setCurrentIndex(0);
    // Leaving the serial box is what loads the item, so the focus goes there and no load is made
    // here.
    txtItemID->setFocus();
}

void ItemScreen::findOption(int index)
{
    finder::lookUpInto(txtOpt[index], finder_, connection(),
                       {QString("Optional Fields %1").arg(index + 4), QString("ICOPT%1").arg(index + 4), {}, {}, 0,
                        finder_.initKeyValue(), 0, window()});
}

void ItemScreen::findEmptyItem()
{
    finder::lookUpInto(txtEItemID, finder_, connection(),
                       {lblItemId->text(), "ICITEMV", {}, {}, 0, txtEItemID->text(), 0, window()});
    showEmptyItem();
}

void ItemScreen::browsePicture()
{
    const QString file = platform::Prompts::openFile(
        "Picture File", txtPicFile->text(), "JPG Files (*.jpg);;BMP Files (*.bmp);;GIF Files (*.gif);;All Files (*)");
    // An empty result leaves the present picture; a new path is drawn through textChanged.
    if (!file.isEmpty())
        txtPicFile->setText(file);
}

}  // namespace inventory
