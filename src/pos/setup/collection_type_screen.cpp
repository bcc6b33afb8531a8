/*
 * Edits the accounts, hire-sale mark and surcharge rules of one transaction type at one location.
 * Leaving the location or type box loads the stored record once both are filled, and saving
 * gathers the boxes back into a CollectionType for the store. Loading, checking and gathering the
 * accounts all run through `accounts_`, which addAccountField fills with one entry per column. The
 * customer control account also steers the form: whether it is a sub ledger decides if hire sales
 * can be chosen.
 */
#include "pos/setup/collection_type_screen.h"

#include "core/decimal.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "pos/setup/collection_type_store.h"
#include "pos/setup/location_box.h"
#include "pos/setup/passed_over.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSSTUP.ctlCOLL", CollectionTypeScreen);

namespace {

const int kAccountWidth = 64;
// Positions in the constructor's caption list: hire charges account, surcharge and services
// charges. Reordering the captions means changing these too.
const int kCollectionHireTabs[] = {1, 2, 3};

// Creates the grid on first use and returns the same one afterwards, so later callers add their
// rows below the existing ones.
QGridLayout* gridOf(QWidget* tab)
{
    if (auto* grid = qobject_cast<QGridLayout*>(tab->layout()))
        return grid;
    return new QGridLayout(tab);
}

QLineEdit* figureBox(QWidget* parent, const char* name)
{
    QLineEdit* box = widgets::typedBox(parent, name, 20);
    box->setAlignment(Qt::AlignRight);
    box->setText("0");
    return box;
}

}  // namespace

// Builds the boxes and tabs, lays them out, sets the starting state and connects the signals last,
// so that filling the widgets doesn't set off the handlers.
CollectionTypeScreen::CollectionTypeScreen(QWidget* parent) : ModuleControl(parent)
{
    txtLocID = widgets::typedBox(this, "txtLocID", 10);
    auto* cmdFM = widgets::lookupButton(this);
    txtLocName = widgets::shownBox(this);
    txtTypeID = widgets::typedBox(this, "txtTypeID", 4);
    auto* cmdFindType = widgets::lookupButton(this);
    txtTypeDes = widgets::shownBox(this);

    SSTab1 = new QTabWidget(this);
    const char* captions[] = {"Accounts", "&Hire Charges Account", "Su&rcharge Configuration", "Services Charges",
                              "Sales Commission"};
    QWidget* tabs[5];
    for (int i = 0; i < 5; ++i) {
        tabs[i] = new QWidget(SSTab1);
        SSTab1->addTab(tabs[i], captions[i]);
    }
    using K = AccountKind;
    // The last argument is the key that ties a row to its stored account. It must be spelled
    // exactly as in collectionAccountColumns, including case (CommMarket but commTrade), because
    // field() compares the text. Rows appear in a tab in the order of these calls.
    addAccountField(tabs[0], "Sales:", "txtSales", "cmdFindS", "txtSalesDesc", K::Plain, "SalesACC");
    addAccountField(tabs[0], "Sales Return:", "txtSalesRet", "cmdFindSR", "txtSRDesc", K::Plain, "SalesRetACC");
    addAccountField(tabs[0], "COGS:", "txtCOGS", "cmdFindCOGS", "txtCOGSDesc", K::Plain, "COGSACC");
    // Accepts either kind of account, since checkControlAccount has to see a sub ledger as well as
    // a plain account to decide about hire sales.
    addAccountField(tabs[0], "Customer Control:", "txtAccountID", "cmdFindAC", "txtAccName", K::Any, "AccountID");
    addAccountField(tabs[0], "Cash Discounts:", "txtDiscAcc", "cmdFindDiscAcc", "txtDiscDesc", K::Plain, "DiscAcc");
    addAccountField(tabs[0], "Writen-off A/c:", "txtWriteOffAcc", "cmdFindWOff", "txtWriteOffDesc", K::Plain,
                    "WriteOffAcc");
    addAccountField(tabs[0], "Promo. Disc.", "txtDisc1Acc", "Command1", "txtDisc1Desc", K::Plain, "PromoAcc");
    // The one row that asks for a sub-ledger account.
    addAccountField(tabs[1], "Debtor:", "txtAccountIDR", "cmdFindR", "txtAccNameR", K::SubLedger, "AccountIDR");
    addAccountField(tabs[1], "Unearned Income:", "txtUnEarnedAcc", "cmdFindUnAcc", "txtUnEarnedAccDesc", K::Plain,
                    "UnEarnedAcc");
    addAccountField(tabs[1], "Rental Income:", "txtRentalAcc", "cmdFindRental", "txtRentalDesc", K::Plain,
                    "RentalAcc");
    addAccountField(tabs[2], "Account Code:", "txtAccountSur", "cmdFindSur", "txtAccNameSur", K::Plain,
                    "SurAccountID");
    addAccountField(tabs[3], "Collection A/C:", "txtCollAccountID", "cmdCollFind", "txtCollAccName", K::Plain,
                    "CollAccountID");
    addAccountField(tabs[3], "Charges A/C:", "txtChAccountID", "cmdChFind", "txtChAccName", K::Plain,
                    "ChAccountID");
    addAccountField(tabs[4], "Distribution ", "txtCommDistr", "cmdDistr", "txtDistrName", K::Plain, "CommDistr");
    addAccountField(tabs[4], "Market", "txtcommMarkt", "cmdMarket", "txtMarketName", K::Plain, "CommMarket");
    addAccountField(tabs[4], "Trade", "txtcommTrade", "cmdTrade", "txtTradeName", K::Plain, "commTrade");
    addAccountField(tabs[4], "Special", "txtcommSpeciall", "cmdSpeciall", "txtSpecialName", K::Plain,
                    "commSpecial");
    addAccountField(tabs[4], "Bonus", "txtcommBonus", "cmdBonus", "txtBonusName", K::Plain, "commBonus");
    addAccountField(tabs[4], "FED", "txtFED", "cmdFED", "txtFEDName", K::Plain, "fed");

    chkSubLed = new QCheckBox("Sub Ledger", tabs[0]);
    // For display: checkControlAccount sets the mark from the chart of accounts, and the user
    // can't change it.
    chkSubLed->setEnabled(false);
    chkHireSale = new QCheckBox("Hire Sales", tabs[0]);
    chkHireSale->setObjectName("chkHireSale");
    // Stays disabled until the control account proves to be a sub ledger.
    chkHireSale->setEnabled(false);
    QGridLayout* accountsGrid = gridOf(tabs[0]);
    // rowCount is asked again for the second box, after the first has been placed, which puts it
    // one row lower.
    accountsGrid->addWidget(chkSubLed, accountsGrid->rowCount(), 1);
    accountsGrid->addWidget(chkHireSale, accountsGrid->rowCount(), 1);
    // The customer control account's caption is the second label of its row.
    for (QLabel* label : tabs[0]->findChildren<QLabel*>())
        if (label->text() == "Customer Control:")
            label->setToolTip("Collection account to be credited in case of payment receipt.\n"
                              "and this account will be debited if sale mode is retail cash.");

    QGridLayout* surcharge = gridOf(tabs[2]);
    cboSur = new QComboBox(tabs[2]);
    cboSur->addItems({"Amount", "Percentage"});
    txtValue = figureBox(tabs[2], "txtValue");
    txtPer = figureBox(tabs[2], "txtPer");
    lblMin = new QLabel("Minimum.", tabs[2]);
    txtGDays = figureBox(tabs[2], "txtGDays");
    // Read once before the widgets are added, because rowCount grows with them. The amount and
    // percentage boxes share one cell, and showCriteria shows one of the two.
    const int row = surcharge->rowCount();
    surcharge->addWidget(new QLabel("Criteria:"), row, 0);
    surcharge->addWidget(cboSur, row, 1);
    surcharge->addWidget(txtValue, row, 2);
    surcharge->addWidget(txtPer, row, 2);
    surcharge->addWidget(lblMin, row, 3);
    surcharge->addWidget(new QLabel("Grace Days:"), row + 1, 0);
    surcharge->addWidget(txtGDays, row + 1, 1);

    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    addCodeRow(layout, 0, "Location ID:", txtLocID, cmdFM, txtLocName, 2);
    addCodeRow(layout, 1, "Transaction ID:", txtTypeID, cmdFindType, txtTypeDes, 2);
    layout->addWidget(SSTab1, 2, 0, 1, 5);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    layout->addWidget(cmdClose, 3, 4);
    setMinimumSize(sizeHint());

    // The starting state is set by hand: the combo box took index 0 when its items were added,
    // before its signal was connected.
    showCriteria(0);
    showHireTabs(false);

    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validator_.validateOnLeave(txtTypeID, [this] { return checkType(); });
    connect(cmdFM, &QPushButton::clicked, this, [this] { lookUpLocation(txtLocID, finder_, connection()); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtTypeID, finder_, connection(),
                           {"Transaction Types", "ICTrTyp", {}, {}, 0, txtTypeID->text(), 0, window()});
    });
    connect(cboSur, &QComboBox::currentIndexChanged, this, &CollectionTypeScreen::showCriteria);
    // `clicked` answers to the user alone; setChecked doesn't emit it. Code that changes the mark
    // therefore has to call showHireTabs itself, as loadCollection does.
    connect(chkHireSale, &QCheckBox::clicked, this, [this] { showHireTabs(chkHireSale->isChecked()); });
    connect(cmdSave, &QPushButton::clicked, this, &CollectionTypeScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &CollectionTypeScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &CollectionTypeScreen::closeHost);
}

// Adds one row of caption, code, finder button and name to the tab, records it in `accounts_` and
// connects its check and its finder. `kind` limits both the accounts the finder offers and those
// checkAccount looks for.
void CollectionTypeScreen::addAccountField(QWidget* tab, const QString& caption, const char* codeName,
                                           const char* buttonName, const char* nameName, AccountKind kind,
                                           const QString& column)
{
    QLineEdit* code = widgets::typedBox(tab, codeName, kAccountWidth);
    QPushButton* find = widgets::lookupButton(tab);
    find->setObjectName(buttonName);
    QLineEdit* name = widgets::shownBox(tab);
    name->setObjectName(nameName);
    QGridLayout* grid = gridOf(tab);
    const int row = grid->rowCount();
    // Created without a parent; adding it to the tab's grid makes the tab its parent, which is how
    // the constructor's findChildren comes across it.
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(code, row, 1);
    grid->addWidget(find, row, 2);
    grid->addWidget(name, row, 3);
    accounts_.push_back({column, kind, code, name});

    const bool control = column == "AccountID";
    // The entry is looked up by column when the check runs, not captured as a reference, because
    // `accounts_` still grows while the rows are being added.
    validator_.validateOnLeave(code, [this, column, control] {
        // A blank code is accepted here; which accounts may not be blank is decided on saving, by
        // collectionTypeRefusal.
        if (field(column).code->text().isEmpty())
            return true;
        return control ? checkControlAccount() : checkAccount(field(column));
    });
    // Any account means no filter and no value; otherwise SubLedger is matched with 1 for a sub
    // ledger and 0 for a plain account. Filter and values must agree on the number of
    // placeholders.
    const QString filter = kind == AccountKind::Any ? QString() : QStringLiteral("SubLedger = ?");
    const std::vector<db::Value> values =
        kind == AccountKind::Any ? std::vector<db::Value>{}
                                 : std::vector<db::Value>{kind == AccountKind::SubLedger ? 1 : 0};
    connect(find, &QPushButton::clicked, this, [this, code, filter, values] {
        finder::lookUpInto(code, finder_, connection(),
                           {"Chart of Account", "GLAMF", filter, values, 0, code->text(), 0, window()});
    });
}

// An unknown column yields the first entry and no error, so a misspelled name would quietly work
// on the sales account. At least one row must have been added before the call.
const CollectionTypeScreen::AccountField& CollectionTypeScreen::field(const QString& column) const
{
    for (const AccountField& account : accounts_)
        if (account.column == column)
            return account;
    return accounts_.front();
}

// Dereferences the connection without a test; callers check connection() beforehand.
SetupLookups CollectionTypeScreen::lookups() const
{
    return SetupLookups(*connection());
}

// False for a blank code too, so callers that allow blanks test for them first. A lookup that
// leaves `found` unset is reported as an account that doesn't exist.
bool CollectionTypeScreen::checkAccount(const AccountField& account)
{
    if (account.code->text().isEmpty() || !connection())
        return false;
    std::optional<ChartAccount> found;
    passedOver([&] { found = lookups().account(account.code->text(), account.kind); });
    if (!found) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    account.name->setText(found->name);
    return true;
}

// Checks the code like checkAccount, for either kind of account, and then adjusts the hire-sale
// controls. A sub ledger enables the hire box and the three hire tabs; a plain account disables
// them and clears the hire mark.
bool CollectionTypeScreen::checkControlAccount()
{
    const AccountField& control = field("AccountID");
    // Reached from loadCollection, which calls this for a blank control account as well, so that a
    // record without one closes the hire controls.
    if (control.code->text().isEmpty()) {
        showHireTabs(false);
        chkHireSale->setChecked(false);
        chkHireSale->setEnabled(false);
        return false;
    }
    if (!connection())
        return false;
    std::optional<ChartAccount> found;
    passedOver([&] { found = lookups().account(control.code->text(), AccountKind::Any); });
    if (!found) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    control.name->setText(found->name);
    chkSubLed->setChecked(found->subLedger);
    showHireTabs(found->subLedger);
    chkHireSale->setEnabled(found->subLedger);
    if (!found->subLedger)
        chkHireSale->setChecked(false);
    return true;
}

// NoLocation accepts the box without loading anything. For other results the record is loaded
// first, and the box passes only if the location was found.
bool CollectionTypeScreen::checkLocation()
{
    const LocationCheck check = checkLocationBox(this, connection(), txtLocID, txtLocName);
    if (check == LocationCheck::NoLocation)
        return true;
    loadCollection();
    return check == LocationCheck::Found;
}

bool CollectionTypeScreen::checkType()
{
    if (txtTypeID->text().isEmpty() || !connection())
        return true;
    std::optional<TransactionType> type;
    passedOver([&] { type = lookups().transactionType(txtTypeID->text()); });
    if (type) {
        txtTypeDes->setText(type->description);
        // Kept in the screen because CollectionType doesn't carry it, while save needs it for the
        // rules on required accounts.
        nature_ = type->nature;
    }
    loadCollection();
    return type.has_value();
}

// Called after either key box is left, so it returns quietly while the other is still blank.
// Finding a record switches the form to changing it; finding none clears the accounts and offers
// to add one.
void CollectionTypeScreen::loadCollection()
{
    const std::int64_t locId = core::leadingNumber(txtLocID->text());
    if (locId == 0 || txtTypeID->text().isEmpty() || !connection())
        return;
    std::optional<CollectionType> stored;
    passedOver([&] { stored = CollectionTypeStore(*connection()).find(locId, txtTypeID->text()); });
    cmdSave->setText(stored ? "&Save" : "&Add");
    cmdDelete->setEnabled(stored.has_value());
    if (!stored) {
        for (const AccountField& account : accounts_) {
            account.code->clear();
            account.name->clear();
        }
        chkHireSale->setChecked(false);
    } else {
        // The boxes are filled, and the hire mark set, before the checks below, because those read
        // the codes from the boxes and may clear the mark again.
        for (const AccountField& account : accounts_)
            account.code->setText(stored->account(account.column));
        chkHireSale->setChecked(stored->hireSale);
        txtValue->setText(stored->surchargeAmount.toPlainString());
        txtPer->setText(stored->surchargePercent.toPlainString());
        txtGDays->setText(QString::number(stored->graceDays));
        // Runs in the fixed column order, so warnings about missing accounts come in that order.
        // The checks also fill in the account names, which the record doesn't hold.
        for (const QString& column : collectionAccountColumns()) {
            if (column == "AccountID")
                checkControlAccount();
            else if (!field(column).code->text().isEmpty())
                checkAccount(field(column));
        }
    }
    // Has the last word on the tabs: checkControlAccount opens them for a sub ledger even when the
    // type is not a hire sale.
    showHireTabs(chkHireSale->isChecked());
    // Undoes the disabling that follows a successful save.
    cmdSave->setEnabled(true);
}

void CollectionTypeScreen::showHireTabs(bool available)
{
    for (const int tab : kCollectionHireTabs)
        SSTab1->setTabEnabled(tab, available);
}

// Changes visibility alone. The hidden figure keeps its text, and screenType still reads both the
// amount and the percentage.
void CollectionTypeScreen::showCriteria(int index)
{
    const bool amount = index == 0;
    txtValue->setVisible(amount);
    lblMin->setVisible(amount);
    txtPer->setVisible(!amount);
}

// Gathers the form as it stands, without checking it. Blank accounts go in as empty text, which is
// what collectionTypeRefusal tests for.
CollectionType CollectionTypeScreen::screenType() const
{
    CollectionType type;
    type.locId = core::leadingNumber(txtLocID->text());
    type.typeId = txtTypeID->text();
    for (const AccountField& account : accounts_)
        type.accounts[account.column] = account.code->text();
    type.hireSale = chkHireSale->isChecked();
    type.surchargeAmount = core::Decimal::leading(txtValue->text());
    type.surchargePercent = core::Decimal::leading(txtPer->text());
    // Grace days are whole days, so the fraction is dropped: 7.9 becomes 7.
    type.graceDays = core::Decimal::leading(txtGDays->text()).truncated();
    return type;
}

void CollectionTypeScreen::save()
{
    if (!connection())
        return;
    SaveOutcome outcome;
    // The record is read from the boxes inside the guarded call. If that call fails, the form is
    // left as it is and can be saved again.
    if (!widgets::guarded(this, [&] { outcome = CollectionTypeStore(*connection()).save(screenType(), nature_); }))
        return;
    if (outcome.kind == SaveOutcome::Kind::Refused)
        widgets::warn(this, outcome.message);
    // Anything but a completed save leaves the buttons enabled, so the user can correct the
    // entries and try again.
    if (!outcome.isSaved())
        return;
    txtLocID->setFocus();
    // Both buttons stay off until loadCollection runs again for a location and type.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void CollectionTypeScreen::remove()
{
    const std::int64_t locId = core::leadingNumber(txtLocID->text());
    if (locId == 0 || txtTypeID->text().isEmpty() || !connection())
        return;
    CollectionTypeStore store(*connection());
    bool exists = false;
    // The record is looked for first, so the question is put only when there is something to
    // delete. A failed lookup ends here as well.
    if (!widgets::guarded(this, [&] { exists = store.find(locId, txtTypeID->text()).has_value(); }) || !exists)
        return;
    if (widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        widgets::guarded(this, [&] { store.remove(locId, txtTypeID->text()); });
}

}  // namespace pos
