/*
 * Runs the sale form by moving values between its boxes and one SaleDocument, sale_, which does
 * the arithmetic. Leaving a box runs its check, and the type check settles sale_.kind, on which
 * the customer check, the tabs and several buttons depend. Before a calculation the boxes and
 * stored grid rows are copied into sale_, and the totals are then written back to the screen.
 * Loading, saving, deleting and importing an order go through the replaceable callbacks in
 * actions_. setUp must run before the form is used, since it supplies the settings, the item
 * lookup and those callbacks, and it ends in clearForm, which is also the way back to an empty
 * form.
 */
#include "pos/sales/sale_entry_screen.h"

#include "pos/pricing/customer_window.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "platform/settings/registry_value.h"
#include "pos/pricing/header_checks.h"
#include "pos/sales/sale_grid_columns.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/pricing/sale_lookups.h"
#include "pos/sales/sale_numbers.h"
#include "pos/pricing/sale_options.h"
#include "security/security.h"
#include "widgets/column_widths.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/screen_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

KESTRIX_REGISTER_CONTROL("QvPSENT.ctlPSENTRY", pos::SaleEntryScreen);

namespace pos {

namespace {

using core::Decimal;

// Index of the installment page in SSTab1; tabSelected treats page 0 as the one with the lines
// grid.
constexpr int kInstallmentTab = 1;

// Callers take 0 to mean that nothing was entered, so a check on 0 also covers an empty box.
int boxWholeNumber(const QLineEdit* box)
{
    return int(core::leadingNumber(box->text()));
}

Decimal boxAmount(const QLineEdit* box)
{
    return Decimal::leading(box->text());
}

}  // namespace

// The build steps come first because the connect steps use the widget pointers, which are null
// until then. Nothing here touches the database; that waits for setUp.
SaleEntryScreen::SaleEntryScreen(QWidget* parent) : SaleScreenControl(parent)
{
    setDesignSize(11325, 7275);
    new QVBoxLayout(this);
    buildHeader();
    buildTabs();
    buildFooter();
    connectHandlers();
    connectGrid();
}

// Defined here and not in the header, where SaleItemLookup is only declared: the unique_ptr member
// needs the full type to delete it.
SaleEntryScreen::~SaleEntryScreen() = default;

void SaleEntryScreen::connectHandlers()
{
    // Each callback returns whether the box's content is accepted.
    validator_.validateOnLeave(txtLocID, [this] { return locationLeft(); });
    validator_.validateOnLeave(txtDocNo, [this] { return documentNoLeft(); });
    // An empty type and a customer number of 0 pass unchecked, so these boxes can be left blank
    // while the form is filled in.
    validator_.validateOnLeave(txtTypeID, [this] { return txtTypeID->text().isEmpty() || checkType(); });
    validator_.validateOnLeave(txtCustID, [this] { return boxWholeNumber(txtCustID) == 0 || checkCustomer(); });
    validator_.validateOnLeave(txtPriceList, [this] { return priceListLeft(); });
    // Commissions have no wrong value here: leaving the box only refreshes the totals and passes.
    for (QLineEdit* commission : {txtCommSpecial, txtCommBonus})
        validator_.validateOnLeave(commission, [this] {
            recompute();
            return true;
        });

    connect(cmdFindLoc, &QPushButton::clicked, this,
            [this] { lookUpInto(txtLocID, saleLocationLookup(txtLocID->text(), window())); });
    connect(cmdFindDoc, &QPushButton::clicked, this,
            [this] { lookUpInto(txtDocNo, saleDocumentLookup(txtDocNo->text(), window())); });
    connect(cmdTrFind, &QPushButton::clicked, this,
            [this] { lookUpInto(txtTypeID, saleTypeLookup(txtTypeID->text(), window())); });
    connect(cmdFindCust, &QPushButton::clicked, this, [this] {
        // The customer search is limited to the control account of the checked type, so without
        // one there is nothing to search by.
        if (sale_.kind.controlAccount.isEmpty())
            return;
        lookUpInto(txtCustID, saleCustomerLookup(sale_.kind.hireSale, locId(), sale_.kind.controlAccount,
                                                 txtCustID->text(), window()));
    });
    connect(cmdFindPL, &QPushButton::clicked, this, [this] {
        lookUpInto(txtPriceList, salePriceListLookup(txtPriceList->text(), window()));
        // recompute reads the price list box again through syncHeader, so the totals follow the
        // list just chosen.
        recompute();
    });
    connect(cmdSRDoc, &QPushButton::clicked, this, [this] {
        lookUpInto(txtSRDocNo, soldHireSaleLookup(locId(), boxWholeNumber(txtCustID), window()));
    });
    connect(cmdFindPo, &QPushButton::clicked, this,
            [this] { lookUpInto(txtOrdNo, saleOrderLookup(txtOrdNo->text(), window())); });
    connect(cmdRef, &QPushButton::clicked, this, &SaleEntryScreen::takeOrder);
    connect(cmdCreate, &QPushButton::clicked, this, &SaleEntryScreen::createInstallments);
    connect(cmdNewDoc, &QPushButton::clicked, this, &SaleEntryScreen::clearForm);
    connect(cmdNew, &QPushButton::clicked, this, &SaleEntryScreen::addCustomer);
    connect(Command1, &QPushButton::clicked, this, &SaleEntryScreen::recompute);
    connect(cmdPrintGLVoucher, &QPushButton::clicked, this, &SaleEntryScreen::printVoucher);
    connect(cmdSave, &QPushButton::clicked, this, &SaleEntryScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &SaleEntryScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &SaleEntryScreen::closeHost);
    // clicked comes only from the user, not from setChecked. showLoadedSale can therefore set
    // these boxes one after another without a recompute for each, and does a single one at the
    // end.
    for (QCheckBox* option : {chkDisc, chkDistrb, chkMarkt, chkTrade, chkFED})
        connect(option, &QCheckBox::clicked, this, &SaleEntryScreen::recompute);
    // This box taxes just the line the grid stands on, where the options above recompute the whole
    // sale.
    connect(chkInclTax, &QCheckBox::clicked, this, &SaleEntryScreen::taxCurrentLine);
    // The list's price stands on a line while a list is entered.
    connect(txtPriceList, &QLineEdit::textChanged, this,
            [this](const QString& text) { grdDetail->setColumnTyped(ColRate, text.isEmpty()); });
    // textChanged also fires when code sets the text, so clearForm and showLoadedSale refresh the
    // installment figures through this connection as well.
    for (QLineEdit* amount : {txtAdvance, txtHireCharges})
        connect(amount, &QLineEdit::textChanged, this, &SaleEntryScreen::installmentBoxChanged);
    connect(SSTab1, &QTabWidget::currentChanged, this, &SaleEntryScreen::tabSelected);
}

// Runs once the host has given a connection. The order matters: options are stored before they are
// read, the location is filled before clearForm asks for the next number, and the actions are in
// place before anything can be loaded or saved.
void SaleEntryScreen::setUp()
{
    db::Connection* company = connection();
    if (!company)
        throw core::Error("The sale screen has no company connection.");
    setUpGrids();
    // The position in this list is what a plan stores as its type and what showLoadedSale selects
    // by, so reordering or inserting entries would change the meaning of saved plans.
    cboInsType->addItems({"Daily", "Weekly", "Bi Monthly", "Monthly", "Quarterly", "Half Yearly", "Yearly"});
    // Counting from 0, index 3 is "Monthly".
    cboInsType->setCurrentIndex(3);
    itemCost_.setConnection(*company);
    inventory_.setConnection(company);
    // The costing method, the stock rules, the current date and the fixed location below are all
    // read from inventory_ after this call.
    inventory_.storeOptions();
    itemCost_.setCostingMethod(inventory_.costingMethod());
    lineRules_.serialRequired = inventory_.errorOnEmptySerial();
    lineRules_.negativeStockAllowed = inventory_.allowNegative();
    dtpDocDate->setDate(inventory_.currentDate());
    if (inventory_.currentDateOnly())
        dtpDocDate->setEnabled(false);
    // cellCommitted uses this pointer without a null check, so it has to exist before a cell can
    // be edited.
    itemLookup_ = std::make_unique<SaleItemLookup>(*company);
    if (!inventory_.allowLocId()) {
        // The box is filled before the check because locationChecked reads the location back from
        // it through locId().
        txtLocID->setText(QString::number(inventory_.currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
        // The fixed location is checked as a typed one is: name, receipts, right.
        locationChecked();
    }
    if (allowEdit_)
        cmdNewDoc->hide();
    // Closed until applyKind opens it for a type that allows installments.
    SSTab1->setTabEnabled(kInstallmentTab, false);

    security::Security rights;
    rights.setReturnConnectionString(company->connectionString());
    lineRules_.saleReturnRight =
        rights.returnRights(auditUser(), "PSSLRTAL", "Allow Sale Returns", "Point of Sale", "Entry", 1);
    if (rights.returnRights(auditUser(), "ICRECVCH", "Allow Linked Voucher Printing", "Inventory", "Editing", 1))
        cmdPrintGLVoucher->show();
    // If the options cannot be read, setup goes on with the values the members already hold.
    widgets::guarded(this, [&] {
        const SaleOptions options = loadSaleOptions(*company);
        withholdingPercent_ = options.withholdingPercent;
        // An option that is not set leaves salesTaxIncluded_ as it was, which is different from an
        // option set to false.
        if (options.pricesIncludeTax)
            salesTaxIncluded_ = *options.pricesIncludeTax;
    });
    for (QCheckBox* option : {chkInclTax, chkWHTax}) {
        option->setChecked(true);
        option->setEnabled(true);
    }
    // Actions handed in through setActions before setup are kept; otherwise the screen uses its
    // own store.
    if (!actionsGiven_)
        actions_ = storeActions();
    addon::KeyboardAddon::attachedTo(*this);
    clearForm();
}

void SaleEntryScreen::setUpGrids()
{
    setUpLinesGrid(this, grdDetail, lines_, kDetailWidthsKey);
    setUpLinesGrid(this, grdInst, schedule_, kInstallmentWidthsKey, false);
}

int SaleEntryScreen::locId() const
{
    return boxWholeNumber(txtLocID);
}

// Empties the sale and sets the buttons for the mode. With allowEdit_ the number box is open for
// loading a sale; without it the box is locked and shows the next number. The location, type,
// customer, price list and date boxes are not touched here, so they carry over to the next sale.
void SaleEntryScreen::clearForm()
{
    if (allowEdit_) {
        cmdFindLoc->show();
        cmdFindDoc->show();
        txtDocNo->setEnabled(true);
        cmdSave->setText("&Save");
        // There is nothing to save until a sale is loaded; showLoadedSale then turns the button on
        // if that sale is editable.
        cmdSave->setEnabled(false);
    } else {
        txtDocNo->setEnabled(false);
        cmdFindDoc->hide();
        // This number is for display: documentShown passes 0 for a new sale, not the number in the
        // box. If the read fails, the box keeps its old text.
        widgets::guarded(this, [&] { txtDocNo->setText(QString::number(nextSaleNo(*connection(), locId()))); });
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    }
    // Must come before showSchedule and showTotals, which draw what sale_ holds.
    sale_.clearForNewSale();
    lines_.clear();
    showSchedule();
    for (QLineEdit* text : {txtNarration, txtOGP, txtInvNo, txtSRDocNo, txtOrdNo})
        text->clear();
    for (QLineEdit* amount : {txtAdvance, txtHireCharges, txtSerCharges, txtCommSpecial, txtCommBonus})
        amount->setText("0");
    InvDate->setDate(QDate::currentDate());
    // Nothing of the sale shown before stays: not its voucher, nor its keys.
    voucherDetId_ = 0;
    cmdPrintGLVoucher->setEnabled(false);
    // From here documentShown gives document number 0 and remove has nothing to delete, until
    // another sale is loaded.
    loadedSale_.reset();
    cmdDelete->setEnabled(false);
    showTotals();
    SSTab1->setCurrentIndex(0);
}

// Returns false for a failed read as well as for a refused location. The name is shown even when
// the location is refused, and a refusal without text is passed on with no message.
bool SaleEntryScreen::locationChecked()
{
    LocationCheck check;
    if (!widgets::guarded(this, [&] { check = checkLocation(*connection(), inventory_, auditUser(), locId()); }))
        return false;
    txtLocName->setText(check.name);
    singleUserReceipt_ = check.singleUserReceipt;
    if (!check.refusal.isEmpty())
        platform::Prompts::message(check.refusal, kNotAuthorizedTitle, platform::MessageIcon::Information);
    return check.passed;
}

bool SaleEntryScreen::locationLeft()
{
    // No location entered is not an error, and the form is left alone.
    if (locId() == 0)
        return true;
    const bool passed = locationChecked();
    // The form is cleared even when the check failed, because the next number and any loaded sale
    // belong to the location that was there before.
    clearForm();
    // The kind was decided at another location: its collection type may differ here.
    if (locId() != typeCheckedAt_ && !txtTypeID->text().isEmpty())
        checkType();
    // Only the location's own check decides; the outcome of checking the type again is not part of
    // it.
    return passed;
}

bool SaleEntryScreen::documentNoLeft()
{
    const int docNo = boxWholeNumber(txtDocNo);
    // The box is disabled while a new sale is entered, and the number in it then is the proposed
    // one, not one to load.
    if (!txtDocNo->isEnabled() || docNo == 0)
        return true;
    // Clearing before the load means that a failed or empty load leaves a blank form, not the
    // previous sale under a new number.
    clearForm();
    std::optional<LoadedSale> loaded;
    if (actions_.load && !widgets::guarded(this, [&] { loaded = actions_.load(locId(), docNo); }))
        return false;
    // Also reached when no load action is set, since loaded then stays empty.
    if (!loaded) {
        widgets::reportFailure(this, "Document not found.");
        return false;
    }
    showLoadedSale(*loaded);
    return true;
}

// Has three ways to fail: the read fails, the type is refused without a message, or it is refused
// with one. Only the last updates the description and the location remembered. applyKind runs only
// for a type that passed.
bool SaleEntryScreen::checkType()
{
    TypeCheckResult result;
    if (!widgets::guarded(this, [&] {
            result = checkTransactionType(*connection(), locId(), txtTypeID->text(), sale_.kind);
        }))
        return false;
    if (!result.passed && result.message.isEmpty())
        return false;
    // Remembered so that locationLeft checks the type again only when the location has really
    // changed.
    typeCheckedAt_ = locId();
    txtTypeDes->setText(result.description);
    if (!result.passed) {
        widgets::warn(this, result.message);
        return false;
    }
    applyKind();
    return true;
}

// Brings the tabs, the hire column and the customer boxes in line with sale_.kind, so it has to
// follow each successful type check.
void SaleEntryScreen::applyKind()
{
    SSTab1->setTabEnabled(kInstallmentTab, sale_.kind.installmentTabOpen);
    grdDetail->setColumnShown(ColHireAmount, sale_.kind.hireSale);
    for (QWidget* customer : std::initializer_list<QWidget*>{txtCustID, cmdFindCust, cmdNew})
        customer->setEnabled(sale_.kind.customerEnabled);
    // A disabled box cannot be corrected by the user, so a customer left from another type is
    // reset to 0 before syncHeader can copy it into the sale.
    if (!sale_.kind.customerEnabled)
        txtCustID->setText("0");
    showTotals();
}

// Judges the customer against sale_.kind, so the type has to be checked first.
bool SaleEntryScreen::checkCustomer()
{
    CustomerCheck check;
    if (!widgets::guarded(this, [&] {
            check = pos::checkCustomer(*connection(), sale_.kind, txtTypeID->text(), boxWholeNumber(txtCustID),
                                       locId());
        }))
        return false;
    if (!check.passed) {
        // Only a refusal with a message clears the registration number, which syncHeader would
        // otherwise copy into the sale. The customer name stays as it was.
        if (!check.message.isEmpty()) {
            widgets::warn(this, check.message);
            txtSRegNo->clear();
        }
        return false;
    }
    txtCustName->setText(check.name);
    txtSRegNo->setText(check.registrationNo);
    return true;
}

bool SaleEntryScreen::priceListLeft()
{
    PriceListCheck check;
    if (!widgets::guarded(this, [&] { check = checkPriceList(*connection(), txtPriceList->text()); }))
        return false;
    // The code as the check returns it goes back into the box even when it is refused. If that
    // changes the text, the rate column is switched too.
    txtPriceList->setText(check.code);
    if (!check.passed) {
        txtPriceListName->clear();
        platform::Prompts::message(check.message, kPriceListTitle, platform::MessageIcon::Critical);
        return false;
    }
    if (!check.code.isEmpty())
        txtPriceListName->setText(check.name);
    return true;
}

// Loads a list only when the code in the box differs from the one sale_ holds, so repeated calls
// for each cell cost no query. If the load fails, the earlier list stays and is returned; the
// codes still differ, so the next call tries again.
const PriceList& SaleEntryScreen::currentPriceList()
{
    const QString code = txtPriceList->text();
    if (sale_.priceList().code() != code)
        widgets::guarded(this, [&] { sale_.setPriceList(PriceList::load(*connection(), code)); });
    return sale_.priceList();
}

// Copies the header boxes into sale_ but leaves its lines alone, which is enough for taxing a
// single line.
void SaleEntryScreen::syncHeader()
{
    SaleChoices& choices = sale_.choices;
    choices.locId = locId();
    choices.docDate = dtpDocDate->date();
    choices.typeId = txtTypeID->text();
    choices.customerId = boxWholeNumber(txtCustID);
    choices.registrationNo = txtSRegNo->text();
    choices.orderNo = txtOrdNo->text();
    choices.withholdingTax = chkWHTax->isChecked();
    choices.distributorCommission = chkDistrb->isChecked();
    choices.marketCommission = chkMarkt->isChecked();
    choices.tradeCommission = chkTrade->isChecked();
    choices.priceListDiscount = chkDisc->isChecked();
    choices.calculateFed = chkFED->isChecked();
    choices.specialCommission = boxAmount(txtCommSpecial);
    choices.bonusCommission = boxAmount(txtCommBonus);
    // Filled by position, so the order must match the fields of the tax rules.
    sale_.taxRules = {chkInclTax->isChecked(), salesTaxIncluded_, taxRateAdditional_, false};
    // Called for its effect: it loads the list into sale_ if the code has changed.
    currentPriceList();
}

// Must run before a calculation on the whole sale, because sale_ does not follow the boxes by
// itself. The lines are the rows held by lines_; save commits a row still in edit before it gets
// here.
void SaleEntryScreen::syncDocument()
{
    syncHeader();
    sale_.lines = lines_.lines();
    sale_.installment.advance = boxAmount(txtAdvance);
    sale_.installment.hireCharges = boxAmount(txtHireCharges);
}

// Returns a copy, so the number, remarks and plan added below do not reach sale_. The totals are
// not worked out again here.
SaleDocument SaleEntryScreen::documentShown()
{
    syncDocument();
    SaleDocument shown = sale_;
    // An edited sale keeps the number it was loaded with, whatever the box says now: loaded as 57,
    // it is saved as 57. A new sale gets 0.
    shown.choices.docNo = allowEdit_ && loadedSale_ ? loadedSale_->document.choices.docNo : 0;
    shown.remarks = {txtNarration->text(),       txtOGP->text(),      txtInvNo->text(),
                     InvDate->date(),            txtNarr1->text(),    chkPaid->isChecked(),
                     chkPartialPaid->isChecked(), boxWholeNumber(txtSRDocNo), boxAmount(txtSerCharges)};
    shown.plan = {cboInsType->currentIndex(), boxAmount(txtInsNos), boxAmount(txtNearRound)};
    return shown;
}

// Copies the screen into sale_, calculates, then writes the lines and totals back. On failure the
// figures are still shown, and the message comes after them.
void SaleEntryScreen::recompute()
{
    syncDocument();
    const std::optional<QString> failure = sale_.calcTotals();
    // Row by row, so the grid keeps an edit it holds.
    for (int row = 0; row < lines_.rowCount() && row < int(sale_.lines.size()); ++row)
        lines_.change(row, [&](SaleLine& line) { line = sale_.lines[std::size_t(row)]; });
    showTotals();
    if (failure)
        widgets::reportFailure(this, *failure, "Error");
}

// Draws what sale_ holds without calculating, so applyKind and clearForm can call it freely. It
// also sets which buttons the present state of the sale allows.
void SaleEntryScreen::showTotals()
{
    const SaleTotals& totals = sale_.totals;
    const std::pair<QLineEdit*, Decimal> shown[] = {
        {txtTotalQty, totals.quantity},
        {txtTotalAmt, totals.amount},
        {txtInclTax, totals.salesTax},
        {txtTotalDisc, totals.discount},
        {txtTotPromoAmt, totals.promotion},
        {txtFED, totals.fed},
        {txtBillAmt, totals.billAmount},
        {txtCommDistrb, totals.distributorCommission},
        {txtCommMarkt, totals.marketCommission},
        {txtCommTrade, totals.tradeCommission},
        {txtTotalCommission, totals.netCommission},
    };
    // Two decimals are for show only; the sale keeps its own values in sale_.totals.
    for (const auto& [box, amount] : shown)
        box->setText(amount.format(2));
    picSR->setVisible(sale_.showsSaleReturnNo());
    cmdCreate->setEnabled(sale_.canCreateInstallments());
    cmdRef->setEnabled(sale_.canImportOrder());
    showInstallmentTotals();
}

void SaleEntryScreen::showInstallmentTotals()
{
    txtPrAmt->setText(sale_.installment.presentValue.format(2));
    txtTAmt->setText(sale_.installment.principal.format(2));
    txtNet->setText(sale_.installment.net.format(2));
}

// Takes over only the two boxes the installment figures need, so typing in them does not go
// through every line.
void SaleEntryScreen::installmentBoxChanged()
{
    sale_.installment.advance = boxAmount(txtAdvance);
    sale_.installment.hireCharges = boxAmount(txtHireCharges);
    sale_.calcInstTotals();
    showInstallmentTotals();
}

void SaleEntryScreen::showSchedule()
{
    schedule_.setLines(sale_.schedule);
}

void SaleEntryScreen::lookUpInto(QLineEdit* box, const finder::Lookup& lookup)
{
    finder::lookUpInto(box, finder_, connection(), lookup, finder::FocusAfter::Box);
}

void SaleEntryScreen::createInstallments()
{
    syncDocument();
    // Here the plan goes into sale_ itself, unlike in documentShown, because createInstallments
    // works on sale_.
    sale_.plan = {cboInsType->currentIndex(), boxAmount(txtInsNos), boxAmount(txtNearRound)};
    sale_.calcInstTotals();
    const QString refusal = sale_.createInstallments(holidays_);
    // A refusal is text, and an empty one means success. The schedule is drawn in both cases, so
    // the grid matches what sale_ holds.
    if (!refusal.isEmpty())
        widgets::warn(this, refusal);
    showSchedule();
}

void SaleEntryScreen::tabSelected(int tab)
{
    // The focus moves only once a document number and a location are entered; the installment
    // figures are refreshed on each change of tab.
    if (boxWholeNumber(txtDocNo) != 0 && locId() != 0) {
        if (tab == 0)
            grdDetail->setFocus();
        else if (tab == kInstallmentTab)
            txtAdvance->setFocus();
    }
    installmentBoxChanged();
}

void SaleEntryScreen::addCustomer()
{
    showCustomerWindow(this, connection(), locId(), txtTypeID->text());
}

void SaleEntryScreen::printVoucher()
{
    // The company object lives just for this print. The voucher number comes from the loaded sale,
    // and the button is enabled only when it is above 0.
    common::Company company;
    company.setConnection(connection());
    company.storeOptions();
    company.printerVoucher(voucherDetId_, window()->windowTitle());
}

void SaleEntryScreen::save()
{
    // A row still in edit would be missing from the saved lines, so it is committed first; if the
    // grid refuses it, nothing is saved.
    if (grdDetail->isRowDirty() && !grdDetail->commitRow())
        return;
    // Off while the save runs, so a second click cannot start another.
    cmdSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a save action this counts as not saved, and the form keeps its contents.
    const bool saved = actions_.save && actions_.save(documentShown());
    QApplication::restoreOverrideCursor();
    if (saved) {
        clearForm();
        if (txtLocID->isEnabled())
            txtLocID->setFocus();
    }
    cmdSave->setEnabled(true);
}

void SaleEntryScreen::remove()
{
    // A sale goes only on Yes in editing mode; every deletion needs a fresh
    // load, and a failed one keeps the screen and the button.
    const bool yes = widgets::confirm(this, "Are you sure you want to delete?", "Delete");
    // The enabled number box stands for editing mode, since clearForm enables it only with
    // allowEdit_.
    if (yes && loadedSale_ && txtDocNo->isEnabled()) {
        if (!actions_.remove || !actions_.remove(*loadedSale_))
            return;
        clearForm();
        txtDocNo->setFocus();
    }
    // Answering No leads here as well, so the sale has to be loaded again before the button can be
    // used.
    cmdDelete->setEnabled(false);
}

void SaleEntryScreen::takeOrder()
{
    grdDetail->setFocus();
    std::optional<SaleOrderTake> order;
    // A failed read ends here; the message below is for an order that was not found, or when no
    // import action is set.
    if (actions_.takeOrder
        && !widgets::guarded(this, [&] { order = actions_.takeOrder(locId(), boxWholeNumber(txtOrdNo)); }))
        return;
    if (!order) {
        platform::Prompts::message("Sales Order not found or Sales Order is completed.", "Find SO",
                                   platform::MessageIcon::Exclamation);
        return;
    }
    dtpDocDate->setDate(inventory_.currentDate());
    txtTypeID->setText(order->typeId);
    txtCustID->setText(QString::number(order->customerId));
    txtPriceList->setText(order->priceList);
    txtNarration->setText(order->narration);
    // An order without lines leaves the rows already in the grid.
    if (!order->lines.empty())
        lines_.setLines(order->lines);
    // Setting text from code does not run the checks made on leaving a box, so they are called
    // here: type first, as the customer check needs its kind, then the totals.
    checkType();
    checkCustomer();
    recompute();
}

// Fills the boxes from the loaded sale, then checks and recalculates as if they had been typed.
// The number box is not filled here.
void SaleEntryScreen::showLoadedSale(const LoadedSale& loaded)
{
    const SaleDocument& sale = loaded.document;
    const SaleChoices& choices = sale.choices;
    // A sale without a valid date leaves the date already on the screen.
    if (choices.docDate.isValid())
        dtpDocDate->setDate(choices.docDate);
    txtTypeID->setText(choices.typeId);
    txtCustID->setText(QString::number(choices.customerId));
    txtPriceList->setText(choices.priceList);
    txtNarration->setText(sale.remarks.narration);
    txtOGP->setText(sale.remarks.ogpNo);
    txtNarr1->setText(sale.remarks.optionalNarration);
    chkPaid->setChecked(sale.remarks.paid);
    chkPartialPaid->setChecked(sale.remarks.partialPaid);
    txtInvNo->setText(sale.remarks.invoiceNo);
    if (sale.remarks.invoiceDate.isValid())
        InvDate->setDate(sale.remarks.invoiceDate);
    txtSRDocNo->setText(sale.remarks.returnOfDocNo ? QString::number(sale.remarks.returnOfDocNo) : QString());
    txtOrdNo->setText(choices.orderNo);
    txtCommSpecial->setText(choices.specialCommission.toPlainString());
    txtCommBonus->setText(choices.bonusCommission.toPlainString());
    chkDistrb->setChecked(choices.distributorCommission);
    chkMarkt->setChecked(choices.marketCommission);
    chkTrade->setChecked(choices.tradeCommission);
    chkDisc->setChecked(choices.priceListDiscount);
    chkFED->setChecked(choices.calculateFed);
    voucherDetId_ = loaded.voucherId.value_or(0);
    cmdPrintGLVoucher->setEnabled(voucherDetId_ > 0);
    lines_.setLines(sale.lines);
    // The boxes are filled before this, because applyKind may reset the customer to 0. It must
    // also come before the customer check and the hire test below, which both read sale_.kind.
    checkType();
    checkCustomer();
    if (sale_.kind.hireSale) {
        txtAdvance->setText(sale.installment.advance.toPlainString());
        txtHireCharges->setText(sale.installment.hireCharges.toPlainString());
        txtSerCharges->setText(sale.remarks.serviceCharges.toPlainString());
        txtInsNos->setText(sale.plan.count.toPlainString());
        cboInsType->setCurrentIndex(sale.plan.type);
        txtNearRound->setText(sale.plan.roundingStep.toPlainString());
        // The saved schedule is taken as it is and not built again from the plan, so its rows
        // appear as they were stored.
        sale_.schedule = sale.schedule;
        showSchedule();
    }
    recompute();
    // Kept whole for Delete and for the document number of a later save.
    loadedSale_ = loaded;
    // A sale that is not editable can be viewed, and its voucher printed, but not saved or
    // deleted.
    cmdSave->setEnabled(loaded.editable);
    cmdDelete->setEnabled(loaded.editable);
}

}  // namespace pos
