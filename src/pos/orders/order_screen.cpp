/*
 * Runs the order screen, where an order exists as texts in the boxes, as lines in the grid and as
 * the OrderDocument order_. recompute ties them together: takeHeader copies the screen into
 * order_, computeTotals works on it, and showOrder writes the results back. Whatever should
 * survive a recompute must therefore be on the screen first. Leaving the type box fills kind_,
 * which the customer check, customer lookup and account display depend on. Saving and deleting go
 * through secondConnection, the reads through connection.
 */
#include "pos/orders/order_screen.h"

#include "addon/keyboard_addon.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/retry_run.h"
#include "pos/orders/customer_ledger.h"
#include "pos/orders/order_checks.h"
#include "pos/orders/order_store.h"
#include "pos/pricing/customer_window.h"
#include "pos/pricing/header_checks.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/pricing/sale_lookups.h"
#include "pos/pricing/sale_options.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/screen_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

KESTRIX_REGISTER_CONTROL("QvPSORD.ctlOrdH", pos::OrderScreen);

namespace pos {

namespace {

// Callers treat 0 as nothing entered.
int wholeNumberIn(const QLineEdit* box)
{
    return int(core::leadingNumber(box->text()));
}

// The hourglass for as long as a routine runs.
struct WaitCursor {
    // Qt stacks override cursors, so each one set needs one restore. Tying the pair to a scope
    // covers early returns and exceptions, and also lets save and loadOrderNo nest.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a cursor it had not set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

OrderScreen::OrderScreen(QWidget* parent) : SaleScreenControl(parent)
{
    setDesignSize(11325, 7275);
    new QVBoxLayout(this);
    buildHeader();
    buildTabs();
    buildFooter();
    connectHandlers();
    connectLookups();
}

OrderScreen::~OrderScreen() = default;

void OrderScreen::connectHandlers()
{
    validator_.validateOnLeave(txtLocID, [this] { return locationLeft(); });
    // An empty type passes here so that the user can move on; checkOrder refuses it at the save.
    // The customer box below treats 0 the same way.
    validator_.validateOnLeave(txtTypeID, [this] { return txtTypeID->text().isEmpty() || typeChecked(); });
    validator_.validateOnLeave(txtCustID, [this] { return wholeNumberIn(txtCustID) == 0 || customerChecked(); });
    validator_.validateOnLeave(txtDocNo, [this] { return documentNoLeft(); });
    validator_.validateOnLeave(txtPriceList, [this] {
        priceListLeft();
        return true;
    });
    // These two are typed by the user and enter the net commission, so leaving them has to refresh
    // the totals.
    for (QLineEdit* box : {txtCommSpecial, txtCommBonus})
        validator_.validateOnLeave(box, [this] {
            recompute();
            return true;
        });
    // textChanged also fires for setText, so loading an order sets the rate column too.
    connect(txtPriceList, &QLineEdit::textChanged, this, &OrderScreen::priceListChanged);
    // clicked answers the user alone and not setChecked, so loadOrderNo can set the boxes one by
    // one without a recompute halfway through.
    for (QCheckBox* option : {chkDisc, chkDistrb, chkMarkt, chkTrade, chkFED})
        connect(option, &QCheckBox::clicked, this, &OrderScreen::recompute);
    connect(chkInclTax, &QCheckBox::clicked, this, &OrderScreen::taxCurrentLine);
    connect(chkShowTaxCols, &QCheckBox::clicked, this, &OrderScreen::showTaxColumns);
    connect(Command1, &QPushButton::clicked, this, &OrderScreen::recompute);
    connect(cmdSave, &QPushButton::clicked, this, &OrderScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &OrderScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &OrderScreen::closeHost);
    connect(cmdNewDoc, &QPushButton::clicked, this, &OrderScreen::clearForm);
    connect(cmdNew, &QPushButton::clicked, this, &OrderScreen::newCustomer);
    connect(cmdTemp, &QPushButton::clicked, this, &OrderScreen::fillFromTemplate);
    // Lets the user close the screen even while a box holds something its check would refuse.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
}

void OrderScreen::connectLookups()
{
    // The lookup is built at the click, not here, so it starts from the text and location of that
    // moment.
    const auto into = [this](QPushButton* button, QLineEdit* box, auto lookup) {
        connect(button, &QPushButton::clicked, this, [this, box, lookup] {
            finder::lookUpInto(box, finder_, connection(), lookup());
            // Another list changes discounts, commissions and FED, so the figures follow at once.
            if (box == txtPriceList)
                recompute();
        });
    };
    into(cmdFindLoc, txtLocID, [this] { return finder::Lookup{"Locations", "ICLoc", {}, {}, 0, txtLocID->text(), 0, window()}; });
    // The orders of every location; leaving the box loads the number at the screen's own.
    into(cmdFindDoc, txtDocNo,
         [this] { return finder::Lookup{"Sales", "PSOrdH", {}, {}, 1, txtDocNo->text(), 1, window()}; });
    into(cmdFindPL, txtPriceList, [this] { return salePriceListLookup(txtPriceList->text(), window()); });
    into(cmdTrFind, txtTypeID,
         [this] { return finder::Lookup{"Transaction Types", "ICTrTyp", {}, {}, 0, txtTypeID->text(), 0, window()}; });
    connect(cmdFindCust, &QPushButton::clicked, this, [this] {
        // The control account comes with the checked type; without it there is no account whose
        // customers could be listed.
        if (kind_.controlAccount.isEmpty())
            return;
        finder::lookUpInto(txtCustID, finder_, connection(),
                           saleCustomerLookup(kind_.hireSale, locId(), kind_.controlAccount, txtCustID->text(), window()));
    });
}

void OrderScreen::setUp()
{
    db::Connection* company = connection();
    // Everything below reads the company's options, so the screen stops before any of it runs.
    if (!company)
        throw core::Error("The order screen has no company connection.");
    setUpGrid();
    inventory_.setConnection(company);
    inventory_.storeOptions();
    company_.setConnection(company);
    company_.storeOptions();
    order_.settings.serialRequired = inventory_.errorOnEmptySerial();
    dtpDocDate->setDate(inventory_.currentDate());
    if (inventory_.currentDateOnly())
        dtpDocDate->setEnabled(false);
    if (!inventory_.allowLocId()) {
        txtLocID->setText(QString::number(inventory_.currentLocId()));
        // Noting the fixed location as that of the lines keeps locationLeft from taking it for a
        // change. It is set before clearForm, which needs the location for the next order number.
        linesLocId_ = locId();
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
    }
    if (allowEdit_)
        cmdNewDoc->hide();
    itemLookup_ = std::make_unique<SaleItemLookup>(*company);
    clearForm();
    addon::KeyboardAddon::attachedTo(*this);
    taxRate_ = company_.taxRate();
    taxRateAdditional_ = company_.taxRateAdditional();
    salesTaxInvoice_ = true;
    // A failed read is reported and leaves the settings as they were. An unset tax option likewise
    // keeps the present value of salesTaxIncluded_.
    widgets::guarded(this, [&] {
        const SaleOptions options = loadSaleOptions(*company);
        order_.settings.withholdingPercent = options.withholdingPercent;
        if (options.pricesIncludeTax)
            salesTaxIncluded_ = *options.pricesIncludeTax;
    });
    for (QCheckBox* option : {chkInclTax, chkWHTax}) {
        option->setChecked(true);
        option->setEnabled(true);
    }
}

int OrderScreen::locId() const
{
    return wholeNumberIn(txtLocID);
}

// Puts the form in one of two modes. With allowEdit_ an order is picked by number and Save waits
// for a load; otherwise the number is shown for information and Add is ready. Type, customer and
// price list stay in their boxes.
void OrderScreen::clearForm()
{
    if (allowEdit_) {
        cmdFindLoc->show();
        cmdFindDoc->show();
        txtDocNo->setEnabled(true);
        cmdSave->setText("&Save");
        cmdSave->setEnabled(false);
        txtTempDocNo->hide();
        cmdTemp->hide();
    } else {
        txtDocNo->setEnabled(false);
        cmdFindDoc->hide();
        // Just a preview: save passes 0 for a new order and reports the number the store returns.
        widgets::guarded(this, [&] { txtDocNo->setText(QString::number(nextOrderNo(*connection(), locId()))); });
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
        txtTempDocNo->show();
        cmdTemp->show();
    }
    cmdDelete->setEnabled(false);
    // Both copies go, since the next takeHeader would bring lines left in the grid back into the
    // order.
    order_.lines.clear();
    lines_.clear();
    for (QLineEdit* box : {txtTotalQty, txtTotalAmt, txtInclTax, txtBillAmt, txtCommDistrb, txtCommMarkt,
                           txtCommTrade, txtTotalCommission})
        box->setText("0.00");
    txtNarration->clear();
    txtOGP->clear();
}

bool OrderScreen::locationLeft()
{
    if (locId() == 0)
        return true;
    // Stays empty for an unknown location and for a failed read alike; either way the form is
    // cleared and the check fails.
    std::optional<QString> name;
    widgets::guarded(this, [&] { name = locationName(*connection(), locId()); });
    txtLocName->setText(name.value_or(QString()));
    // Leaving the box with its location unchanged keeps the lines typed there.
    if (!name || locId() != linesLocId_) {
        // Remembered for the next time the box is left: going from location 1 to 2 clears the
        // form, leaving 2 again does not.
        linesLocId_ = locId();
        clearForm();
    }
    return name.has_value();
}

bool OrderScreen::typeChecked()
{
    TypeCheckResult result;
    if (!widgets::guarded(this, [&] {
            result = checkTransactionType(*connection(), locId(), txtTypeID->text(), kind_);
        }))
        return false;
    // Without a message there is nothing to show, and the description on the screen stays.
    if (!result.passed && result.message.isEmpty())
        return false;
    // Description and nature are taken over even when the type is refused below.
    txtTypeDes->setText(result.description);
    order_.header.typeNature = kind_.nature;
    if (!result.passed) {
        widgets::warn(this, result.message);
        return false;
    }
    grdDetail->setColumnShown(ColHireAmount, kind_.hireSale);
    // More than looks: takeHeader reads the enabled state of txtCustID as whether the order needs
    // a customer.
    for (QWidget* customer : std::initializer_list<QWidget*>{txtCustID, cmdFindCust, cmdNew})
        customer->setEnabled(kind_.customerEnabled);
    if (!kind_.customerEnabled)
        txtCustID->setText("0");
    return true;
}

// Checks the customer against kind_, so the type must have been checked before.
bool OrderScreen::customerChecked()
{
    CustomerCheck check;
    if (!widgets::guarded(this, [&] {
            check = checkCustomer(*connection(), kind_, txtTypeID->text(), wholeNumberIn(txtCustID), locId());
        }))
        return false;
    // Message and result are tested apart, so a check can warn and still pass; the registration
    // number is then filled in again below.
    if (!check.message.isEmpty()) {
        widgets::warn(this, check.message);
        txtSRegNo->clear();
    }
    if (!check.passed)
        return false;
    txtCustName->setText(check.name);
    txtSRegNo->setText(check.registrationNo);
    showCustomerAccount();
    return true;
}

void OrderScreen::showCustomerAccount()
{
    // Reset before reading, so a failed read cannot leave the previous customer's figures in these
    // boxes.
    txtCustBal->setText("0.00");
    txtLPay->setText("0.00");
    txtPDate->clear();
    CustomerLedger account;
    if (!widgets::guarded(this, [&] {
            account = readCustomerLedger(*connection(), kind_.controlAccount, wholeNumberIn(txtCustID));
        }))
        return;
    txtCustBal->setText(account.balance.format(2));
    // The ledger lists the newest payment first, so the front one is the last payment made.
    if (!account.payments.empty()) {
        txtLPay->setText(account.payments.front().amount.format(2));
        txtPDate->setText(account.payments.front().date.toString("dd-MMM-yyyy"));
    }
    payments_.setLines(account.payments);
}

bool OrderScreen::documentNoLeft()
{
    // In adding mode the box is disabled and its number is a preview, so there is nothing to load.
    if (!txtDocNo->isEnabled() || wholeNumberIn(txtDocNo) == 0)
        return true;
    // Cleared before the load, which also turns Save and Delete off; they come back when an order
    // is found, even one without lines.
    clearForm();
    if (loadOrderNo(wholeNumberIn(txtDocNo)) != OrderLoad::Missing) {
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(true);
        return true;
    }
    platform::Prompts::message("Document not found.", window()->windowTitle(), platform::MessageIcon::Critical);
    return false;
}

// Loads an order and shows it, for the number box and the template box alike. It leaves txtDocNo
// alone, so an order filled from a template is still saved as a new one. A failed read counts as
// Missing.
OrderLoad OrderScreen::loadOrderNo(std::int64_t docNo)
{
    const WaitCursor wait;
    // loadOrder is given no location, just order_, so the header has to hold the screen's location
    // first.
    takeHeader();
    OrderLoad found = OrderLoad::Missing;
    if (!widgets::guarded(
            this, [&] { found = loadOrder(*connection(), order_, docNo); }, window()->windowTitle() + " (Find)") ||
        found == OrderLoad::Missing)
        return OrderLoad::Missing;
    // From here the loaded values go into the boxes, because the recompute at the end reads the
    // whole screen back into order_ and would overwrite any value not shown.
    chkDistrb->setChecked(order_.switches.distributor);
    chkMarkt->setChecked(order_.switches.market);
    chkTrade->setChecked(order_.switches.trade);
    const OrderHeader& header = order_.header;
    dtpDocDate->setDate(header.docDate);
    txtTypeID->setText(header.typeId);
    txtCustID->setText(QString::number(header.customerId));
    txtPriceList->setText(header.priceList);
    txtNarration->setText(header.narration);
    const OrderBoxes& boxes = order_.boxes;
    txtCommDistrb->setText(boxes.distributor);
    txtCommMarkt->setText(boxes.market);
    txtCommTrade->setText(boxes.trade);
    txtCommSpecial->setText(boxes.special);
    txtCommBonus->setText(boxes.bonus);
    txtFED->setText(boxes.fed);
    txtTotalCommission->setText(boxes.netCommission);
    // Another order: a line typed for the one shown goes.
    lines_.clear();
    lines_.setLines(order_.lines);
    // The type goes first, as it fills kind_ for the customer check. Both results are ignored: the
    // order is shown even if its type or customer no longer passes.
    typeChecked();
    customerChecked();
    recompute();
    return found;
}

void OrderScreen::priceListChanged()
{
    grdDetail->setColumnTyped(ColRate, txtPriceList->text().trimmed().isEmpty());
}

void OrderScreen::priceListLeft()
{
    // takeHeader compares this text exactly with the code of the list in use, so case and blanks
    // are settled here.
    txtPriceList->setText(txtPriceList->text().trimmed().toUpper());
}

// Copies the screen into order_, replacing its lines as well. A change made to order_.lines alone
// is lost here unless it was put into lines_ first.
void OrderScreen::takeHeader()
{
    OrderHeader& header = order_.header;
    header.locId = locId();
    header.docDate = dtpDocDate->date();
    header.typeId = txtTypeID->text();
    header.customerId = wholeNumberIn(txtCustID);
    header.customerEnabled = txtCustID->isEnabled();
    header.typeNature = kind_.nature;
    header.registrationNo = txtSRegNo->text();
    header.narration = txtNarration->text();
    // The list is read from the database just when another one is named. If that read fails, the
    // former list stays in force.
    if (txtPriceList->text() != order_.priceList().code())
        widgets::guarded(this, [&] { order_.setPriceList(PriceList::load(*connection(), txtPriceList->text())); });
    OrderSwitches& switches = order_.switches;
    switches.distributor = chkDistrb->isChecked();
    switches.market = chkMarkt->isChecked();
    switches.trade = chkTrade->isChecked();
    switches.listDiscount = chkDisc->isChecked();
    switches.calculateFed = chkFED->isChecked();
    switches.calculateSalesTax = chkInclTax->isChecked();
    switches.withholdingTax = chkWHTax->isChecked();
    OrderBoxes& boxes = order_.boxes;
    // Taken as plain text, even the computed ones: without a price list they hold what the user
    // typed, and the document turns them into numbers later.
    boxes.distributor = txtCommDistrb->text();
    boxes.market = txtCommMarkt->text();
    boxes.trade = txtCommTrade->text();
    boxes.special = txtCommSpecial->text();
    boxes.bonus = txtCommBonus->text();
    boxes.netCommission = txtTotalCommission->text();
    boxes.fed = txtFED->text();
    order_.settings.pricesIncludeTax = salesTaxIncluded_;
    order_.settings.additionalRate = taxRateAdditional_;
    order_.lines = lines_.lines();
}

std::optional<QString> OrderScreen::recompute()
{
    takeHeader();
    const std::optional<QString> failure = order_.computeTotals();
    // Shown even after a failure, because the sums of the lines are worked out in any case.
    showOrder();
    // Without a price list the failure is just returned; save reports it then.
    if (failure && order_.priceList().isEntered())
        platform::Prompts::message(*failure, "Error", platform::MessageIcon::Critical);
    return failure;
}

void OrderScreen::showOrder()
{
    // The lines go back too, as the price list may have changed their discounts and taxes. The
    // special and bonus boxes are left out because computing does not alter them.
    lines_.setLines(order_.lines);
    const OrderBoxes& boxes = order_.boxes;
    txtCommDistrb->setText(boxes.distributor);
    txtCommMarkt->setText(boxes.market);
    txtCommTrade->setText(boxes.trade);
    txtTotalCommission->setText(boxes.netCommission);
    txtFED->setText(boxes.fed);
    showTotals();
}

void OrderScreen::showTotals()
{
    const OrderTotals& totals = order_.totals;
    txtTotalQty->setText(totals.quantity.format(2));
    txtTotalAmt->setText(totals.amount.format(2));
    txtInclTax->setText(totals.salesTax.format(2));
    txtTotalDisc->setText(totals.discount.format(2));
    txtTotPromo->setText(totals.promotion.format(2));
    txtBillAmt->setText(totals.billAmount.format(2));
}

void OrderScreen::save()
{
    // Brings a row still being edited into the lines before the recompute reads them.
    grdDetail->commitRow();
    // Off while the save runs, so a second click cannot start another; each early return below has
    // to turn it on again.
    cmdSave->setEnabled(false);
    const WaitCursor wait;
    // Stale totals are never stored: a recompute that fails refuses the save.
    if (const std::optional<QString> failure = recompute()) {
        widgets::reportFailure(this, "The order can not be saved: " + *failure);
        cmdSave->setEnabled(true);
        return;
    }
    std::optional<OrderRefusal> refusal;
    // Tells a check that could not run from one that refused: the first is reported by guarded,
    // the second shown below with its own title and icon.
    if (!widgets::guarded(this, [&] { refusal = checkOrder(*connection(), order_, auditUser()); }, "Error")) {
        cmdSave->setEnabled(true);
        return;
    }
    if (refusal) {
        platform::Prompts::message(refusal->message, refusal->title.isEmpty() ? window()->windowTitle() : refusal->title,
                                   refusal->icon);
        if (refusal->field == OrderField::Type)
            txtTypeID->setFocus();
        else if (refusal->field == OrderField::Customer)
            txtCustID->setFocus();
        cmdSave->setEnabled(true);
        return;
    }
    // An enabled number box means an existing order is edited; 0 asks for a new one.
    const std::int64_t editedNo = txtDocNo->isEnabled() ? wholeNumberIn(txtDocNo) : 0;
    std::optional<std::int64_t> number;
    const bool ran = platform::runWithRetry(window()->windowTitle(), [&] {
        number = saveOrder(secondConnection(), order_, editedNo, auditUser());
    });
    // The form keeps its contents when nothing was stored, so the user can try again.
    if (!ran || !number) {
        cmdSave->setEnabled(true);
        return;
    }
    platform::Prompts::message(QString("Document No. %1 has successfully saved.").arg(*number), "Save",
                               platform::MessageIcon::Information);
    clearForm();
    // An edited order stays named in its box: Save waits for the next load,
    // so lines typed into the cleared form cannot overwrite it.
    cmdSave->setEnabled(!allowEdit_);
    txtLocID->setFocus();
}

void OrderScreen::remove()
{
    const std::int64_t docNo = wholeNumberIn(txtDocNo);
    if (txtDocNo->isEnabled() && widgets::confirm(this, "Are you sure you want to delete?", "Delete")) {
        // A failed delete leaves the form and the Delete button as they are, ready for another
        // try.
        if (!widgets::guarded(this, [&] { deleteOrder(secondConnection(), locId(), docNo); }, "Delete Error"))
            return;
        clearForm();
        txtDocNo->setFocus();
    }
    // Reached after a deletion and after a No as well; loading an order by its number enables the
    // button again.
    cmdDelete->setEnabled(false);
}

void OrderScreen::newCustomer()
{
    showCustomerWindow(this, connection(), locId(), txtTypeID->text());
}

// Fills the order from one of two sources: a template order when its number is given, otherwise
// the whole price list. With neither box filled it does nothing.
void OrderScreen::fillFromTemplate()
{
    if (txtTempDocNo->text().isEmpty()) {
        if (txtPriceList->text().isEmpty())
            return;
        const WaitCursor wait;
        std::vector<SaleLine> filled;
        // Needed before the read, because withholding() takes its switch and percentage from
        // order_.
        takeHeader();
        widgets::guarded(this, [&] {
            filled = priceListLines(*connection(), txtPriceList->text(), order_.withholding());
        });
        // A failed read or an empty list keeps the lines already in the grid.
        if (!filled.empty())
            lines_.setLines(std::move(filled));
        recompute();
        return;
    }
    // A number that names no order at the location loads nothing, without a
    // word. "Zero Qty." zeroes only the lines the template gave: the lines
    // typed on the screen keep their quantities.
    if (loadOrderNo(wholeNumberIn(txtTempDocNo)) == OrderLoad::WithLines && chkNoQty->isChecked()) {
        // The load has left the template's lines in order_. Once zeroed they must go to the grid
        // before the recompute, which would otherwise fetch the old quantities from there.
        order_.zeroQuantities();
        lines_.setLines(order_.lines);
        recompute();
    }
}

}  // namespace pos
