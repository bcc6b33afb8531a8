/*
 * Edits the customers of one location and transaction type. Those two boxes lead to
 * checkCollectionType(), which sets type_, the account boxes and the hire-sale box and proposes a
 * customer id. checkCustomerId() depends on these when it loads the ledger account and personal
 * record, so the pair has to be checked before the id. It also sets loadedId_, by which save()
 * chooses between rewriting and adding. After a save the screen proposes the next id and waits for
 * that id to be checked.
 */
#include "pos/setup/customer_screen.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "pos/setup/collection_type_store.h"
#include "pos/setup/location_box.h"
#include "pos/setup/passed_over.h"
#include "pos/setup/setup_lookups.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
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

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSSTUP.ctlCUST", CustomerScreen);

namespace {

const int kTextWidth = 50;
const int kAddressWidth = 100;
// Tab positions, not ids: 0 is the ledger tab, 1 the buyer and 2 and 3 the guarantors. They must
// follow the order of the addTab() calls in the constructor.
const int kCustomerHireTabs[] = {1, 2, 3};

// Appends a labelled row below the existing ones. The box spans columns 1 and 2, which leaves
// column 3 free for a lookup button on the same row.
QLineEdit* addRow(QGridLayout* layout, const QString& label, QLineEdit* box)
{
    const int row = layout->rowCount();
    layout->addWidget(new QLabel(label), row, 0);
    layout->addWidget(box, row, 1, 1, 2);
    return box;
}

// The stem "FName" with suffix "1" gives "txtFName1"; with the buyer's empty suffix it gives
// "txtFName".
QString boxName(const char* stem, const QString& suffix)
{
    return QString("txt%1%2").arg(stem, suffix);
}

// The Latin-1 bytes are a temporary that lives until the end of this statement, so the name
// pointer is valid only during the typedBox() call.
QLineEdit* namedBox(QWidget* parent, const QString& name, int width)
{
    return widgets::typedBox(parent, name.toLatin1().constData(), width);
}

// The null test on the name box lets one function serve the buyer and both guarantors; the other
// boxes must exist.
void showPerson(const PersonBoxes& boxes, const Person& person)
{
    if (boxes.name)
        boxes.name->setText(person.name);
    boxes.fatherName->setText(person.fatherName);
    boxes.residentialAddress->setText(person.residentialAddress);
    boxes.permanentAddress->setText(person.permanentAddress);
    boxes.officeAddress->setText(person.officeAddress);
    boxes.phone->setText(person.phone);
    boxes.nic->setText(person.nic);
    boxes.occupation->setText(person.occupation);
    boxes.designation->setText(person.designation);
    boxes.monthlyIncome->setText(person.monthlyIncome.toPlainString());
}

// Mirror of showPerson(): a field added to one belongs in the other, or it would be lost between
// loading and saving. The buyer's name stays empty because there is no box to read.
Person readPersonBoxes(const PersonBoxes& boxes)
{
    Person person;
    if (boxes.name)
        person.name = boxes.name->text();
    person.fatherName = boxes.fatherName->text();
    person.residentialAddress = boxes.residentialAddress->text();
    person.permanentAddress = boxes.permanentAddress->text();
    person.officeAddress = boxes.officeAddress->text();
    person.phone = boxes.phone->text();
    person.nic = boxes.nic->text();
    person.occupation = boxes.occupation->text();
    person.designation = boxes.designation->text();
    person.monthlyIncome = core::Decimal::leading(boxes.monthlyIncome->text());
    return person;
}

}  // namespace

// Builds and wires the widgets without reading the database. The nature and tax class lists stay
// empty until setUp() fills them.
CustomerScreen::CustomerScreen(QWidget* parent) : ModuleControl(parent)
{
    setDesignSize(8670, 7905);
    txtLocID = widgets::typedBox(this, "txtLocID", 10);
    cmdFM = widgets::lookupButton(this);
    txtLocName = widgets::shownBox(this);
    txtTypeID = widgets::typedBox(this, "txtTypeID", 4);
    auto* cmdFindType = widgets::lookupButton(this);
    txtTypeDes = widgets::shownBox(this);
    cboNature = new QComboBox(this);
    cboNature->setEnabled(false);
    txtCustID = widgets::typedBox(this, "txtCustID", 10);
    auto* cmdFindCust = widgets::lookupButton(this);
    txtSubAccName = widgets::typedBox(this, "txtSubAccName", 100);

    SSTab1 = new QTabWidget(this);
    auto* ledger = new QWidget(SSTab1);
    SSTab1->addTab(ledger, "Sub Ledger");
    auto* communication = new QGroupBox("Communicational Information:", ledger);
    auto* communicationLayout = new QGridLayout(communication);
    txtAddress1 = addRow(communicationLayout, "Address:", widgets::typedBox(communication, "txtAddress1", kTextWidth));
    txtAddress2 = widgets::typedBox(communication, "txtAddress2", kTextWidth);
    communicationLayout->addWidget(txtAddress2, communicationLayout->rowCount(), 1, 1, 2);
    txtPhoneL = addRow(communicationLayout, "Phone:", widgets::typedBox(communication, "txtPhoneL", kTextWidth));
    txtCity = addRow(communicationLayout, "City:", widgets::typedBox(communication, "txtCity", kTextWidth));
    txtContact = addRow(communicationLayout, "Contact:", widgets::typedBox(communication, "txtContact", kTextWidth));

    auto* tax = new QGroupBox("Tax Information:", ledger);
    auto* taxLayout = new QGridLayout(tax);
    txtRegNo = addRow(taxLayout, "S.T. Reg. No.", widgets::typedBox(tax, "txtRegNo", kTextWidth));
    cboTaxClass = new QComboBox(tax);
    cboTaxClass->setObjectName("cboTaxClass");
    // Adding the label at rowCount() grows the grid, so the combo box goes to rowCount() - 1 to
    // share its row. If the count is 2, the label lands in row 2, the count becomes 3 and the
    // combo box lands in row 3 - 1 = 2.
    taxLayout->addWidget(new QLabel("I.T. Class:"), taxLayout->rowCount(), 0);
    taxLayout->addWidget(cboTaxClass, taxLayout->rowCount() - 1, 1);
    txtOldSL = addRow(taxLayout, "Old Sub LedgerID:", widgets::typedBox(tax, "txtOldSL", 15));
    txtCredit = addRow(taxLayout, "Credit Limit", widgets::typedBox(tax, "txtCredit", kTextWidth));
    cboLedgerType = new QComboBox(tax);
    cboLedgerType->setObjectName("cboLedgerType");
    // The order is data: screenCustomer() stores the index as ledgerType and showAccount() selects
    // by it, so reordering would change the meaning of stored accounts.
    cboLedgerType->addItems({"Both", "Receivables", "Payables"});
    // No selection matches the -1 that CustomerAccount uses for no ledger type.
    cboLedgerType->setCurrentIndex(-1);
    taxLayout->addWidget(new QLabel("Sub Ledger Type:"), taxLayout->rowCount(), 0);
    taxLayout->addWidget(cboLedgerType, taxLayout->rowCount() - 1, 1);
    txtNTN = addRow(taxLayout, "NTN", widgets::typedBox(tax, "txtNTN", kTextWidth));
    txtHLV = addRow(taxLayout, "Higher Level ID:", widgets::typedBox(tax, "txtHLV", 20));
    auto* cmdFindHLV = widgets::lookupButton(tax);
    taxLayout->addWidget(cmdFindHLV, taxLayout->rowCount() - 1, 3);
    txtHLVName = widgets::shownBox(tax);
    taxLayout->addWidget(txtHLVName, taxLayout->rowCount(), 1, 1, 2);
    chkInactive = new QCheckBox("In-Active", tax);
    taxLayout->addWidget(chkInactive, taxLayout->rowCount(), 1);
    auto* ledgerLayout = new QGridLayout(ledger);
    ledgerLayout->addWidget(communication, 0, 0);
    ledgerLayout->addWidget(tax, 0, 1);

    const char* personTabs[] = {"Higher Debtor", "Guaranter 1", "Guaranter 2"};
    PersonBoxes* people[] = {&buyer, &guarantor1, &guarantor2};
    const QString suffixes[] = {"", "1", "2"};
    // The three arrays run in parallel, so index i ties a tab title to its box set and name
    // suffix. The ledger tab is already at 0, hence person i gets tab i + 1.
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QWidget(SSTab1);
        SSTab1->addTab(tab, personTabs[i]);
        *people[i] = personTab(tab, suffixes[i]);
    }
    // personTab() gave the buyer's tab a QGridLayout, which the area row now extends. With another
    // kind of layout there the cast would give null and addRow() would fail.
    auto* buyerLayout = qobject_cast<QGridLayout*>(SSTab1->widget(1)->layout());
    txtAreaID = addRow(buyerLayout, "Area Code", widgets::typedBox(SSTab1->widget(1), "txtAreaID", 10));
    auto* cmdFindArea = widgets::lookupButton(SSTab1->widget(1));
    buyerLayout->addWidget(cmdFindArea, buyerLayout->rowCount() - 1, 3);
    txtAreaDes = widgets::shownBox(SSTab1->widget(1));
    buyerLayout->addWidget(txtAreaDes, buyerLayout->rowCount() - 1, 4);

    chkHS = new QCheckBox("Hire Sale", this);
    // The user can't change this box; it follows the collection type, and checkCustomerId() reads
    // it to decide whether to load a personal record.
    chkHS->setEnabled(false);
    txtAccountID = widgets::shownBox(this);
    txtAccountID->setObjectName("txtAccountID");
    txtAccountID->setEnabled(false);
    txtAccountIDR = widgets::shownBox(this);
    txtAccountIDR->setObjectName("txtAccountIDR");
    txtAccountIDR->setEnabled(false);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    addCodeRow(layout, 0, "Location ID:", txtLocID, cmdFM, txtLocName, 3);
    addCodeRow(layout, 1, "Transaction Type ID:", txtTypeID, cmdFindType, txtTypeDes, 2);
    layout->addWidget(cboNature, 1, 5);
    addCodeRow(layout, 2, "Customer ID:", txtCustID, cmdFindCust, txtSubAccName, 3);
    layout->addWidget(SSTab1, 3, 0, 1, 6);
    layout->addWidget(chkHS, 4, 0);
    layout->addWidget(txtAccountID, 4, 1);
    layout->addWidget(txtAccountIDR, 4, 2);
    layout->addWidget(cmdSave, 4, 3);
    layout->addWidget(cmdDelete, 4, 4);
    layout->addWidget(cmdClose, 4, 5);
    // The hire tabs stay disabled until checkCollectionType() finds a hire-sale collection type.
    showHireTabs(false);

    // Only the location and type checks can report a failure. The customer id and higher level
    // checks return true on every path and serve to fill the screen.
    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validator_.validateOnLeave(txtTypeID, [this] { return checkType(); });
    validator_.validateOnLeave(txtCustID, [this] { return checkCustomerId(); });
    validator_.validateOnLeave(txtHLV, [this] { return checkHigherLevel(); });
    // Uses textChanged rather than the leave check, so the area name also follows an id set by
    // code, as in showPersonal().
    connect(txtAreaID, &QLineEdit::textChanged, this, &CustomerScreen::showArea);
    connect(cmdFM, &QPushButton::clicked, this, [this] { lookUpLocation(txtLocID, finder_, connection()); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtTypeID, finder_, connection(),
                           {"Transaction Types", "ICTRTYP", {}, {}, 0, txtTypeID->text(), 0, window()});
    });
    connect(cmdFindCust, &QPushButton::clicked, this, &CustomerScreen::findCustomer);
    // The list is limited to sub-ledgers of the control account in txtAccountID, read at the
    // moment of the click.
    connect(cmdFindHLV, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtHLV, finder_, connection(),
                           {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1, txtHLV->text(),
                            1, window()});
    });
    connect(cmdFindArea, &QPushButton::clicked, this, &CustomerScreen::findArea);
    connect(cmdSave, &QPushButton::clicked, this, &CustomerScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &CustomerScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &CustomerScreen::closeHost);
}

// An empty suffix means the buyer: no name row is added and boxes.name keeps its null default,
// which showPerson() and readPersonBoxes() test. The layout becomes the tab's own, where the
// constructor later finds it.
PersonBoxes CustomerScreen::personTab(QWidget* tab, const QString& suffix)
{
    auto* layout = new QGridLayout(tab);
    PersonBoxes boxes;
    if (!suffix.isEmpty())
        boxes.name = addRow(layout, "Guarenter Name:", namedBox(tab, boxName("Name", suffix), kTextWidth));
    boxes.fatherName = addRow(layout, "Father/Husband Name:", namedBox(tab, boxName("FName", suffix), kTextWidth));
    boxes.residentialAddress =
        addRow(layout, "Residense Address:", namedBox(tab, boxName("ResAddress", suffix), kAddressWidth));
    boxes.permanentAddress =
        addRow(layout, "Permanent Address:", namedBox(tab, boxName("PerAddress", suffix), kAddressWidth));
    boxes.officeAddress = addRow(layout, "Office Address:", namedBox(tab, boxName("OffAddress", suffix), kAddressWidth));
    boxes.phone = addRow(layout, "Phone:", namedBox(tab, boxName("Phone", suffix), kTextWidth));
    boxes.nic = addRow(layout, "NIC:", namedBox(tab, boxName("NIC", suffix), kTextWidth));
    boxes.occupation = addRow(layout, "Occupation:", namedBox(tab, boxName("Occupation", suffix), kTextWidth));
    boxes.designation = addRow(layout, "Designation:", namedBox(tab, boxName("Designation", suffix), kTextWidth));
    boxes.monthlyIncome = addRow(layout, "Monthly Income (Rs.):", namedBox(tab, boxName("MonInc", suffix), 9));
    return boxes;
}

// Only fills the boxes, so it must run before setUp(), which keeps non-empty values and validates
// them. A location of 0 becomes the text "0", which is not empty and so does not get the default
// "1".
void CustomerScreen::InitValues(int nLocID, const QString& sTypeID)
{
    txtLocID->setText(QString::number(nLocID));
    txtTypeID->setText(sTypeID);
}

void CustomerScreen::setUp()
{
    common::Inventory inventory;
    inventory.setConnection(connection());
    passedOver([&] { inventory.storeOptions(); });
    // A company without inventory options has nobody's location to fix.
    if (inventory.hasOptions() && inventory.allowLocId() == 0) {
        // When the location is fixed, the current one replaces whatever InitValues() put in the
        // box, and both the box and its lookup button are locked.
        txtLocID->setText(QString::number(inventory.currentLocId()));
        txtLocID->setEnabled(false);
        cmdFM->setEnabled(false);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cboTaxClass->addItem(QString(QChar(letter)));
    // The list runs from A at 0 to Z at 25, so this selects "Z", the class a new CustomerAccount
    // starts with.
    cboTaxClass->setCurrentIndex(25);
    // checkType() selects by position and compares with the item count, so the list must be filled
    // before the checks below; against an empty list no nature could be selected.
    cboNature->addItems({"Retail", "Whole Sale"});
    cboNature->setCurrentIndex(-1);
    // The defaults apply only to boxes that are still empty, after InitValues() and the fixed
    // location have had their turn.
    if (txtLocID->text().isEmpty())
        txtLocID->setText("1");
    if (txtTypeID->text().isEmpty())
        txtTypeID->setText("HIRE");
    // Focus goes to the first box that fails; the type is not checked until the location has
    // passed.
    if (!checkLocation())
        txtLocID->setFocus();
    else if (!checkType())
        txtTypeID->setFocus();
}

// NoLocation passes without further work. Any other result, found or not, checks the collection
// type again, because the control account and type_ belong to the pair and not to the type alone.
bool CustomerScreen::checkLocation()
{
    const LocationCheck check = checkLocationBox(this, connection(), txtLocID, txtLocName);
    if (check == LocationCheck::NoLocation)
        return true;
    checkCollectionType();
    return check == LocationCheck::Found;
}

// Fails only for a type that was entered but not found; an empty box or a missing connection
// passes. An unknown type also blanks the description and the nature.
bool CustomerScreen::checkType()
{
    if (txtTypeID->text().isEmpty() || !connection())
        return true;
    std::optional<TransactionType> type;
    passedOver([&] { type = SetupLookups(*connection()).transactionType(txtTypeID->text()); });
    txtTypeDes->setText(type ? type->description : QString());
    // With two entries, nature 1 selects "Whole Sale", while 2 is out of range and becomes -1, no
    // selection.
    cboNature->setCurrentIndex(type && type->nature < cboNature->count() ? type->nature : -1);
    checkCollectionType();
    return type.has_value();
}

// Brings the screen into line with the location and type pair, and is the only place that fills
// type_. It uses connection() without testing it, so a new caller must make sure there is one.
void CustomerScreen::checkCollectionType()
{
    const std::int64_t locId = core::leadingNumber(txtLocID->text());
    if (locId == 0 || txtTypeID->text().isEmpty())
        return;
    std::optional<CollectionType> collection;
    passedOver([&] { collection = CollectionTypeStore(*connection()).find(locId, txtTypeID->text()); });
    // Another pair's customer is never rewritten: what is saved next is an add.
    loadedId_.reset();
    // The caption mirrors loadedId_: "&Add" while it is empty, "&Save" once checkCustomerId() has
    // found an account.
    cmdSave->setText("&Add");
    cmdDelete->setEnabled(false);
    if (!collection) {
        widgets::warn(this, "Transaction type must exist in collection types setup for above location.");
        // Clearing type_ is what stops save() and remove() for this pair. The accounts are cleared
        // with it so that later lookups don't run against those of the previous pair.
        type_.reset();
        txtAccountID->clear();
        txtAccountIDR->clear();
        chkHS->setChecked(false);
        showHireTabs(false);
        return;
    }
    type_ = CustomerType::of(*collection);
    txtAccountID->setText(collection->controlAccount());
    txtAccountIDR->setText(collection->hireDebtorAccount());
    showHireTabs(collection->hireSale);
    chkHS->setChecked(collection->hireSale);
    // Comes after type_ is set, since nextId() needs it. The number is just a proposal: loadedId_
    // stays empty until checkCustomerId() finds an account under it.
    passedOver([&] { txtCustID->setText(QString::number(CustomerStore(*connection()).nextId(*type_))); });
}

// Looks the id up under the control account in txtAccountID and sets the screen for rewriting or
// adding. When no account is found, the ledger boxes keep their text.
bool CustomerScreen::checkCustomerId()
{
    const std::int64_t id = core::leadingNumber(txtCustID->text());
    const std::int64_t locId = core::leadingNumber(txtLocID->text());
    if (id == 0 || locId == 0 || txtTypeID->text().isEmpty() || !connection())
        return true;
    CustomerStore store(*connection());
    std::optional<CustomerAccount> account;
    passedOver([&] { account = store.loadAccount(txtAccountID->text(), id); });
    cmdSave->setText(account ? "&Save" : "&Add");
    cmdDelete->setEnabled(account.has_value());
    // Holds the id that was found, and screenCustomer() takes the id from here rather than from
    // the box, so a rewrite goes to the account that was loaded.
    loadedId_ = account ? std::optional<std::int64_t>(id) : std::nullopt;
    if (account)
        showAccount(*account);
    // Runs after showAccount() on purpose of order: both write the buyer's NIC box, so the value
    // of the personal record is the one left showing.
    if (chkHS->isChecked()) {
        std::optional<PersonalRecord> record;
        passedOver([&] { record = store.loadPersonal(locId, txtTypeID->text(), id); });
        if (record)
            showPersonal(*record);
    }
    // showAccount() may just have filled the higher level id by code, so its name is looked up
    // here without waiting for the user to leave that box.
    checkHigherLevel();
    // save() disables the button after a successful write, and this check is what enables it
    // again.
    cmdSave->setEnabled(true);
    return true;
}

// An id that isn't found blanks the name but still passes, so it doesn't block the user. The
// search needs the control account, because a sub-ledger id is looked up within an account.
bool CustomerScreen::checkHigherLevel()
{
    const std::int64_t id = core::leadingNumber(txtHLV->text());
    if (txtAccountID->text().isEmpty() || id == 0 || !connection())
        return true;
    std::optional<QString> name;
    passedOver([&] { name = SetupLookups(*connection()).subAccountName(txtAccountID->text(), id); });
    txtHLVName->setText(name.value_or(QString()));
    return true;
}

void CustomerScreen::showArea()
{
    if (!connection())
        return;
    std::optional<QString> name;
    passedOver([&] { name = SetupLookups(*connection()).areaName(core::leadingNumber(txtAreaID->text())); });
    if (name)
        txtAreaDes->setText(*name);
}

void CustomerScreen::showAccount(const CustomerAccount& account)
{
    txtSubAccName->setText(account.name);
    txtAddress1->setText(account.address1);
    txtAddress2->setText(account.address2);
    txtCity->setText(account.city);
    txtPhoneL->setText(account.phone);
    txtContact->setText(account.contact);
    txtRegNo->setText(account.regNo);
    txtOldSL->setText(account.oldSL);
    txtCredit->setText(account.credit.toPlainString());
    txtHLV->setText(account.higherLevel);
    txtNTN->setText(account.ntn);
    buyer.nic->setText(account.nic);
    // Index 2 selects "Payables"; a stored 3 would lie past the three entries and becomes -1, no
    // selection.
    cboLedgerType->setCurrentIndex(account.ledgerType < cboLedgerType->count() ? account.ledgerType : -1);
    // findText() gives -1 for a class that isn't in the list, which leaves the box without a
    // selection.
    cboTaxClass->setCurrentIndex(cboTaxClass->findText(account.classId));
}

void CustomerScreen::showPersonal(const PersonalRecord& record)
{
    showPerson(buyer, record.buyer);
    showPerson(guarantor1, record.guarantor1);
    showPerson(guarantor2, record.guarantor2);
    txtAreaID->setText(QString::number(record.areaId));
}

// Collects the boxes into a Customer without checking them. A new customer carries id 0, not the
// number shown in the id box, because loadedId_ is empty then.
Customer CustomerScreen::screenCustomer() const
{
    Customer customer;
    customer.locId = core::leadingNumber(txtLocID->text());
    customer.typeId = txtTypeID->text();
    customer.id = loadedId_.value_or(0);
    CustomerAccount& account = customer.account;
    account.name = txtSubAccName->text();
    account.address1 = txtAddress1->text();
    account.address2 = txtAddress2->text();
    account.city = txtCity->text();
    account.phone = txtPhoneL->text();
    account.contact = txtContact->text();
    account.regNo = txtRegNo->text();
    account.classId = cboTaxClass->currentText();
    account.oldSL = txtOldSL->text();
    account.credit = core::Decimal::leading(txtCredit->text());
    account.ntn = txtNTN->text();
    // The buyer's one NIC box feeds both the ledger account here and the personal record below.
    account.nic = buyer.nic->text();
    account.ledgerType = cboLedgerType->currentIndex();
    account.higherLevel = txtHLV->text();
    // The values must follow the member order of PersonalRecord. They are read even while the hire
    // tabs are disabled.
    customer.personal = {readPersonBoxes(buyer), readPersonBoxes(guarantor1), readPersonBoxes(guarantor2),
                         core::leadingNumber(txtAreaID->text())};
    return customer;
}

// Disabling a tab doesn't clear its boxes, so their text is still there when it is enabled again.
// The ledger tab is left alone.
void CustomerScreen::showHireTabs(bool available)
{
    for (const int tab : kCustomerHireTabs)
        SSTab1->setTabEnabled(tab, available);
}

// Returns silently without a location, type, customer id or connection. The id box must hold a
// number even for an add, although the number itself is not passed on.
void CustomerScreen::save()
{
    if (core::leadingNumber(txtLocID->text()) == 0 || txtTypeID->text().isEmpty() ||
        core::leadingNumber(txtCustID->text()) == 0 || !connection())
        return;
    if (!type_) {
        widgets::warn(this, "Transaction type must exist in collection types setup for above location.");
        return;
    }
    CustomerStore store(*connection());
    const Customer customer = screenCustomer();
    // On failure the method leaves at once, so the boxes, loadedId_ and the buttons stay as they
    // were for another try.
    if (!widgets::guarded(this, [&] {
            if (loadedId_)
                store.update(*type_, customer);
            else
                store.add(*type_, customer);
        }))
        return;
    // Both buttons stay off until checkCustomerId() runs for the next id, which keeps a second
    // click from saving the same screen again.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    // The saved customer is no longer the target of a rewrite; without this the next save could go
    // to it.
    loadedId_.reset();
    passedOver([&] { txtCustID->setText(QString::number(store.nextId(*type_))); });
    // With the focus here, leaving the box runs checkCustomerId(), which starts the next round.
    txtCustID->setFocus();
}

// Takes the id from the box before the question is asked. The tests run left to right, so the user
// is asked only when there is a type and a connection, both of which the delete dereferences.
void CustomerScreen::remove()
{
    const std::int64_t id = core::leadingNumber(txtCustID->text());
    if (!type_ || !connection() || !widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
        return;
    widgets::guarded(
        this,
        [&] {
            CustomerStore(*connection()).remove(*type_, core::leadingNumber(txtLocID->text()), txtTypeID->text(), id);
        },
        "Delete");
}

// Conditions and values are added in pairs so that the placeholders keep their order. Location 3
// with type "HIRE" gives "LocID = ? and TypeID = ?" with 3 and "HIRE"; without a location just the
// type condition and its value remain.
void CustomerScreen::findCustomer()
{
    QStringList conditions;
    std::vector<db::Value> values;
    if (const std::int64_t locId = core::leadingNumber(txtLocID->text()); locId != 0) {
        conditions << "LocID = ?";
        values.emplace_back(static_cast<long long>(locId));
    }
    if (!txtTypeID->text().isEmpty()) {
        conditions << "TypeID = ?";
        values.emplace_back(txtTypeID->text());
    }
    finder::lookUpInto(txtCustID, finder_, connection(),
                       {"Sub Ledgers", "PSCUS", conditions.join(" and "), values, 2,
                        QString::number(core::leadingNumber(txtCustID->text())), 2, window()});
}

// Sets up finder_ directly. The object is shared with the other lookups, so its filter is emptied
// and its settings given afresh before find().
void CustomerScreen::findArea()
{
    if (!connection())
        return;
    // The one lookup that hands back two columns: the area's id and name.
    finder_.setFilter({}, {});
    finder_.setCaption("Areas");
    finder_.setConnection(*connection());
    finder_.setDataMember("ICAREAS");
    finder_.setInitKey(0);
    finder_.setInitKeyValue(QString::number(core::leadingNumber(txtAreaID->text())));
    // The order matters: the id comes back at position 0 and the name at 1, as read below.
    finder_.setReturnFieldIds(std::vector<finder::FieldId>{0, 1});
    finder_.setOwnerForm(window());
    finder_.find();
    const QStringList chosen = finder_.returnFieldValues();
    // The size is tested first because at() needs a valid index. A short result or an empty id
    // leaves both boxes as they are.
    if (chosen.size() < 2 || chosen.at(0).isEmpty())
        return;
    // A changed id fires showArea() at once through textChanged; the chosen name is written after
    // that and is the one that stays.
    txtAreaID->setText(chosen.at(0));
    txtAreaDes->setText(chosen.at(1));
}

}  // namespace pos
