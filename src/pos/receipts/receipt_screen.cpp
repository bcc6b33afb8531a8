/*
 * Drives the receipt form: what is typed flows into one document, totals and instalments come from
 * it, and the receipt store writes it. Handlers wired by bindDocument copy the input boxes into
 * document_, and the show methods write the document back, so setting a box's text changes the
 * document too. The constructor wires the widgets; setUp, which needs the company connection,
 * reads rights and options and then clears the form. Two flags choose between entering, editing
 * and completing receipts, and an enabled txtRecID marks work on a stored receipt rather than a
 * new one.
 */
#include "pos/receipts/receipt_screen.h"

#include "addon/keyboard_addon.h"
#include "common/company.h"
#include "common/inventory.h"
#include "common/pos.h"
#include "common/report_wrapper/read_config_value.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "database/debtor_balance.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/retry_run.h"
#include "pos/payment/payment_line_check.h"
#include "pos/payment/stored_payment_lines.h"
#include "pos/receipts/instalment_reader.h"
#include "pos/receipts/receipt_check.h"
#include "pos/receipts/receipt_load.h"
#include "pos/receipts/receipt_printing.h"
#include "pos/receipts/receipt_store.h"
#include "pos/receipts/receipt_type_check.h"
#include "pos/setup/setup_lookups.h"
#include "pos/slips/slip_writer.h"
#include "security/security.h"
#include "widgets/column_widths.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

KESTRIX_REGISTER_CONTROL("QvPYREC.ctlPYRec", pos::ReceiptScreen);

namespace pos {

namespace {

using core::Decimal;

// Names the stored column widths of the instalment grid; loading and saving must use the same key,
// or the user's widths are lost.
const QString kInstalmentColumnsKey = QStringLiteral("POSInstCols");
// Positions of the two hire tabs in SSTab1; they must be changed together with the order of the
// tabs in the form.
constexpr int kDueTab = 1;
constexpr int kInstalmentsTab = 2;

// A formatted amount, group separators allowed; 0 for what is no number.
Decimal formattedAmount(const QString& text)
{
    return Decimal::parse(text).value_or(Decimal());
}

}  // namespace

// Runs before there is a company connection, so it only builds and wires widgets. buildForm must
// come first, as everything after it uses the widgets it makes.
ReceiptScreen::ReceiptScreen(QWidget* parent)
    : ModuleControl(parent), company_(std::make_unique<common::Company>()), pos_(std::make_unique<common::POS>()),
      inventory_(std::make_unique<common::Inventory>()),
      paymentRows_(receiptPaymentColumns(palette().color(QPalette::ToolTipBase))),
      instalmentRows_(instalmentColumns()), printReports_(printReceiptReports)
{
    setDesignSize(10500, 7200);
    buildForm();
    QLineEdit* numeric[] = {txtLocID, txtRecID, txtDocNo, txtCustID, txtSurchAmt,
                            txtDisc,  txtDeffAmt, txtCashRcvd, txtCustLocID};
    // The loop runs to the size of numericBoxes_, so that array and the nine boxes listed above
    // must be changed together.
    for (std::size_t i = 0; i < numericBoxes_.size(); ++i)
        numericBoxes_[i].attach(numeric[i]);
    applyFieldSet();
    bindDocument();

    validator_.validateOnLeave(txtLocID, [this] { return locationLeft(); });
    // A disabled number box or a number of 0 can be left freely; otherwise leaving the box loads
    // the receipt, and a failed load refuses the leave.
    validator_.validateOnLeave(txtRecID,
                               [this] { return !txtRecID->isEnabled() || document_.recId == 0 || loadDocument(); });
    validator_.validateOnLeave(txtCustLocID, [this] { return customerLocationLeft(); });
    validator_.validateOnLeave(txtTypeID, [this] { return typeLeft(); });
    validator_.validateOnLeave(txtCustID, [this] { return customerLeft(); });
    connect(cmdClose, &QPushButton::clicked, this, &ReceiptScreen::closeHost);
    connect(cmdNewDoc, &QPushButton::clicked, this, &ReceiptScreen::clearForm);
    connect(cmdSave, &QPushButton::clicked, this, &ReceiptScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &ReceiptScreen::remove);
    // activated is emitted only for the user's own choice, so setting the index in showDocument or
    // clearForm does not ask the store for a completion number.
    connect(cboStatus, &QComboBox::activated, this, &ReceiptScreen::statusChosen);
    connect(chkPDC, &QCheckBox::clicked, this, &ReceiptScreen::postDatedClicked);
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] { showTotals(); });
    connect(txtCashRcvd, &QLineEdit::textChanged, this, [this](const QString& text) {
        txtBalance->setText(cashBalance(document_.cashReceivable(), text).format(2));
    });

    // The slots below capture this local by value, since they outlive the constructor.
    const auto lookUpLocation = [this](QLineEdit* box) {
        finder::lookUpInto(box, finder_, connection(), {"Locations", "ICLOC", {}, {}, 0, box->text(), 0, window()});
    };
    connect(cmdFindLoc, &QPushButton::clicked, this, [=, this] { lookUpLocation(txtLocID); });
    connect(cmdCustLocID, &QPushButton::clicked, this, [=, this] { lookUpLocation(txtCustLocID); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtTypeID, finder_, connection(),
                           {"Transaction Types", "PSCOLL", "LocID = ?",
                            {static_cast<long long>(document_.custLocId)}, 1, txtTypeID->text(), 1, window()});
    });
    connect(cmdFindCust, &QPushButton::clicked, this, &ReceiptScreen::lookUpCustomer);
    connect(cmdFindRec, &QPushButton::clicked, this, [this] {
        // Matches what loadReceipt will return in the same mode: outside the cashier's mode only
        // receipts of no sale are offered, a null DocNo counting as 0.
        const QString filter = cashierMode() ? "LocID = ?" : "LocID = ? AND COALESCE(DocNo, 0) = 0";
        finder::lookUpInto(txtRecID, finder_, connection(),
                           {"Payment Receipt", "PSPYRECH", filter, {static_cast<long long>(document_.locId)}, 0,
                            QString::number(document_.recId), 0, window()});
    });
}

ReceiptScreen::~ReceiptScreen() = default;

// What is typed goes into the document as it is typed: numbers as the number
// a box begins with, the surcharge and service charges as formatted amounts,
// the discount and deferred amount as the number they begin with.
void ReceiptScreen::bindDocument()
{
    // Takes a pointer to the field, so one handler serves every whole-number box and writes
    // document_ itself, even after loadDocument has replaced its contents.
    const auto number = [this](QLineEdit* box, std::int64_t ReceiptDocument::*field) {
        connect(box, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { document_.*field = core::leadingNumber(text); });
    };
    number(txtLocID, &ReceiptDocument::locId);
    number(txtRecID, &ReceiptDocument::recId);
    number(txtDocNo, &ReceiptDocument::docNo);
    number(txtCustLocID, &ReceiptDocument::custLocId);
    number(txtCustID, &ReceiptDocument::custId);
    connect(txtTypeID, &QLineEdit::textChanged, this, [this](const QString& text) { document_.typeId = text; });
    // The totals depend on these amounts, so they are shown anew at each change. The field is
    // written first because showTotals reads the document.
    const auto charge = [this](QLineEdit* box, Decimal ReceiptDocument::*field, Decimal (*read)(const QString&)) {
        connect(box, &QLineEdit::textChanged, this, [this, field, read](const QString& text) {
            document_.*field = read(text);
            showTotals();
        });
    };
    // Captures nothing, so it converts to the plain function pointer that charge takes.
    const auto leading = [](const QString& text) { return Decimal::leading(text); };
    charge(txtSurchAmt, &ReceiptDocument::surcharge, formattedAmount);
    charge(txtServiceChrgs, &ReceiptDocument::serviceCharges, formattedAmount);
    charge(txtDisc, &ReceiptDocument::discount, leading);
    charge(txtDeffAmt, &ReceiptDocument::deferred, leading);
    // kNoDeferredDate stands in the picker for no date. showDocument turns a missing date into it
    // and this turns it back, so the two must agree.
    connect(dtpDeffDate, &QDateEdit::dateChanged, this, [this](QDate date) {
        document_.deferredUntil = date == kNoDeferredDate ? std::nullopt : std::optional<QDate>(date);
    });
    // toggled also follows a setChecked from code, so document_.postDated keeps up with the box
    // however it is changed.
    connect(chkPDC, &QCheckBox::toggled, this, [this](bool ticked) { document_.postDated = ticked; });
    connect(cboStatus, &QComboBox::currentIndexChanged, this, [this](int index) { document_.completed = index == 1; });
    // dateChanged reports only later changes, so the picker's first date is copied by hand.
    document_.docDate = dtpDocDate->date();
    connect(dtpDocDate, &QDateEdit::dateChanged, this, [this](QDate date) {
        document_.docDate = date;
        // The date can change before setUp has a connection, and then there is nothing to read the
        // instalments from.
        if (connection())
            loadInstallments();
    });
}

void ReceiptScreen::setAllowEdit(bool allow)
{
    allowEdit_ = allow;
    applyFieldSet();
}

void ReceiptScreen::setOnlyStatusUpdate(bool only)
{
    onlyStatusUpdate_ = only;
    applyFieldSet();
}

QString ReceiptScreen::caption() const
{
    return window() ? window()->windowTitle() : QString();
}

// The field set of the mode both flags give, the rights applied over it.
void ReceiptScreen::applyFieldSet()
{
    const bool entry = !cashierMode();
    // With either flag the number box takes a stored receipt's number; with neither it is disabled
    // and shows the next free one. clearForm, save and saveDocument tell a new receipt by that
    // disabled state, so enabling the box elsewhere would change what they do.
    const bool numbered = allowEdit_ || onlyStatusUpdate_;
    txtRecID->setEnabled(numbered);
    cmdFindRec->setVisible(numbered);
    cmdNewDoc->setVisible(!numbered);
    for (QWidget* widget : std::initializer_list<QWidget*>{txtCustLocID, txtTypeID, txtCustID, txtDeffAmt,
                                                           dtpDeffDate, chkPDC})
        widget->setEnabled(entry);
    // hasOptions covers the constructor's call, which comes before setUp has stored the inventory
    // options.
    dtpDocDate->setEnabled(entry && !(inventory_->hasOptions() && inventory_->currentDateOnly()));
    txtCashRcvd->setEnabled(!entry);
    cboStatus->setEnabled(!entry);
    grdPaym->setAllowAddNew(entry);
    grdPaym->setAllowDelete(entry);
    grdPaym->setAllowUpdate(entry);
    // The cashier's completion stores no surcharge, discount or deferred
    // amount, so no right unlocks them there.
    txtSurchAmt->setReadOnly(!(surchargeRight_ && entry));
    txtDisc->setReadOnly(!(discountRight_ && entry));
    txtDisc->setEnabled(entry);
    for (QLineEdit* box : {txtSurchAmt, txtDisc}) {
        QPalette colours = box->palette();
        // Only the Base colour is changed. ToolTipBase, the source of the read-only colour, stays
        // as it was, so the method can run any number of times.
        colours.setColor(QPalette::Base, box->isReadOnly() ? colours.color(QPalette::ToolTipBase) : QColor(Qt::white));
        box->setPalette(colours);
    }
    for (QWidget* deferred : std::initializer_list<QWidget*>{lblDeffAmt, txtDeffAmt, lblDeffDate, dtpDeffDate})
        deferred->setVisible(surchargeRight_);
}

// The order matters: grids first, then rights and options, then applyFieldSet, which uses both,
// then a fixed location, and clearForm last, because it asks for the next number at that location.
void ReceiptScreen::setUp()
{
    db::Connection* company = connection();
    if (!company)
        throw core::Error("The payment receipt screen has no company connection.");
    grdInst->setColumns(instalmentRows_.gridColumns());
    grdInst->setAllowAddNew(false);
    grdInst->setAllowDelete(false);
    grdInst->setAllowUpdate(false);
    grdInst->setWrapCellPointer(true);
    grdInst->loadColumnWidths(widgets::GridLayoutStore::kestrixKey(kInstalmentColumnsKey));
    widgets::saveWidthsWhenFocusLeaves(this, grdInst, widgets::GridLayoutStore::kestrixKey(kInstalmentColumnsKey));
    instalmentRows_.attach(grdInst);
    // Runs whenever the grid asks for a style, so a new document date or other grace days show
    // without setting the styler again. A row number with no line behind it gets the plain style.
    grdInst->setRowStyler([this](int row) {
        if (row < 0 || row >= instalmentRows_.rowCount())
            return widgets::GridRowStyle{};
        return instalmentStyle(
            instalmentState(instalmentRows_.line(row), document_.settings.rates.graceDays, document_.docDate),
            palette());
    });

    grdPaym->setColumns(paymentRows_.gridColumns());
    paymentRows_.attach(grdPaym);
    // A false result keeps the edited row from being accepted; save relies on the same check when
    // it commits a row still in edit.
    grdPaym->setBeforeUpdate([this] { return paymentLineAccepted(); });
    connect(grdPaym, &widgets::DataGrid::afterColUpdate, this, &ReceiptScreen::paymentModeTyped);
    connect(grdPaym, &widgets::DataGrid::afterUpdate, this, &ReceiptScreen::computePaymentTotals);
    connect(grdPaym, &widgets::DataGrid::afterDelete, this, &ReceiptScreen::computePaymentTotals);
    connect(grdPaym, &widgets::DataGrid::buttonClicked, this, [this](int col) {
        if (col == PaymentLines::kModeIdColumn) {
            // Payment modes are looked up at the receipt's location, not at the customer's, as
            // paymentModeTyped does too.
            const QString chosen = finder::lookUp(finder_, *connection(),
                                                  {"Payment Modes", "PSRECTYP", "LocID = ?",
                                                   {static_cast<long long>(document_.locId)}, 1,
                                                   grdPaym->text(PaymentLines::kModeIdColumn), 1, window()});
            if (!chosen.isEmpty()) {
                grdPaym->setValue(PaymentLines::kModeIdColumn, chosen);
                // Called by hand so that a chosen mode gets its description and type just as a
                // typed one does.
                paymentModeTyped(PaymentLines::kModeIdColumn);
            }
        }
        grdPaym->setFocus();
        grdPaym->setCurrentCell(grdPaym->currentRow(), col);
    });
    // True marks a character the current column refuses. Keys without a printable character, such
    // as Backspace or the arrows, get false and are left to the grid.
    grdPaym->addKeyFilter([this](QKeyEvent* event) {
        if (event->type() != QEvent::KeyPress || event->text().isEmpty() || !event->text().at(0).isPrint())
            return false;
        return !PaymentLines::acceptsKey(grdPaym->currentColumn(), event->text().at(0));
    });

    // The rights are read once here and kept in members; a right changed later is not seen until
    // setUp runs again.
    security::Security rights;
    rights.setReturnConnectionString(company->connectionString());
    surchargeRight_ = rights.returnRights(auditUser(), "PYRECSURAL", "Allow Edit of Surcharge & Deffered Amount",
                                          "Point of Sale", "Editing", 1);
    discountRight_ = rights.returnRights(auditUser(), "PYRECDISAL", "Allow payment receipt disc. amount",
                                         "Point of Sale", "Editing", 1);
    allowRefund_ = rights.returnRights(auditUser(), "PYRETRAL", "Allow Payment Refunds", "Point of Sale", "Editing", 1);

    company_->setConnection(company);
    company_->storeOptions();
    pos_->setConnection(company);
    pos_->storeOptions();
    inventory_->setConnection(company);
    inventory_->storeOptions();
    document_.docDate = inventory_->currentDate();
    {
        // The document already has this date. Unblocked, the change would run the dateChanged
        // handler and its loadInstallments, as the connection is set by now.
        const QSignalBlocker quiet(dtpDocDate);
        dtpDocDate->setDate(document_.docDate);
    }
    applyFieldSet();
    if (!inventory_->allowLocId()) {
        // Setting the text also puts the location into document_.locId through bindDocument, which
        // clearForm below needs for the next receipt number.
        txtLocID->setText(QString::number(inventory_->currentLocId()));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
        if (const auto name = SetupLookups(*company).locationName(inventory_->currentLocId()))
            txtLocName->setText(*name);
    }
    clearForm();
    addon::KeyboardAddon::attachedTo(*this);
}

// The document is cleared before the boxes, which then write their empty values back into it.
// Location, type and their boxes are not touched by the box writes here, so the next receipt can
// be entered for the same ones.
void ReceiptScreen::clearForm()
{
    document_.clearForNewReceipt();
    if (txtRecID->isEnabled())
        txtRecID->clear();
    else
        widgets::guarded(this, [this] { txtRecID->setText(QString::number(store().nextRecId(document_.locId))); });
    txtDocNo->setText("0");
    txtCustID->clear();
    showCharges();
    dtpDeffDate->setDate(kNoDeferredDate);
    showPostDated(false);
    paymentRows_.clear();
    txtCashR->setText("0");
    txtCashRcvd->clear();
    // Must follow the clearing of txtCashRcvd, whose handler writes a balance of its own into this
    // box.
    txtBalance->setText("0");
    cboStatus->setCurrentIndex(0);
    txtComNo->clear();
    txtRec->setText("0");
    // Only a new receipt turns the save button on here. For a stored one it is left alone, and
    // loadDocument decides once the receipt's status is known.
    if (!txtRecID->isEnabled()) {
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    } else {
        cmdSave->setText("&Save");
    }
    showTotals();
}

// Made anew for each use, so it works with the connection, user and refund right of that moment.
ReceiptStore ReceiptScreen::store()
{
    return ReceiptStore(*connection(), auditUser(), allowRefund_);
}

// A location of 0 passes untouched. An unknown one empties the name, clears the form and refuses
// the leave; a failed lookup ends the same way, because name stays empty.
bool ReceiptScreen::locationLeft()
{
    if (document_.locId == 0)
        return true;
    std::optional<QString> name;
    widgets::guarded(this, [&] { name = SetupLookups(*connection()).locationName(document_.locId); });
    txtLocName->setText(name.value_or(QString()));
    clearForm();
    return name.has_value();
}

bool ReceiptScreen::customerLocationLeft()
{
    const std::int64_t location = document_.custLocId;
    if (location == 0)
        return true;
    std::optional<QString> name;
    widgets::guarded(this, [&] { name = SetupLookups(*connection()).locationName(location); });
    txtCustLocName->setText(name.value_or(QString()));
    if (!name)
        return false;
    // The type's settings belong to a location: another location checks it again.
    if (location != document_.settingsLocation && !document_.typeId.trimmed().isEmpty())
        validateTransactionType();
    // The type check's result is not passed on: a type refused at the new location has been
    // reported, but does not hold the user in the location box.
    return true;
}

bool ReceiptScreen::typeLeft()
{
    if (txtTypeID->text().isEmpty())
        return true;
    // The text handler copies the upper-case type into the document before it is checked, so
    // "hire" is checked as "HIRE".
    txtTypeID->setText(txtTypeID->text().toUpper());
    const bool valid = validateTransactionType();
    loadInstallments();
    return valid;
}

// Works in stages, each needing the one before: description, settings, refusal, then tabs and
// customer box. The settings are applied before a refusal is shown, so a type that is not
// collected still leaves its settings in the document.
bool ReceiptScreen::validateTransactionType()
{
    using Outcome = ReceiptTypeCheck::Outcome;
    const ReceiptTypeCheck check = checkReceiptType(*connection(), document_.custLocId, document_.typeId);
    if (check.typeRead())
        txtTypeDes->setText(check.description);
    if (check.failure)
        widgets::reportFailure(this, check.failure->description());
    if (!check.settingsRead())
        return false;
    document_.applyType(check.settings);
    if (check.outcome == Outcome::NotCollected) {
        widgets::warn(this, check.refusal);
        return false;
    }
    // The hire tabs need an account as well as the hire flag.
    const bool hire = document_.settings.hireSale && document_.settings.hasAccount();
    SSTab1->setTabEnabled(kDueTab, hire);
    SSTab1->setTabEnabled(kInstalmentsTab, hire);
    txtCustID->setEnabled(check.subLedger && !cashierMode());
    cmdFindCust->setEnabled(check.subLedger);
    // A type without a sub-ledger has no customer. The text handler makes document_.custId 0,
    // which customerLeft then accepts without a lookup.
    if (!check.subLedger)
        txtCustID->setText("0");
    return true;
}

// False without a message when the document names no customer yet; otherwise a false result has
// already been reported to the user.
bool ReceiptScreen::validateCustomer()
{
    if (!document_.namesCustomer())
        return false;
    const ReceiptCustomerCheck check =
        checkReceiptCustomer(*connection(), document_.settings.accountId, document_.custId);
    // A failed read leaves the name on show as it was; only a customer found to be missing clears
    // it.
    if (check.failure) {
        widgets::reportFailure(this, check.failure->description());
        return false;
    }
    if (!check.name) {
        widgets::warn(this, check.refusal);
        txtCustName->clear();
        return false;
    }
    txtCustName->setText(*check.name);
    return true;
}

bool ReceiptScreen::customerLeft()
{
    if (document_.custId == 0)
        return true;
    if (!validateCustomer())
        return false;
    // For a hire type the balance is read with the instalments and applied together with them; any
    // other type needs the balance alone.
    if (document_.settings.hireSale)
        loadInstallments();
    else
        document_.applyBalance(debtorBalance());
    showTotals();
    return true;
}

void ReceiptScreen::lookUpCustomer()
{
    const CollectionSettings& settings = document_.settings;
    if (settings.accountId.isEmpty())
        return;
    // Without hire the search stays within the type's account and returns only the customer. With
    // hire it spans locations and types, so one choice fills all three boxes.
    if (!settings.hireSale) {
        txtCustID->setText(finder::lookUp(finder_, *connection(),
                                          {"Customers", "GLAMFSL", "AccountID = ?", {settings.accountId}, 1,
                                           txtCustID->text(), 1, window()}));
    } else {
        finder_.setCaption("Customers");
        finder_.setConnection(*connection());
        finder_.setDataMember("PSCUSV");
        finder_.setFilter({});
        finder_.setInitKey(2);
        finder_.setInitKeyValue(txtCustID->text());
        finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 1, 2});
        finder_.setOwnerForm(window());
        finder_.find();
        const QStringList chosen = finder_.returnFieldValues();
        // Anything short of three values with a customer in the last changes none of the boxes.
        if (chosen.size() == 3 && !chosen[2].isEmpty()) {
            // Each setText reaches the document at once, so the location, type and customer are
            // all in place before customerLocationLeft decides whether the type must be checked
            // again.
            txtCustLocID->setText(chosen[0]);
            txtTypeID->setText(chosen[1]);
            txtCustID->setText(chosen[2]);
            // The chosen location's name, and the type checked there.
            customerLocationLeft();
        }
    }
    // Leaving this box is what runs customerLeft, and with it the reading of the balance or
    // instalments for the chosen customer.
    txtCustID->setFocus();
}

// currentIndexChanged comes before activated, so document_.completed already holds the new choice.
// The number is only for show: completeReceipt does not pass it to the store.
void ReceiptScreen::statusChosen()
{
    if (document_.completed)
        widgets::guarded(this, [this] { txtComNo->setText(QString::number(store().nextComNo(document_.locId))); });
    else
        txtComNo->setText("0");
}

void ReceiptScreen::switchPostDatedFields()
{
    for (QWidget* box : std::initializer_list<QWidget*>{txtSurchAmt, txtDisc, txtDeffAmt, txtServiceChrgs, dtpDeffDate})
        box->setEnabled(!document_.postDated);
}

// As a click would, a change of the box switches the fields it governs.
void ReceiptScreen::showPostDated(bool ticked)
{
    if (chkPDC->isChecked() == ticked)
        return;
    // setChecked emits toggled, which updates document_.postDated before the fields are switched
    // by it, but not clicked, so postDatedClicked and its changes to the charges do not run.
    chkPDC->setChecked(ticked);
    switchPostDatedFields();
}

// After a tick the boxes show whatever charges setPostDated left in the document. After an untick
// customerLeft reads the customer's balance or instalments again.
void ReceiptScreen::postDatedClicked()
{
    document_.setPostDated(chkPDC->isChecked());
    switchPostDatedFields();
    if (document_.postDated)
        showCharges();
    else
        customerLeft();
}

// Plain text, not the two-place format: each box writes its text back into the document, and
// rounding here would change the amount held there.
void ReceiptScreen::showCharges()
{
    txtSurchAmt->setText(document_.surcharge.toPlainString());
    txtServiceChrgs->setText(document_.serviceCharges.toPlainString());
    txtDisc->setText(document_.discount.toPlainString());
    txtDeffAmt->setText(document_.deferred.toPlainString());
}

// Fills only boxes that bindDocument does not listen to, so the charge handlers can call it
// without setting themselves off again.
void ReceiptScreen::showTotals()
{
    const ReceiptTotals totals = document_.totals();
    txtDueAmt->setText(document_.dueAmt.format(2));
    txtMinAmt->setText(totals.minimum.format(2));
    txtMaxAmt->setText(totals.maximum.format(2));
    txtToBeRec->setText(totals.toBeReceived.format(2));
}

// A failed read gives the balance a Decimal starts with, zero, and the callers carry on with that.
Decimal ReceiptScreen::debtorBalance()
{
    Decimal balance;
    widgets::guarded(this, [&] {
        balance = database::DebtorBalance(*connection(), document_.custLocId, document_.typeId, document_.custId);
    });
    return balance;
}

void ReceiptScreen::showInstalments()
{
    instalmentRows_.setLines(document_.instalments);
    txtLedBal->setText(document_.ledger.total.format(2));
    txtLedPr->setText(document_.ledger.principal.format(2));
    txtLedRt->setText(document_.ledger.rent.format(2));
}

// Changes nothing while no customer is named. A failed read leaves rows empty, and these still
// replace the earlier instalments, so one customer's lines never stay on show for another.
void ReceiptScreen::loadInstallments()
{
    if (!document_.namesCustomer())
        return;
    std::vector<InstalmentRow> rows;
    widgets::guarded(this, [&] {
        rows = readInstalments(*connection(), document_.custLocId, document_.typeId, document_.custId);
    });
    document_.applyInstalments(std::move(rows), debtorBalance());
    showInstalments();
    // The two-place text comes back through the handler's formattedAmount, so the document then
    // holds the late surcharge exactly as shown.
    if (document_.takesLateSurcharge())
        txtSurchAmt->setText(document_.surcharge.format(2));
    showTotals();
}

// Reads the row still being edited, which is not among the stored lines yet, and writes the
// description and type found back into that same row.
void ReceiptScreen::paymentModeTyped(int col)
{
    if (col != PaymentLines::kModeIdColumn)
        return;
    PaymentLine line = paymentRows_.lineInEdit(*grdPaym);
    widgets::guarded(this, [&] { lookUpPaymentMode(*connection(), document_.locId, line); });
    grdPaym->setValue(1, line.modeDescription);
    grdPaym->setValue(kModeTypeColumn, QString::number(line.modeType));
}

// The date rules depend on the post-dated flag and document date of this moment, so a row accepted
// earlier is not checked again when either changes.
bool ReceiptScreen::paymentLineAccepted()
{
    const auto refusal = paymentLineRefusal(paymentRows_.lineInEdit(*grdPaym),
                                            {document_.postDated, document_.docDate, caption()},
                                            PaymentLinesOptions::receiptGrid());
    if (!refusal)
        return true;
    platform::Prompts::message(refusal->message, refusal->title, platform::MessageIcon::Exclamation);
    if (refusal->clearChequeDate)
        grdPaym->setValue(3, QString());
    return false;
}

// Takes the lines from the grid into the document, then the totals from the document, so the grid
// must be filled before this is called.
void ReceiptScreen::computePaymentTotals()
{
    document_.setLines(paymentRows_.lines());
    const PaymentTotals totals = document_.lines.totals();
    txtRec->setText(totals.total.format(2));
    txtCashR->setText(totals.cashReceivable.format(2));
    // Changed payment lines make an earlier cash amount stale, so it goes back to 0. The balance
    // is set after it because the cash box's handler writes a balance against the cash receivable.
    txtCashRcvd->setText("0");
    txtBalance->setText("0.00");
}

// The screen and document stay as they are until the read has succeeded; a failure or a missing
// receipt returns false with the old contents in place.
bool ReceiptScreen::loadDocument()
{
    if (document_.locId == 0 || document_.recId == 0)
        return false;
    std::optional<LoadedReceipt> loaded;
    if (!widgets::guarded(
            this, [&] { loaded = loadReceipt(*connection(), document_.locId, document_.recId, cashierMode()); }))
        return false;
    if (!loaded) {
        widgets::warn(this, "Receipt number not found.");
        return false;
    }
    // Replaced whole before any box is set, because each box writes its own field back while the
    // others are being filled.
    document_ = loaded->receipt;
    showDocument();
    txtComNo->setText(QString::number(loaded->comNo));
    const bool hire = document_.settings.hireSale;
    SSTab1->setTabEnabled(kDueTab, hire);
    SSTab1->setTabEnabled(kInstalmentsTab, hire);

    // Judged by the status as stored and by the user, not by the status box. The delete button is
    // left alone in the cashier's mode.
    const bool locked = receiptLocked(loaded->status, auditUser());
    cmdSave->setEnabled(!locked);
    if (!cashierMode())
        cmdDelete->setEnabled(!locked);
    txtSurchAmt->setEnabled(!locked);

    // The result is not used: a receipt whose customer cannot be found is reported but still
    // shown.
    validateCustomer();
    if (const auto name = SetupLookups(*connection()).locationName(document_.custLocId))
        txtCustLocName->setText(*name);
    else
        txtCustLocName->clear();
    // Reads the lines back from the grid, so it has to follow showDocument, which puts them there.
    computePaymentTotals();
    // Shows the instalments that came with the receipt. loadInstallments would read them again and
    // might put a newly worked out surcharge over the stored one.
    showInstalments();
    showTotals();
    return true;
}

// Every box of a loaded document shows its value; the document is already
// whole, so what the boxes write back is what it holds.
void ReceiptScreen::showDocument()
{
    {
        // The date handler would run loadInstallments and apply fresh instalments over the loaded
        // due and surcharge.
        const QSignalBlocker quiet(dtpDocDate);
        dtpDocDate->setDate(document_.docDate);
    }
    txtDocNo->setText(QString::number(document_.docNo));
    txtCustLocID->setText(QString::number(document_.custLocId));
    txtTypeID->setText(document_.typeId);
    txtCustID->setText(QString::number(document_.custId));
    showCharges();
    dtpDeffDate->setDate(document_.deferredUntil.value_or(kNoDeferredDate));
    showPostDated(document_.postDated);
    cboStatus->setCurrentIndex(document_.completed ? 1 : 0);
    paymentRows_.setLines(document_.lines.lines());
}

void ReceiptScreen::save()
{
    // A payment line the row check refuses stops the save, never left out of it.
    if (grdPaym->isRowDirty() && !grdPaym->commitRow())
        return;
    bool saved = false;
    // A post-dated receipt takes its own path only while it is new; a stored one being edited is
    // saved like any other.
    if (cashierMode())
        saved = completeReceipt();
    else if (document_.postDated && !txtRecID->isEnabled())
        saved = savePostDatedCheques();
    else
        saved = saveDocument();
    // After a refusal or failure the form keeps its entries, so the user can correct them and save
    // again.
    if (!saved)
        return;
    clearForm();
    (cashierMode() ? txtRecID : txtLocID)->setFocus();
    // Must follow clearForm, which turns the button on for a new receipt. It then stays off until
    // clearForm runs again for a new one or loadDocument brings in an unlocked one.
    cmdSave->setEnabled(false);
}

// The change may be run again by the retry, so a callback must overwrite its results, not add to
// them. True means done; every refusal has been shown by then.
bool ReceiptScreen::changed(ReceiptChangeKind kind, const std::function<ReceiptOutcome()>& change)
{
    // Starts as a refusal, so nothing passes for done unless the change itself says so.
    ReceiptOutcome outcome = ReceiptOutcome::NotFound;
    if (!platform::runWithRetry(caption(), [&] { outcome = change(); }))
        return false;
    const std::optional<OutcomeMessage> refusal = outcomeMessage(outcome, kind);
    // A refusal without a title gets the window's caption: Locked does, while NotFound on a save
    // brings its own title, "Save".
    if (refusal)
        platform::Prompts::message(refusal->text, refusal->title.isEmpty() ? caption() : refusal->title,
                                   refusal->icon);
    return !refusal;
}

bool ReceiptScreen::saveDocument()
{
    // A copy, so that the 0 marking a new receipt for the store does not wipe the number in
    // document_ that matches the box.
    ReceiptDocument receipt = document_;
    if (!txtRecID->isEnabled())
        receipt.recId = 0;
    // The document's number is tested, not the copy's, which is 0 for every new receipt; 0 in the
    // document means the box holds no number.
    if (receipt.locId == 0 || document_.recId == 0)
        return false;
    const ReceiptCheck check =
        checkReceipt(receipt, receipt.totals(), receipt.settings.hireSale, allowRefund_, caption());
    if (!check.passed) {
        if (check.focus == ReceiptField::CustomerLocation)
            txtCustLocID->setFocus();
        else if (check.focus == ReceiptField::TransactionType)
            txtTypeID->setFocus();
        else if (check.focus == ReceiptField::Customer)
            txtCustID->setFocus();
        return false;
    }
    std::int64_t recId = 0;
    if (!changed(ReceiptChangeKind::Save, [&] {
            // The slip needs the number the store returns, since a new receipt was handed over
            // with 0.
            const auto [outcome, stored] = store().save(receipt);
            recId = stored;
            return outcome;
        }))
        return false;
    printReceiptSlip(*connection(), receipt.locId, recId, receipt.typeId, caption());
    return true;
}

bool ReceiptScreen::savePostDatedCheques()
{
    const ReceiptDocument& receipt = document_;
    if (receipt.locId == 0
        || !checkReceipt(receipt, receipt.totals(), receipt.settings.hireSale, allowRefund_, caption()).passed)
        return false;
    std::vector<std::int64_t> written;
    if (!platform::runWithRetry(caption(), [&] { written = store().savePostDated(receipt); }))
        return false;
    // One slip is printed, for the last receipt written. When none was written nothing is printed,
    // yet the save counts as done and the form is cleared.
    if (!written.empty())
        printReceiptSlip(*connection(), receipt.locId, written.back(), receipt.typeId, caption());
    return true;
}

bool ReceiptScreen::completeReceipt()
{
    // Parsed strictly, unlike the charge boxes: text that is no number stops the completion
    // instead of counting as 0.
    const std::optional<Decimal> cash = Decimal::parse(txtCashRcvd->text());
    if (!cash) {
        widgets::reportFailure(this, "The cash received is not a number.");
        return false;
    }
    if (!checkCompletion(document_.completed, document_.cashReceivable(), *cash, caption()))
        return false;
    // Kept outside the callback because printing uses the receipt as the store returned it, not
    // the document on the screen.
    ReceiptChange completed;
    if (!changed(ReceiptChangeKind::Complete, [&] {
            completed = store().complete(document_.locId, document_.recId);
            return completed.outcome;
        }))
        return false;
    // Printing comes after the completion is stored and has no say in the result, so a report that
    // fails does not make the completion look undone.
    printCompletion(completed.receipt);
    return true;
}

void ReceiptScreen::printCompletion(const StoredReceipt& receipt)
{
    if (core::leadingNumber(common::readConfigValue("SlipPrinter")) != 1)
        return;
    widgets::guarded(this, [&] {
        const ReceiptPrintSettings settings{company_->address1(), company_->address2(),
                                            company_->salesTaxRegistrationNo(), pos_->printInvoiceCopies(),
                                            pos_->printPaymentSlipCopies()};
        // The whole list is built before the first report is printed, so a failed read of the
        // slip's values prints no invoice either.
        printReports_(*connection(), completionReports(*connection(), receipt, settings));
    });
}

void ReceiptScreen::remove()
{
    if (!widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    if (!changed(ReceiptChangeKind::Remove,
                 [&] { return store().remove(document_.locId, document_.recId).outcome; }))
        return;
    // clearForm does not touch the delete button, so it is turned off below; loadDocument turns it
    // on again for an unlocked receipt outside the cashier's mode.
    clearForm();
    txtRecID->setFocus();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

}  // namespace pos
