/*
 * Shows an assembly in two grids, grdMaster for the produced items and grdDetail for the
 * components, and carries it between the form and AssemblyStore. setUp makes the store only when
 * there is a connection, so the methods that use it test it first. Loading a document or
 * refreshing from a bill fills components_ and produced_, and document() reads them back for the
 * totals and the save. Lines are checked one by one as they are committed, and the store may still
 * refuse the document as a whole.
 */
#include "inventory/assembly/assembly_screen.h"

#include "common/company.h"
#include "core/error.h"
#include "costing/document_costing.h"
#include "inventory/assembly/assembly_checks.h"
#include "inventory/assembly/assembly_columns.h"
#include "inventory/assembly/assembly_store.h"
#include "inventory/assembly/voucher_right.h"
#include "platform/db/connection.h"
#include "widgets/cell_value.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "docscreen/frame_lookups.h"
#include "widgets/grid_layout_store.h"
#include "widgets/screen_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

KESTRIX_REGISTER_CONTROL("QvICASMB.ctlAssembly", inventory::assembly::AssemblyScreen);

namespace inventory::assembly {

namespace {

docscreen::FrameValues assemblyValues()
{
    // The host's caption stays; Qty., Waste Item and Serial No. take digits, '-' and '.' alone.
    docscreen::FrameValues values{{}, QSize(9960, 6660), widgets::GridLayoutStore::kestrixKey("ICAsmbCols"),
                                  "ICASMH", "Assemblies", {4, 5, 6}};
    values.keyboardAddon = false;
    return values;
}

// A grid with its two totals beneath, one page of the tab.
QWidget* gridPage(widgets::DataGrid* grid, const QString& first, QLineEdit* firstBox, const QString& second,
                  QLineEdit* secondBox)
{
    // The page starts without a parent: addTab hands it to the tab widget, and the layout makes
    // the grid a child of the page.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    auto* totals = new QWidget(page);
    widgets::FormBuilder totalsForm(totals);
    totalsForm.row({{first, firstBox}, {second, secondBox}});
    layout->addWidget(totals);
    return page;
}

QString plainNumber(core::Decimal value)
{
    return value.toPlainString();
}

}  // namespace

// components_ goes to the base class before its own constructor has run, so the base constructor
// may keep a reference to it but must not use its lines.
AssemblyScreen::AssemblyScreen(QWidget* parent)
    : DocumentScreen(assemblyValues(), components_, parent), components_(assemblyColumns()),
      produced_(assemblyColumns())
{
    widgets::FormBuilder& builder = form();
    const widgets::LookupBox bill = builder.lookupBox("txtBomID", "cmdBOMID");
    txtBomID = bill.box;
    cmdBOMID = bill.button;
    txtBomQty = builder.box("txtBomQty");
    cmdBOMRef = builder.button("cmdBOMRef", "Refresh");
    txtNarration = builder.box("txtNarration", 100);
    txtOrdNo = builder.box("txtOrdNo");
    grdMaster = widgets::named(new widgets::DataGrid(this), "grdMaster");
    txtMasterQty = builder.amountBox("txtMasterQty");
    txtWasteQty = builder.amountBox("txtWasteQty");
    txtTotalQty = builder.amountBox("txtTotalQty");
    txtTotalCost = builder.amountBox("txtTotalCost");
    SSTab1 = widgets::named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(gridPage(grdMaster, "Total Produced Qty:", txtMasterQty, "Total Waste Qty.:", txtWasteQty),
                   "Produced Items");
    SSTab1->addTab(gridPage(grdDetail, "Total Qty.:", txtTotalQty, "Total Cost:", txtTotalCost),
                   "Raw Material");
    cmdPrintGLVoucher = builder.button("cmdPrintGLVoucher", "Print Voucher");
    // The button starts hidden and disabled: setUp shows it to a user with the right to print, and
    // loadDocument enables it when the document has a linked voucher.
    cmdPrintGLVoucher->hide();
    cmdPrintGLVoucher->setEnabled(false);
    builder.row({{"Location ID:", locationPlace()}, {{}, txtLocName, 3}})
        .row({{"Document No.:", docNoPlace()},
              {"BOM ID:", bill.place},
              {"Qty.:", builder.together({txtBomQty, cmdBOMRef})},
              {"Documnt Date:", dtpDocDate}})
        .row({{"Narration:", txtNarration, 3}, {"Sales Order No.:", txtOrdNo}})
        .wide(SSTab1)
        .row({{{}, cmdPrintGLVoucher}, {{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});

    // The components' grid comes before the produced items' grid here, although its page is the
    // second tab.
    QWidget* const order[] = {txtLocID,     cmdFindLoc, cmdNew,    txtDocNo,     cmdFindDoc, txtBomID,
                              cmdBOMID,     cmdBOMRef,  txtBomQty, dtpDocDate,   txtNarration, txtOrdNo,
                              SSTab1,       grdDetail,  grdMaster, cmdPrintGLVoucher, cmdSave,  cmdDelete,
                              cmdClose};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cmdBOMID, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtBomID, lookupFinder(), connection(),
                           {"Bill of Materials", "ICBOMHV", {}, {}, 0, txtBomID->text(), 0, window()});
    });
    connect(cmdBOMRef, &QPushButton::clicked, this, &AssemblyScreen::refreshFromBill);
    connect(cmdSave, &QPushButton::clicked, this, &AssemblyScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &AssemblyScreen::remove);
    connect(cmdPrintGLVoucher, &QPushButton::clicked, this, &AssemblyScreen::printVoucher);
}

AssemblyScreen::~AssemblyScreen() = default;

void AssemblyScreen::setUp()
{
    DocumentScreen::setUp();
    addLineGrid(grdMaster, produced_, widgets::GridLayoutStore::kestrixKey("ICAsmbMCols"));
    // Both grids are built from the same columns, so each hides the one it does not use:
    // components carry no waste mark, and a cost is shown for components alone.
    grdDetail->setColumnShown(WasteItem, false);
    grdMaster->setColumnShown(Cost, false);
    // In editing mode only "ADMIN", exactly so written, changes quantities.
    if (allowEdit() && auditUser() != QLatin1String("ADMIN")) {
        grdDetail->setColumnTyped(Quantity, false);
        grdMaster->setColumnTyped(Quantity, false);
    }
    if (connection()) {
        // The store works through costing_, so the engine is made and given its connection and
        // costing method before the store is built.
        costing_ = std::make_unique<costing::EngineCosting>(kComponentLedgerType);
        costing_->engine().setConnection(*connection());
        costing_->engine().setCostingMethod(inventory().costingMethod());
        store_ = std::make_unique<AssemblyStore>(
            *connection(), *costing_, StockRules{inventory().errorOnEmptySerial(), inventory().allowNegative()});
        // The right is read through the connection, so without one the button stays hidden.
        cmdPrintGLVoucher->setVisible(mayPrintVoucher(*connection(), auditUser()));
    }
    clearForm();
}

void AssemblyScreen::resetHeader()
{
    produced_.clear();
    txtNarration->clear();
    txtOrdNo->clear();
    // Tab 0 is Produced Items, so a cleared form opens on that page.
    SSTab1->setCurrentIndex(0);
}

// The totals come from the same document() that is saved, so the boxes and the document's checks
// work from the same sums.
void AssemblyScreen::computeTotals()
{
    const AssemblyDocument shown = document();
    txtTotalQty->setText(shown.componentQty().format(2));
    txtTotalCost->setText(shown.componentCost().format(2));
    txtMasterQty->setText(shown.producedQty().format(2));
    txtWasteQty->setText(shown.wasteQty().format(2));
}

// Reads the boxes as they stand. The cost and stock lookups made during editing are given this
// header too, so they go by what is on the screen and not by what was last saved.
AssemblyHeader AssemblyScreen::header() const
{
    AssemblyHeader h;
    h.docNo = boxNumber(txtDocNo);
    h.locId = boxNumber(txtLocID);
    h.docDate = dtpDocDate->date();
    h.narration = txtNarration->text();
    h.ordNo = core::Decimal::leading(txtOrdNo->text());
    h.bomId = boxNumber(txtBomID);
    h.bomQty = core::Decimal::leading(txtBomQty->text());
    return h;
}

// In editing mode the number in the box is kept, so the save goes to that document; otherwise it
// becomes 0, which marks a new one.
AssemblyDocument AssemblyScreen::document() const
{
    AssemblyDocument d;
    d.header = header();
    // A new document takes its number at saving.
    if (!allowEdit())
        d.header.docNo = 0;
    d.components = components_.lines();
    d.produced = produced_.lines();
    return d;
}

// Returns false without a store or when the document is not found. The boxes and grids are filled
// only after the load has succeeded, so in both cases, and on an exception, they stay as they
// were.
bool AssemblyScreen::loadDocument(std::int32_t docNo)
{
    if (!store_)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<AssemblyLoad> load;
    try {
        load = store_->load(boxNumber(txtLocID), docNo);
    } catch (...) {
        // Qt stacks override cursors, so this path must take its own off before the error goes on,
        // or the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!load)
        return false;
    const AssemblyHeader& h = load->document.header;
    dtpDocDate->setDate(h.docDate);
    txtNarration->setText(h.narration);
    txtOrdNo->setText(plainNumber(h.ordNo));
    txtBomID->setText(QString::number(h.bomId));
    txtBomQty->setText(plainNumber(h.bomQty));
    linkedVoucher_ = load->linkDetId;
    // A link of 0 means there is no voucher to print, and printVoucher tests the same value again.
    cmdPrintGLVoucher->setEnabled(linkedVoucher_ > 0);
    // The lines are moved out of load, so they must not be read from it after this.
    components_.setLines(std::move(load->document.components));
    produced_.setLines(std::move(load->document.produced));
    return true;
}

// Puts the cost of a newly found item into the component row being edited. Produced rows are
// passed over: their Cost column is hidden, and their rates come from sharing the components'
// total.
void AssemblyScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    if (!item || lineGrid() != grdDetail || !store_)
        return;
    try {
        grdDetail->setValue(Cost, widgets::decimalCell(store_->costOf(item->itemId, header())));
    } catch (const core::Error&) {
        // A cost that cannot be read leaves the cell as it was; the save asks again.
    }
}

bool AssemblyScreen::componentsInEdit() const
{
    return lineGrid() == grdDetail;
}

// Returns false after telling the user why the line cannot be kept. A produced line needs only the
// blank checks, since it takes nothing from stock; a component is also checked against the stock
// together with the other components.
bool AssemblyScreen::lineMayBeCommitted()
{
    widgets::TypedLines<AssemblyLine>& lines = componentsInEdit() ? components_ : produced_;
    const StockRules rules{inventory().errorOnEmptySerial(), inventory().allowNegative()};
    const AssemblyLine line = lines.lineInEdit(*lineGrid());
    if (auto refusal = blankRefusal(line, rules)) {
        showRefusal(*refusal);
        return false;
    }
    if (!componentsInEdit() || !store_)
        return true;
    std::vector<AssemblyLine> all = components_.lines();
    // A row beyond the stored lines is one not yet added, so it is appended for the check. A
    // negative current row becomes a huge index here and goes the same way.
    auto row = std::size_t(grdDetail->currentRow());
    if (row < all.size()) {
        // The edited line replaces its stored copy so that it counts once: a quantity changed from
        // 3 to 5 asks for 5, not 8. The change is made to a copy of the list, so a refusal leaves
        // components_ alone.
        all[row] = line;
    } else {
        all.push_back(line);
        row = all.size() - 1;
    }
    const AssemblyHeader h = header();
    const auto refusal = componentStockRefusal(all, row, rules, [&](const QString& code, bool serial) {
        return store_->stockOf(code, serial, h);
    });
    if (!refusal)
        return true;
    showRefusal(*refusal);
    return false;
}

void AssemblyScreen::showRefusal(const AssemblyRefusal& refusal)
{
    refuse(refusal.message, refusal.icon, refusal.title, nullptr);
}

// The order of the tests matters. Both grids commit their open rows first, so that values still
// being typed are part of document(), and a row that cannot be committed stops the save before the
// store is called.
void AssemblyScreen::save()
{
    AssemblySave saved;
    if (!store_ || !grdDetail->commitRow() || !grdMaster->commitRow() ||
        !widgets::guarded(this, [&] { saved = store_->save(document(), auditUser()); }))
        return;
    // A result with neither a refusal nor a number leaves the form as it is.
    if (saved.refusal)
        showRefusal(*saved.refusal);
    else if (saved.number)
        documentSaved(txtNarration);
}

void AssemblyScreen::remove()
{
    // Only editing mode has a stored document to delete, so on a new one this does nothing and
    // asks nothing.
    if (!allowEdit() || !store_)
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    // A document gone meanwhile leaves nothing to delete: the form is reset without a word.
    if (!widgets::guarded(this, [&] { store_->remove(boxNumber(txtLocID), boxNumber(txtDocNo)); }, "Delete Error"))
        return;
    documentDeleted();
}

// Replaces the lines of both grids with those of the bill, for the quantity in txtBomQty. The
// present lines are given up only once new ones have arrived, so an error, a refusal or an empty
// result keeps them.
void AssemblyScreen::refreshFromBill()
{
    if (!store_ || boxNumber(txtBomID) == 0)
        return;
    BillFill fill;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // guarded reports a failure by returning false, so a single restore of the cursor after it
    // serves both outcomes, unlike in loadDocument.
    const bool done = widgets::guarded(this, [&] {
        fill = store_->fillFromBill(boxNumber(txtBomID), core::Decimal::leading(txtBomQty->text()), header());
    });
    QApplication::restoreOverrideCursor();
    if (!done)
        return;
    if (fill.refusal) {
        showRefusal(*fill.refusal);
        return;
    }
    if (!fill.lines)
        return;
    components_.setLines(std::move(fill.lines->components));
    produced_.setLines(std::move(fill.lines->produced));
    // The totals are read from both line lists, so they are worked out after both have been
    // replaced.
    computeTotals();
}

void AssemblyScreen::printVoucher()
{
    // linkedVoucher_ is set when a document is loaded; without a link above 0 there is nothing to
    // print.
    if (!connection() || linkedVoucher_ <= 0)
        return;
    common::Company company;
    // The company object is made for this one print, so it needs the connection and its options
    // before it can print the voucher.
    company.setConnection(connection());
    company.storeOptions();
    company.printerVoucher(linkedVoucher_, caption());
}

}  // namespace inventory::assembly
