/*
 * Builds a three-tab form for one set of inventory options and moves it between the widgets and an
 * InventoryOptions value. The constructor only creates and wires widgets; setUp() then fills the
 * lists, shows defaults and, given a connection, loads the locations and the stored options.
 * showOptions() and options() are the two directions of one mapping, so a new option needs a line
 * in both. save() has the store check the values, writes them and closes the screen. The index
 * into kBooks is shared by txtBook, cmdFindBook and InventoryOptions::books, so their orders must
 * agree.
 */
#include "inventory/setup/options_screen.h"

#include "finder/lookup.h"
#include "inventory/setup/inventory_options_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvIcSetup.ctlIcSetup", OptionsScreen);

namespace {

// Describes one label, box and find button of the books frame. The constructor builds all of them
// from this table in a single loop.
struct BookBox {
    const char* caption;
    const char* box;
    const char* button;
    // Row and column count whole label-box-button groups, not grid cells; the constructor turns
    // the column into cells.
    int row;
    int column;
};

// In the order of OptionBook; placed in two columns as the frame shows them.
const BookBox kBooks[kOptionBooks] = {
    {"Purchases:", "txtPrBookID", "cmdFindPr", 0, 0},           {"Productions:", "txtPrdBookID", "cmdFindPrd", 1, 1},
    {"Returns:", "txtRtBookID", "cmdFindRt", 1, 0},             {"Consumptions:", "txtCnsBookID", "cmdFindCs", 2, 0},
    {"Transfers:", "txtTrBookID", "cmdFindTr", 3, 0},           {"Sales:", "txtSlBookID", "cmdFindSl", 0, 1},
    {"Payment Receipts:", "txtPyRecBookID", "cmdFPYRec", 2, 1}, {"POS Adjustments:", "txtAdjBookID", "cmdPOSAdj", 3, 1},
    {"Assemblies:", "txtAsmBookID", "cmdAsmFind", 4, 1},
};

QCheckBox* check(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

OptionsScreen::OptionsScreen(QWidget* parent) : ModuleControl(parent)
{
    SSTab1 = new QTabWidget(this);
    // The pages are created without a parent because addTab() hands them to the tab widget, which
    // then owns them.
    auto* general = new QWidget;
    auto* segments = new QGroupBox("Segments Detail", general);
    auto* segmentGrid = new QGridLayout(segments);
    for (int i = 0; i < 3; ++i) {
        // Object names and labels count from 1 while the array counts from 0, so i = 0 gives
        // txtSegment1Name and "Segment 1:".
        txtSegmentName[i] = widgets::typedBox(segments, QString("txtSegment%1Name").arg(i + 1).toUtf8().constData(), 15);
        segmentGrid->addWidget(new QLabel(QString("Segment %1:").arg(i + 1), segments), i, 0);
        segmentGrid->addWidget(txtSegmentName[i], i, 1);
    }
    txtOpt4 = widgets::typedBox(segments, "txtOpt4", 15);
    txtOpt5 = widgets::typedBox(segments, "txtOpt5", 15);
    segmentGrid->addWidget(new QLabel("Optional 4:", segments), 3, 0);
    segmentGrid->addWidget(txtOpt4, 3, 1);
    segmentGrid->addWidget(new QLabel("Optional 5:", segments), 4, 0);
    segmentGrid->addWidget(txtOpt5, 4, 1);
    cboCostMethod = new QComboBox(general);
    cboCostMethod->setObjectName("cboCostMethod");
    cboCurrentLocID = new QComboBox(general);
    cboCurrentLocID->setObjectName("cboCurrentLocID");
    auto* generalGrid = new QGridLayout(general);
    generalGrid->addWidget(segments, 0, 0, 1, 2);
    generalGrid->addWidget(new QLabel("Costing Method:", general), 1, 0);
    generalGrid->addWidget(cboCostMethod, 1, 1);
    generalGrid->addWidget(new QLabel("Current Location ID:", general), 2, 0);
    generalGrid->addWidget(cboCurrentLocID, 2, 1);
    SSTab1->addTab(general, "General");

    auto* integration = new QWidget;
    auto* books = new QGroupBox("Account Books Linkage", integration);
    auto* bookGrid = new QGridLayout(books);
    for (int i = 0; i < kOptionBooks; ++i) {
        txtBook[i] = widgets::typedBox(books, kBooks[i].box, 2);
        // Read-only stops typing but not setText(), so the user changes a book through the find
        // button beside it.
        txtBook[i]->setReadOnly(true);
        cmdFindBook[i] = widgets::lookupButton(books);
        cmdFindBook[i]->setObjectName(kBooks[i].button);
        // Each group takes three grid columns. Group column 0 uses cells 0 to 2 and group column 1
        // uses cells 3 to 5, so the Sales label is in cell 3, its box in 4 and its button in 5.
        const int column = kBooks[i].column * 3;
        bookGrid->addWidget(new QLabel(kBooks[i].caption, books), kBooks[i].row, column);
        bookGrid->addWidget(txtBook[i], kBooks[i].row, column + 1);
        bookGrid->addWidget(cmdFindBook[i], kBooks[i].row, column + 2);
        // The index is captured by value, since the loop variable no longer exists when the button
        // is clicked.
        connect(cmdFindBook[i], &QPushButton::clicked, this, [this, i] { findBook(i); });
    }
    cboAccLink = new QComboBox(integration);
    cboAccLink->setObjectName("cboAccLink");
    txtWHTaxAcc = widgets::typedBox(integration, "txtWHTaxAcc", 15);
    txtWHPer = widgets::typedBox(integration, "txtWHPer", 15);
    auto* integrationGrid = new QGridLayout(integration);
    integrationGrid->addWidget(books, 0, 0, 1, 2);
    integrationGrid->addWidget(new QLabel("Acconts Linkage on:", integration), 1, 0);
    integrationGrid->addWidget(cboAccLink, 1, 1);
    integrationGrid->addWidget(new QLabel("W.H. Tax Account:", integration), 2, 0);
    integrationGrid->addWidget(txtWHTaxAcc, 2, 1);
    integrationGrid->addWidget(new QLabel("W.H. Percentage:", integration), 3, 0);
    integrationGrid->addWidget(txtWHPer, 3, 1);
    SSTab1->addTab(integration, "Integration");

    auto* others = new QWidget;
    auto* frame = new QGroupBox("Other Options", others);
    auto* column = new QVBoxLayout(frame);
    chkNegIC = check(frame, "chkNegIC", "Allow negative inventory levels");
    chkSrNo = check(frame, "chkSrNo", "Error on empty Serial No.");
    chkAllowLocID = check(frame, "chkAllowLocID", "Allow location code edit");
    chkCDateOnly = check(frame, "chkCDateOnly", "Restrict current date transactions");
    chkNoPost = check(frame, "chkNoPost", "Do not post transfers, assemblies and cost of sales to accounts");
    for (QCheckBox* box : {chkNegIC, chkSrNo, chkAllowLocID, chkCDateOnly, chkNoPost})
        column->addWidget(box);
    (new QVBoxLayout(others))->addWidget(frame);
    SSTab1->addTab(others, "Others");

    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    auto* layout = new QGridLayout(this);
    layout->addWidget(SSTab1, 0, 0, 1, 3);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(cmdClose, 1, 2);
    connect(cmdSave, &QPushButton::clicked, this, &OptionsScreen::save);
    connect(cmdClose, &QPushButton::clicked, this, &OptionsScreen::closeHost);
}

// Works in a fixed order: list entries, defaults, locations, stored options, and last the lock on
// the account link. Without a connection it stops after the defaults and the location list stays
// empty.
void OptionsScreen::setUp()
{
    // The options keep the position in this list, not the text: FIFO is 0, LIFO 1, Moving Average
    // 2. Reordering the entries would change the meaning of stored values, and the same holds for
    // the account link below. Both lists must be filled before showOptions(), because an index
    // cannot be selected in an empty combo box.
    cboCostMethod->addItems({"FIFO", "LIFO", "Moving Average"});
    cboAccLink->addItems({"Segment 1", "Segment 2", "Segment 3"});
    showOptions(InventoryOptions{});
    if (!connection())
        return;
    InventoryOptionsStore store(*connection());
    widgets::guarded(this, [&] {
        for (const auto& [id, name] : store.locations()) {
            // The name and its id are added together, so entry n of the combo box belongs to
            // locationIds_[n]. The list must therefore not be sorted or filtered on its own.
            cboCurrentLocID->addItem(name);
            locationIds_.push_back(id);
        }
        // A combo box selects its first entry by itself when it is filled. Clearing that keeps the
        // first location from being saved as if the user had chosen it.
        cboCurrentLocID->setCurrentIndex(-1);
        // Comes after the locations, as showOptions() can only select an id that is already in
        // locationIds_. When nothing is stored, the defaults remain on screen.
        if (const auto stored = store.load())
            showOptions(*stored);
        cboAccLink->setEnabled(!store.accountLinkLocked());
    });
}

// Copies the options into the widgets and is the counterpart of options().
void OptionsScreen::showOptions(const InventoryOptions& options)
{
    for (int i = 0; i < 3; ++i)
        txtSegmentName[i]->setText(options.segmentNames[i]);
    for (int i = 0; i < kOptionBooks; ++i)
        txtBook[i]->setText(options.books[i]);
    chkSrNo->setChecked(options.errorOnEmptySerial);
    chkNegIC->setChecked(options.allowNegative);
    cboCostMethod->setCurrentIndex(options.costingMethod);
    cboAccLink->setCurrentIndex(options.accountLink);
    // Translates the stored id into a list position: with ids 4, 7 and 9, a current location of 7
    // selects entry 1. If the id is unset or not in the list, the selection is left as it was.
    for (int entry = 0; entry < int(locationIds_.size()); ++entry)
        if (options.currentLocation == locationIds_[entry]) {
            cboCurrentLocID->setCurrentIndex(entry);
            break;
        }
    chkAllowLocID->setChecked(options.allowLocation);
    chkCDateOnly->setChecked(options.currentDateOnly);
    chkNoPost->setChecked(options.noPost);
    txtOpt5->setText(options.optionFive);
    txtOpt4->setText(options.optionFour);
    txtWHTaxAcc->setText(options.withholdingAccount);
    txtWHPer->setText(options.withholdingPercent);
}

// Collects the widgets into a new value without checking it; save() leaves that to the store.
InventoryOptions OptionsScreen::options() const
{
    InventoryOptions options;
    // The company comes from the CompanyID property set by the host, not from a widget, and
    // showOptions() does not change it.
    options.companyId = companyId_;
    for (int i = 0; i < 3; ++i)
        options.segmentNames[i] = txtSegmentName[i]->text();
    options.optionFour = txtOpt4->text();
    options.optionFive = txtOpt5->text();
    options.costingMethod = cboCostMethod->currentIndex();
    options.accountLink = cboAccLink->currentIndex();
    for (int i = 0; i < kOptionBooks; ++i)
        options.books[i] = txtBook[i]->text();
    const int entry = cboCurrentLocID->currentIndex();
    // Entry -1 means that no location is selected and becomes an empty optional. Testing it first
    // also keeps -1 from being used as an index.
    options.currentLocation = entry >= 0 ? std::optional<int>(locationIds_[entry]) : std::nullopt;
    options.allowLocation = chkAllowLocID->isChecked();
    options.currentDateOnly = chkCDateOnly->isChecked();
    options.allowNegative = chkNegIC->isChecked();
    options.errorOnEmptySerial = chkSrNo->isChecked();
    options.noPost = chkNoPost->isChecked();
    options.withholdingAccount = txtWHTaxAcc->text();
    options.withholdingPercent = txtWHPer->text();
    return options;
}

void OptionsScreen::save()
{
    if (!connection())
        return;
    InventoryOptionsStore store(*connection());
    // Read once, so that the values checked are the same as the values written.
    const InventoryOptions shown = options();
    // An empty message means the values may be saved. Otherwise the screen stays open with the
    // user's entries unchanged.
    if (const QString message = store.saveMessage(shown); !message.isEmpty()) {
        widgets::warn(this, message);
        return;
    }
    // The screen closes only after a successful write; after a failure the entries are still there
    // for another try.
    if (widgets::guarded(this, [&] { store.save(shown); }))
        closeHost();
}

// Serves all the book buttons; book is the index the constructor bound to the clicked one. The
// present content of the box is passed along to the lookup.
void OptionsScreen::findBook(int book)
{
    finder::lookUpInto(txtBook[book], finder_, connection(),
                       {"Books", "GLBOOKS", {}, {}, 0, txtBook[book]->text(), 0, window()}, finder::FocusAfter::Stays);
}

}  // namespace inventory
