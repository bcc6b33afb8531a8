/*
 * Edits the parties kept as sub ledgers under one account. Leaving the account box shows the
 * account's name and proposes the next id; leaving the id box loads that party, or blank fields
 * for a new one, and sets the buttons to match. Saving and deleting take the key from the boxes
 * and go through a store made for the step. shown_ carries the key of the loaded row from
 * checkId() to save(), which uses it to tell the store whether the party was on the screen; a
 * successful save or delete clears it.
 */
#include "gl/subledgers/party_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/subledgers/party_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/number_box.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMFSL.ctlGLAMFSL", PartyScreen);

namespace {

// The width of the party's text columns.
const int kTextWidth = 50;

// Fills two grid columns, the label's and the next one. The label is made without a parent and
// gets one from the layout, so the layout must already be set on a widget.
void addRow(QGridLayout* layout, int row, const QString& label, QWidget* field, int column = 0)
{
    layout->addWidget(new QLabel(label), row, column);
    layout->addWidget(field, row, column + 1);
}

}  // namespace

PartyScreen::PartyScreen(QWidget* parent) : ModuleControl(parent)
{
    txtAccountID = widgets::CodeEdit::accountCode(this);
    txtAccountID->setObjectName("txtAccountID");
    cmdFind = widgets::lookupButton(this);
    txtAccName = widgets::shownBox(this);
    txtSubAccID = widgets::typedBox(this, "txtSubAccID", 10);
    cmdSLFind = widgets::lookupButton(this);
    txtSubAccName = widgets::typedBox(this, "txtSubAccName", 32767);

    auto* communication = new QGroupBox("Communicational Information:", this);
    txtAddress1 = widgets::typedBox(communication, "txtAddress1", kTextWidth);
    txtAddress2 = widgets::typedBox(communication, "txtAddress2", kTextWidth);
    txtPhone = widgets::typedBox(communication, "txtPhone", kTextWidth);
    txtCity = widgets::typedBox(communication, "txtCity", kTextWidth);
    txtContact = widgets::typedBox(communication, "txtContact", kTextWidth);
    auto* communicationLayout = new QGridLayout(communication);
    addRow(communicationLayout, 0, "Address:", txtAddress1);
    // The second address line has no label, so it goes straight into the field column of row 1 and
    // the phone follows in row 2.
    communicationLayout->addWidget(txtAddress2, 1, 1);
    addRow(communicationLayout, 2, "Phone:", txtPhone);
    addRow(communicationLayout, 3, "City:", txtCity);
    addRow(communicationLayout, 4, "Contact:", txtContact);

    auto* tax = new QGroupBox("Tax/Other Information:", this);
    txtRegNo = widgets::typedBox(tax, "txtRegNo", kTextWidth);
    txtCredit = widgets::numberBox(tax, "txtCredit", kTextWidth);
    cboTaxClass = new QComboBox(tax);
    // The letters are added in order without gaps, because showParty() finds a class by its
    // distance from 'A'.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cboTaxClass->addItem(QString(QChar(letter)));
    // Index 25 is 'Z', the class selected until a party is shown.
    cboTaxClass->setCurrentIndex(25);
    txtOldSL = widgets::typedBox(tax, "txtOldSL", 15);
    txtNIC = widgets::typedBox(tax, "txtNIC", kTextWidth);
    txtNTN = widgets::typedBox(tax, "txtNTN", kTextWidth);
    cboLedgerType = new QComboBox(tax);
    // The position in this list is the ledger type that screenParty() stores.
    cboLedgerType->addItems(PartyStore::ledgerTypeNames());
    txtHLV = widgets::typedBox(tax, "txtHLV", 10);
    cmdFindHLV = widgets::lookupButton(tax);
    txtHLVName = widgets::shownBox(tax);
    auto* taxLayout = new QGridLayout(tax);
    addRow(taxLayout, 0, "S.T. Reg. No.", txtRegNo);
    addRow(taxLayout, 1, "Credit Limit", txtCredit);
    addRow(taxLayout, 2, "I.T. Class:", cboTaxClass);
    addRow(taxLayout, 3, "Old Sub LedgerID", txtOldSL);
    addRow(taxLayout, 4, "NIC", txtNIC);
    addRow(taxLayout, 5, "NTN", txtNTN);
    addRow(taxLayout, 6, "Sub Ledger Type:", cboLedgerType);
    addRow(taxLayout, 7, "Higher Level ID:", txtHLV);
    taxLayout->addWidget(cmdFindHLV, 7, 2);
    taxLayout->addWidget(txtHLVName, 8, 1, 1, 2);

    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    addRow(layout, 0, "Account Code:", txtAccountID);
    layout->addWidget(cmdFind, 0, 2);
    layout->addWidget(txtAccName, 0, 3, 1, 2);
    addRow(layout, 1, "Sub Ledger ID:", txtSubAccID);
    layout->addWidget(cmdSLFind, 1, 2);
    layout->addWidget(txtSubAccName, 1, 3, 1, 2);
    layout->addWidget(communication, 2, 0, 1, 5);
    layout->addWidget(tax, 3, 0, 1, 5);
    layout->addWidget(cmdSave, 4, 2);
    layout->addWidget(cmdDelete, 4, 3);
    layout->addWidget(cmdClose, 4, 4);

    // Only the account check can give false and so hold the focus; the other two return true on
    // every path.
    validator_.validateOnLeave(txtAccountID, [this] { return checkAccount(); });
    validator_.validateOnLeave(txtSubAccID, [this] { return checkId(); });
    validator_.validateOnLeave(txtHLV, [this] { return checkHigherLevel(); });
    connect(cmdSave, &QPushButton::clicked, this, &PartyScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &PartyScreen::remove);
    connect(cmdFind, &QPushButton::clicked, this, &PartyScreen::findAccount);
    // Both buttons list the parties of the same account and differ only in the box that takes the
    // chosen id.
    connect(cmdSLFind, &QPushButton::clicked, this, [this] { findParty(txtSubAccID); });
    connect(cmdFindHLV, &QPushButton::clicked, this, [this] { findParty(txtHLV); });
    connect(cmdClose, &QPushButton::clicked, this, &PartyScreen::closeHost);
}

void PartyScreen::CheckLastID()
{
    // The id is only proposed. Setting the text does not leave the box, so no party is loaded
    // until checkId() runs.
    if (connection())
        widgets::guarded(this, [&] { txtSubAccID->setText(QString::number(PartyStore(*connection()).nextId(txtAccountID->text()))); });
}

bool PartyScreen::checkAccount()
{
    if (txtAccountID->isEmpty() || !connection())
        return true;
    std::optional<QString> name;
    // The failure has been reported by now; true lets the user leave the box although the account
    // is unchecked.
    if (!widgets::guarded(this, [&] { name = PartyStore(*connection()).controlAccountName(txtAccountID->text()); }))
        return true;
    // The name is set before the verdict, so a refused code does not keep the previous account's
    // name beside it.
    txtAccName->setText(name.value_or(QString()));
    CheckLastID();
    if (!name) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    return true;
}

bool PartyScreen::checkId()
{
    const std::int64_t id = core::leadingNumber(txtSubAccID->text());
    // An id that gives 0 counts as none, and the box may be left with the fields as they are.
    if (id == 0 || txtAccountID->isEmpty() || !connection())
        return true;
    std::optional<Party> party;
    if (!widgets::guarded(this, [&] { party = PartyStore(*connection()).load(txtAccountID->text(), id); }))
        return true;
    // An unknown id shows a default Party, which clears what the previous one left in the fields.
    showParty(party.value_or(Party{}));
    // The key is taken from the row that was read, not from the boxes, and is empty for a new
    // party.
    shown_ = party ? std::optional<std::pair<QString, std::int64_t>>({party->accountId, party->id}) : std::nullopt;
    cmdSave->setText(party ? "&Save" : "&Add");
    // Must follow showParty(), which puts the higher level id in its box without the box being
    // left; its name would otherwise still be the previous party's.
    checkHigherLevel();
    cmdSave->setEnabled(true);
    // Only a party that was found can be deleted, while Save also serves to add one.
    cmdDelete->setEnabled(party.has_value());
    return true;
}

bool PartyScreen::checkHigherLevel()
{
    // The name is only information: a failed read is reported, but the box can still be left.
    if (connection())
        widgets::guarded(this, [&] {
            txtHLVName->setText(PartyStore(*connection()).higherLevelName(txtAccountID->text(), txtHLV->text()));
        });
    return true;
}

void PartyScreen::showParty(const Party& party)
{
    txtSubAccName->setText(party.name);
    txtAddress1->setText(party.address1);
    txtAddress2->setText(party.address2);
    txtCity->setText(party.city);
    txtPhone->setText(party.phone);
    txtContact->setText(party.contact);
    txtRegNo->setText(party.regNo);
    txtOldSL->setText(party.oldSL);
    // A party without a credit limit gets an empty box, which keeps it apart from a limit of zero.
    txtCredit->setText(party.credit ? party.credit->toString(2) : QString());
    txtHLV->setText(party.higherLevel);
    txtNTN->setText(party.ntn);
    txtNIC->setText(party.nic);
    // A party without a ledger type is shown with the first one, and a save then stores 0.
    cboLedgerType->setCurrentIndex(party.ledgerType.value_or(0));
    // 'C' is 67 and 'A' is 65, so class C selects index 2. The class must hold at least one
    // character, also in the default Party shown for a new id.
    cboTaxClass->setCurrentIndex(party.classId.at(0).unicode() - 'A');
}

Party PartyScreen::screenParty() const
{
    Party party;
    party.accountId = txtAccountID->text();
    party.id = core::leadingNumber(txtSubAccID->text());
    party.name = txtSubAccName->text();
    party.address1 = txtAddress1->text();
    party.address2 = txtAddress2->text();
    party.city = txtCity->text();
    party.phone = txtPhone->text();
    party.contact = txtContact->text();
    party.regNo = txtRegNo->text();
    party.classId = cboTaxClass->currentText();
    party.oldSL = txtOldSL->text();
    party.credit = widgets::boxNumber(*txtCredit, "The credit limit");
    party.ntn = txtNTN->text();
    party.nic = txtNIC->text();
    // A combo box with nothing selected has index -1, which is stored as 0.
    party.ledgerType = std::max(0, cboLedgerType->currentIndex());
    party.higherLevel = txtHLV->text();
    return party;
}

void PartyScreen::save()
{
    const std::int64_t id = core::leadingNumber(txtSubAccID->text());
    if (id == 0 || txtAccountID->isEmpty() || !connection())
        return;
    // The store may save under another id than the one typed, so its answer is kept for the
    // comparison below.
    std::int64_t savedId = id;
    // The boxes are read inside the guard too, so an error thrown while reading them is shown like
    // one from the save.
    if (!widgets::guarded(this, [&] {
            const Party party = screenParty();
            // True only while account and id are still those loaded. If party 12 was loaded and
            // the box now says 13, the pairs differ and the store is told the party was not shown.
            const bool shown = shown_ == std::pair(party.accountId, party.id);
            savedId = PartyStore(*connection()).save(party, shown);
        }))
        return;
    // Reached only after a successful save; a failed one keeps shown_ and the buttons, so the user
    // can try again.
    shown_.reset();
    // If 12 was typed and the store answered 13, the user has to learn the new id, since the box
    // moves on to the next one below.
    if (savedId != id)
        widgets::warn(this, QString("The sub ledger id %1 was taken by another workstation meanwhile; the sub ledger "
                                    "was saved under the id %2.")
                                .arg(id)
                                .arg(savedId));
    // Both stay off until checkId() has looked up the next id, so a second click can not save the
    // same fields again.
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    // Asked after the save, so that the new row counts when the next id is worked out.
    CheckLastID();
    txtSubAccID->setFocus();
}

void PartyScreen::remove()
{
    const std::int64_t id = core::leadingNumber(txtSubAccID->text());
    if (id == 0 || !connection())
        return;
    // "Delete" is the title of the failure message. After a failure the row still counts as shown
    // and the button stays enabled.
    if (widgets::guarded(this, [&] { PartyStore(*connection()).remove(txtAccountID->text(), id); }, "Delete")) {
        // The fields keep the deleted party's data. With shown_ empty and the caption "&Add",
        // pressing the button now saves it as a party that was not on the screen.
        shown_.reset();
        cmdDelete->setEnabled(false);
        cmdSave->setText("&Add");
    }
}

void PartyScreen::findAccount()
{
    // Lists only accounts that carry a sub ledger and are not location-only, the kind that parties
    // can be kept under.
    finder::lookUpInto(txtAccountID, finder_, connection(),
                       {"Chart of Account", "GLAMF", "SubLedger=1 And LocOnly=0", {}, 0, txtAccountID->text(), 0,
                        window()},
                       finder::FocusAfter::Stays);
}

void PartyScreen::findParty(QLineEdit* target)
{
    // The account is bound as a value and limits the list to its own parties. Field 1 serves both
    // to start from the text in the box and to return the choice.
    finder::lookUpInto(target, finder_, connection(),
                       {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1, target->text(), 1,
                        window()});
}

}  // namespace gl
