/*
 * Runs the entry form for a payment promise in two modes, adding and editing, set by allowEdit_
 * and, once resetForm has applied it, shown by whether txtDocNo_ is enabled. Leaving an ID box
 * runs its check, and the checks build on each other: the customer's location and type give
 * controlAccount_, under which the customer is looked up. In edit mode, leaving the document
 * number loads the stored promise and repeats those checks. Saving gathers the boxes into a
 * Promise for PromiseStore::save, which checks it again before writing.
 */
#include "shell/forms/promises/promise_window.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "database/debtor_balance.h"
#include "finder/lookup.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/forms/promises/promise_store.h"
#include "shell/transfer/window_parts.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/override_cursor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

namespace {

// The ID boxes hold at most 9 characters, and nine digits, up to 999999999, fit in 32 bits, so the
// cast keeps their value. Callers take 0 to mean that no number is entered.
std::int32_t numberIn(const QLineEdit* box)
{
    return static_cast<std::int32_t>(core::leadingNumber(box->text()));
}

// Only the last widget gets a stretch factor and so the spare width: {txtLocID_, cmdFindLoc,
// txtLocName_} is added with 0, 0 and 1. With an empty list the loop body does not run, so
// end()[-1] is not evaluated.
QHBoxLayout* fieldRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget, widget == widgets.end()[-1] ? 1 : 0);
    return row;
}

}  // namespace

PromiseWindow::PromiseWindow(CompanySession& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmCustP"));
    setWindowTitle(QStringLiteral("Customer Payment Promises..."));
    // Closing the window deletes it, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    txtLocID_ = box("txtLocID", 9);
    QPushButton* cmdFindLoc = findButton("cmdFindLoc");
    txtLocName_ = box("txtLocName");
    txtDocNo_ = box("txtDocNo", 9);
    // A disabled document box is the add state, in line with allowEdit_ starting as false;
    // resetForm enables it for editing.
    txtDocNo_->setEnabled(false);
    cmdFindDoc_ = findButton("cmdFindDoc");
    cmdNewDoc_ = transfer::namedButton("cmdNewDoc", QStringLiteral("&New"));
    dtpDocDate_ = new widgets::DatePicker(this);
    dtpDocDate_->setObjectName(QStringLiteral("dtpDocDate"));
    txtCustLocID_ = box("txtCustLocID", 9);
    QPushButton* cmdFindLoc1 = findButton("cmdFindLoc1");
    txtLocName1_ = box("txtLocName1");
    txtTypeID_ = box("txtTypeID", 10);
    QPushButton* cmdFindTypeID = findButton("cmdFindTypeID");
    txtTypeName_ = box("txtTypeName");
    txtCustID_ = box("txtCustID", 9);
    QPushButton* cmdFindCust = findButton("cmdFindCust");
    txtCustName_ = box("txtCustName");
    txtDueBal_ = box("txtDueBal", 20);
    dtpPromDate_ = new widgets::DatePicker(this);
    dtpPromDate_->setObjectName(QStringLiteral("dtpPromDate"));
    txtDescp_ = box("txtDescp", 255);
    // These four show what the checks found, so they cannot be typed in and Tab passes over them.
    for (QLineEdit* name : {txtLocName_, txtLocName1_, txtTypeName_, txtCustName_}) {
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
    }
    cmdSave_ = transfer::namedButton("cmdSave", QStringLiteral("&Save"));
    cmdSave_->setEnabled(false);
    cmdDelete_ = transfer::namedButton("cmdDelete", QStringLiteral("&Delete"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("&Close"));
    // Going to Close does not set off the field checks, so a half-filled entry can be abandoned.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);

    auto* promiseGroup = new QGroupBox(QStringLiteral("Promise:"), this);
    auto* promiseFields = new QFormLayout(promiseGroup);
    promiseFields->addRow(QStringLiteral("Location ID:"), fieldRow({txtLocID_, cmdFindLoc, txtLocName_}));
    promiseFields->addRow(QStringLiteral("Doc. No.:"), fieldRow({txtDocNo_, cmdFindDoc_, cmdNewDoc_}));
    promiseFields->addRow(QStringLiteral("Doc. Date:"), dtpDocDate_);
    auto* customerGroup = new QGroupBox(QStringLiteral("Customer Information:"), this);
    auto* customerFields = new QFormLayout(customerGroup);
    customerFields->addRow(QStringLiteral("Location ID:"), fieldRow({txtCustLocID_, cmdFindLoc1, txtLocName1_}));
    customerFields->addRow(QStringLiteral("Type ID:"), fieldRow({txtTypeID_, cmdFindTypeID, txtTypeName_}));
    customerFields->addRow(QStringLiteral("Customer ID:"), fieldRow({txtCustID_, cmdFindCust, txtCustName_}));
    customerFields->addRow(QStringLiteral("Due Balance:"), txtDueBal_);
    customerFields->addRow(QStringLiteral("Promise Date:"), dtpPromDate_);
    customerFields->addRow(QStringLiteral("Description:"), txtDescp_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promiseGroup);
    layout->addWidget(customerGroup);
    layout->addLayout(buttons);

    // The reset runs whether or not the location was found, because document numbers belong to a
    // location: in add mode the next number has to be read again for the one just entered.
    validator_.validateOnLeave(txtLocID_, [this] {
        if (numberIn(txtLocID_) == 0)
            return true;
        const bool found = checkLocation(txtLocID_, txtLocName_);
        // The user is leaving the box: the focus goes on, not back.
        resetForm(false);
        return found;
    });
    // A promise is identified by location and document number together, so nothing is loaded until
    // both are nonzero.
    validator_.validateOnLeave(txtDocNo_, [this] {
        return numberIn(txtLocID_) == 0 || numberIn(txtDocNo_) == 0 || loadPromise();
    });
    validator_.validateOnLeave(txtCustLocID_, [this] {
        return numberIn(txtCustLocID_) == 0 || checkLocation(txtCustLocID_, txtLocName1_);
    });
    validator_.validateOnLeave(txtTypeID_, [this] { return txtTypeID_->text().isEmpty() || checkTransactionType(); });
    validator_.validateOnLeave(txtCustID_, [this] { return txtCustID_->text().isEmpty() || checkCustomer(); });

    connect(cmdFindLoc, &QPushButton::clicked, this, [this] {
        lookUp(txtLocID_, QStringLiteral("Locations"), QStringLiteral("ICLOC"), {}, {}, 0, txtLocID_->text());
    });
    // Promises are offered for the location in txtLocID_ only, and only while the document box is
    // enabled, that is, in edit mode.
    connect(cmdFindDoc_, &QPushButton::clicked, this, [this] {
        if (txtDocNo_->isEnabled())
            lookUp(txtDocNo_, QStringLiteral("Promises"), QStringLiteral("PSCUSP"), QStringLiteral("LocID = ?"),
                   {numberIn(txtLocID_)}, 1, QString::number(numberIn(txtDocNo_)));
    });
    connect(cmdFindLoc1, &QPushButton::clicked, this, [this] {
        lookUp(txtCustLocID_, QStringLiteral("Locations"), QStringLiteral("ICLOC"), {}, {}, 0, txtCustLocID_->text());
    });
    connect(cmdFindTypeID, &QPushButton::clicked, this, [this] {
        lookUp(txtTypeID_, QStringLiteral("Transaction Types"), QStringLiteral("PSCOLL"), QStringLiteral("LocID = ?"),
               {numberIn(txtCustLocID_)}, 1, txtTypeID_->text());
    });
    connect(cmdFindCust, &QPushButton::clicked, this, [this] {
        lookUp(txtCustID_, QStringLiteral("Customers"), QStringLiteral("PSCUSV"), QStringLiteral("TypeID = ? AND LocID = ?"),
               {txtTypeID_->text(), numberIn(txtCustLocID_)}, 2, txtCustID_->text());
    });
    connect(cmdNewDoc_, &QPushButton::clicked, this, [this] { resetForm(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        if (!savePromise())
            return;
        // The reset has to come first: it enables Save in add mode and moves the focus to
        // txtLocID_ in edit mode, and the lines after it override both. In add mode Save then
        // stays off until another reset, such as the one New makes.
        resetForm();
        txtCustLocID_->setFocus();
        cmdSave_->setEnabled(false);
        cmdDelete_->setEnabled(false);
    });
    connect(cmdDelete_, &QPushButton::clicked, this, &PromiseWindow::deletePromise);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// A maxLength of 0, the default, leaves QLineEdit's own limit in place.
QLineEdit* PromiseWindow::box(const char* name, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* PromiseWindow::findButton(const char* name)
{
    QPushButton* button = widgets::lookupButton(this);
    button->setObjectName(QLatin1String(name));
    return button;
}

// filterValues holds one value for each ? in filter, in the same order: the customer lookup passes
// the type before the location because its filter names them so. Both are empty for locations,
// which are offered unfiltered.
void PromiseWindow::lookUp(QLineEdit* into, const QString& caption, const QString& source, const QString& filter,
                           std::vector<db::Value> filterValues, int column, const QString& start)
{
    finder::lookUpInto(into, finder_, &session_.openedConnection(),
                       {caption, source, filter, std::move(filterValues), column, start, column, this});
}

// Puts the form into the mode allowEdit_ asks for and prepares it for the next promise. The
// enabled state given to txtDocNo_ here is what savePromise and deletePromise later read as the
// mode. The customer's location is kept, so several promises for one location can follow each
// other. focusLocation matters in edit mode only.
void PromiseWindow::resetForm(bool focusLocation)
{
    if (allowEdit_) {
        cmdFindDoc_->show();
        txtDocNo_->setEnabled(true);
        txtDocNo_->setBackgroundRole(QPalette::Base);
        cmdNewDoc_->hide();
        if (focusLocation)
            txtLocID_->setFocus();
        cmdSave_->setText(QStringLiteral("&Save"));
        // In edit mode Save stays off until loadPromise has filled the form from a stored promise.
        cmdSave_->setEnabled(false);
    } else {
        txtDocNo_->setEnabled(false);
        txtDocNo_->setBackgroundRole(QPalette::Button);
        cmdFindDoc_->hide();
        cmdNewDoc_->show();
        // The number shown is a forecast; PromiseStore::save settles the real one on insert.
        // Without a location, or after a failed read, the box shows 0, which entryRefusal turns
        // down as an incomplete entry.
        std::int32_t next = 0;
        try {
            next = PromiseStore::nextDocId(session_.openedConnection(), numberIn(txtLocID_));
        } catch (const core::Error& error) {
            platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
        }
        txtDocNo_->setText(QString::number(next));
        cmdSave_->setText(QStringLiteral("&Add"));
        cmdSave_->setEnabled(true);
    }
    // Both dates start at today, while entryRefusal wants the promise date to be later than the
    // document date, so the user has to move it before saving.
    dtpDocDate_->setDate(QDate::currentDate());
    dtpPromDate_->setDate(QDate::currentDate());
    for (QLineEdit* cleared : {txtTypeID_, txtTypeName_, txtCustID_, txtCustName_})
        cleared->clear();
    txtDueBal_->setText(QStringLiteral("0.00"));
}

// Serves both location boxes. The outcome, good or bad, goes into the name box, so no prompt is
// raised.
bool PromiseWindow::checkLocation(QLineEdit* idBox, QLineEdit* nameBox)
{
    std::optional<QString> name;
    try {
        name = PromiseStore::locationName(session_.openedConnection(), numberIn(idBox));
    } catch (const core::Error&) {
        // A failed read counts as a missing location.
    }
    nameBox->setText(name.value_or(QStringLiteral("Location ID Not found.")));
    return name.has_value();
}

// The refusal texts of PromiseStore::checkType steer this method and must match the ones compared
// here. An unknown type, or a failed read, shows in the name box alone; a type not set up for the
// location prompts under the window's title, and an account problem prompts as an error.
bool PromiseWindow::checkTransactionType()
{
    PromiseTypeCheck check;
    try {
        check = PromiseStore::checkType(session_.openedConnection(), numberIn(txtCustLocID_), txtTypeID_->text());
    } catch (const core::Error&) {
        check.typeName = QStringLiteral("Transaction Type not found.");
        check.refusal = check.typeName;
    }
    txtTypeName_->setText(check.typeName);
    if (check.refusal == QLatin1String("Transaction Type not found."))
        return false;
    // Stored even when the type is refused. A type not set up for the location leaves it empty,
    // and checkCustomer then finds no customer.
    controlAccount_ = check.controlAccount;
    if (check.refusal.isEmpty())
        return true;
    if (check.refusal.startsWith(QLatin1String("Transaction type must exist")))
        platform::Prompts::message(check.refusal, windowTitle(), platform::MessageIcon::Exclamation);
    else
        platform::Prompts::message(check.refusal, QStringLiteral("Error"), platform::MessageIcon::Critical);
    return false;
}

// Depends on the controlAccount_ left by checkTransactionType; while that is empty no query is
// made and the customer counts as not found.
bool PromiseWindow::checkCustomer()
{
    std::optional<QString> name;
    try {
        if (!controlAccount_.isEmpty())
            name = PromiseStore::customerName(session_.openedConnection(), controlAccount_, numberIn(txtCustID_));
    } catch (const core::Error&) {
        // A failed read counts as a missing customer.
    }
    if (!name) {
        platform::Prompts::message(QStringLiteral("Customer code not found."), windowTitle(), platform::MessageIcon::Exclamation);
        txtCustName_->clear();
        return false;
    }
    txtCustName_->setText(*name);
    // Only a new promise takes the debtor's present balance. In edit mode the box keeps the amount
    // that loadPromise put there.
    if (!allowEdit_) {
        core::Decimal balance;
        try {
            balance = database::DebtorBalance(session_.openedConnection(), numberIn(txtCustLocID_), txtTypeID_->text(),
                                              numberIn(txtCustID_));
        } catch (const core::Error&) {
            // A balance that cannot be read shows as 0.
        }
        txtDueBal_->setText(balance.toPlainString());
    }
    return true;
}

bool PromiseWindow::loadPromise()
{
    const widgets::OverrideCursor busy;
    std::optional<Promise> promise;
    try {
        promise = PromiseStore::load(session_.openedConnection(), numberIn(txtLocID_), numberIn(txtDocNo_));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
        return false;
    }
    if (!promise) {
        platform::Prompts::message(QStringLiteral("Promise document not found."), windowTitle(), platform::MessageIcon::Critical);
        return false;
    }
    dtpDocDate_->setDate(promise->docDate);
    txtCustLocID_->setText(QString::number(promise->customerLocId));
    txtTypeID_->setText(promise->typeId);
    txtCustID_->setText(QString::number(promise->customerId));
    txtDueBal_->setText(promise->dueBalance.toPlainString());
    dtpPromDate_->setDate(promise->promiseDate);
    txtDescp_->setText(promise->description);
    // The checks read the boxes, so they come after the filling, and the type goes before the
    // customer because it sets controlAccount_. Their results are ignored: a promise whose type or
    // customer no longer passes is still shown and can be deleted, though PromiseStore::save would
    // refuse to rewrite it.
    checkLocation(txtCustLocID_, txtLocName1_);
    checkTransactionType();
    checkCustomer();
    cmdSave_->setEnabled(true);
    cmdDelete_->setEnabled(true);
    return true;
}

// The values follow the order of Promise's members. The balance is taken from the leading part of
// its text; savePromise looks at the whole of it.
Promise PromiseWindow::shownPromise() const
{
    return {numberIn(txtLocID_),
            numberIn(txtDocNo_),
            dtpDocDate_->date(),
            numberIn(txtCustLocID_),
            txtTypeID_->text(),
            numberIn(txtCustID_),
            core::Decimal::leading(txtDueBal_->text()),
            dtpPromDate_->date(),
            txtDescp_->text()};
}

bool PromiseWindow::savePromise()
{
    const Promise promise = shownPromise();
    if (const QString refusal = PromiseStore::entryRefusal(promise); !refusal.isEmpty()) {
        platform::Prompts::message(refusal, QStringLiteral("Save"), platform::MessageIcon::Exclamation);
        return false;
    }
    const widgets::OverrideCursor busy;
    // shownPromise reads only the leading number, so "12abc" gives 12 and gets past entryRefusal;
    // parsing the full text stops it here.
    if (!core::Decimal::parse(txtDueBal_->text().trimmed())) {
        platform::Prompts::message(QStringLiteral("Due balance is not a number."), windowTitle(), platform::MessageIcon::Critical);
        return false;
    }
    try {
        // A disabled document box means the promise is new.
        PromiseStore::save(session_.openedConnection(), promise, !txtDocNo_->isEnabled());
    } catch (const core::Error& error) {
        // Has to equal the text PromiseStore::save throws when the update misses its row; it
        // changes only the title of the prompt.
        const bool gone = error.description() == QLatin1String("Error found while saving promise.");
        platform::Prompts::message(error.description(), gone ? QStringLiteral("Save") : windowTitle(),
                                   platform::MessageIcon::Critical);
        return false;
    }
    return true;
}

void PromiseWindow::deletePromise()
{
    // In add mode the number shown belongs to no stored promise yet, so there is nothing to
    // delete.
    if (!txtDocNo_->isEnabled())
        return;
    if (platform::Prompts::message(QStringLiteral("Delete this promise?"), QStringLiteral("Delete"), platform::MessageIcon::Question,
                                   platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return;
    try {
        PromiseStore::remove(session_.openedConnection(), numberIn(txtLocID_), numberIn(txtDocNo_));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Delete Error"), platform::MessageIcon::Critical);
        return;
    }
    resetForm();
    // Overrides the focus resetForm gave to the location, which still holds for the next document
    // number.
    txtDocNo_->setFocus();
}

}  // namespace shell::forms
