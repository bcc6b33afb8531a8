/*
 * Edits one account of the chart of accounts, keyed by segment 1, segment 2 and account number.
 * Leaving a segment box runs its check, which shows the segment's name and calls loadAccount; that
 * goes through the inherited lookUp to showRow, which fills the other boxes from AccountStore. On
 * the way back screenAccount gathers the boxes into one Account, which key, saveAllowed and
 * saveRow share, so the code looked up is the code saved. The row overrides use connection()
 * untested and need it open, while the checks and finders test it themselves.
 */
#include "gl/setup/account_screen.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/setup/account_store.h"
#include "gl/setup/optional_code_store.h"
#include "gl/setup/segment_lookup.h"
#include "gl/setup/segment_one_check.h"
#include "gl/setup/segment_store.h"
#include "widgets/control_registry.h"
#include "widgets/form_builder.h"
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

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLAMF.ctlGLAMF", AccountScreen);

AccountScreen::AccountScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .saveChecksEmptyKey = true})
{
    setDesignSize(6195, 3270);
    auto* segments = new QGroupBox("Segments", this);
    widgets::FormBuilder segmentForm(segments);
    QWidget* segmentOne = segmentForm.lookupBox(txtSeg1ID, cmdFind, "txtSeg1ID", "cmdFind", 2);
    txtseg1name = segmentForm.lockedBox("txtseg1name");
    QWidget* segmentTwo = segmentForm.lookupBox(txtSeg2ID, cmdFind1, "txtSeg2ID", "cmdFind1", 3);
    txtseg2name = segmentForm.lockedBox("txtseg2name");
    segmentForm.row({{"Segment1 ID:", segmentOne}, {{}, txtseg1name}})
        .row({{"Segment2 ID", segmentTwo}, {{}, txtseg2name}});
    // The labels are made from the captions given to row(), so this comes after it; SegVal later
    // renames them.
    lblSeg1ID = segmentForm.captionOf(segmentOne);
    lblSeg2ID = segmentForm.captionOf(segmentTwo);

    SSTab1 = new QTabWidget(this);
    // The page functions assign the member pointers that the connections below use, so the tabs
    // are built first.
    SSTab1->addTab(accountPage(), "&Account");
    SSTab1->addTab(locationPage(), "&Location");
    SSTab1->addTab(optionalPage(), "&Optional Segment");
    // Matches the Sub Ledger box, which starts unchecked; toggled fires only on a change, so the
    // first state is set by hand.
    SSTab1->setTabEnabled(1, false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(segments, 0, 0, 1, 4);
    layout->addWidget(SSTab1, 1, 0, 1, 4);
    layout->addWidget(cmdSave, 2, 1);
    layout->addWidget(cmdDelete, 2, 2);
    layout->addWidget(cmdClose, 2, 3);

    validateOnLeave(txtSeg1ID, [this] { return loadSegmentOne(true); });
    validateOnLeave(txtSeg2ID, [this] { return loadSegmentTwo(); });
    setKeyBox(txtSeg3ID, KeyKind::Text);
    validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validateOnLeave(txtOptFld, [this] { return checkOptionalCode(); });
    // toggled also fires for setChecked in code, so loading an account switches this tab and the
    // location frame without further calls.
    connect(chkSubLedger, &QCheckBox::toggled, this, [this](bool on) { SSTab1->setTabEnabled(1, on); });
    connect(chkLocOnly, &QCheckBox::toggled, frameLoc, &QWidget::setVisible);
    connect(cmdFind, &QPushButton::clicked, this, &AccountScreen::findSegmentOne);
    connect(cmdFind1, &QPushButton::clicked, this, &AccountScreen::findSegmentTwo);
    connect(cmdFindAcc, &QPushButton::clicked, this, &AccountScreen::findAccount);
    connect(cmdFindLoc, &QPushButton::clicked, this, &AccountScreen::findLocation);
    connect(cmdFindOpt, &QPushButton::clicked, this, &AccountScreen::findOptionalCode);
}

QWidget* AccountScreen::accountPage()
{
    // No parent yet: addTab takes the page over.
    auto* page = new QWidget;
    txtSeg3ID = widgets::typedBox(page, "txtSeg3ID", 4);
    cmdFindAcc = widgets::lookupButton(page);
    txtAccountID = widgets::shownBox(page);
    txtAccountID->setEnabled(false);
    txtAccountName = widgets::typedBox(page, "txtAccountName", 80);
    cboFamily = new QComboBox(page);
    cboFamily->addItems(SegmentStore::familyNames());
    // The user cannot choose a family, because it belongs to segment 1 and loadSegmentOne sets it;
    // -1 shows none until then.
    cboFamily->setCurrentIndex(-1);
    cboFamily->setEnabled(false);
    cboSLType = new QComboBox(page);
    cboSLType->addItems(AccountStore::subLedgerTypeNames());
    chkSubLedger = new QCheckBox("Sub Ledger...", page);
    chkInactive = new QCheckBox("Inactive", page);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Account ID:", page), 0, 0);
    layout->addWidget(txtSeg3ID, 0, 1);
    layout->addWidget(cmdFindAcc, 0, 2);
    layout->addWidget(new QLabel("A/C Code:", page), 0, 3);
    layout->addWidget(txtAccountID, 0, 4);
    layout->addWidget(txtAccountName, 1, 0, 1, 5);
    layout->addWidget(new QLabel("A/C Family:", page), 2, 0);
    layout->addWidget(cboFamily, 2, 1, 1, 2);
    layout->addWidget(new QLabel("Type:", page), 2, 3);
    layout->addWidget(cboSLType, 2, 4);
    layout->addWidget(chkSubLedger, 3, 0, 1, 2);
    layout->addWidget(chkInactive, 3, 3);
    return page;
}

QWidget* AccountScreen::locationPage()
{
    auto* page = new QWidget;
    chkLocOnly = new QCheckBox("Sub Ledger Accounts can be created from the following Location only.", page);
    frameLoc = new QGroupBox(page);
    widgets::FormBuilder locationForm(frameLoc);
    QWidget* location = locationForm.lookupBox(txtLocID, cmdFindLoc, "txtLocID", "cmdFindLoc", 10);
    txtLocName = locationForm.lockedBox("txtLocName");
    locationForm.row({{"Location ID:", location}, {{}, txtLocName}});
    // Starts hidden because chkLocOnly starts unchecked.
    frameLoc->setVisible(false);
    auto* layout = new QGridLayout(page);
    layout->addWidget(chkLocOnly, 0, 0);
    layout->addWidget(frameLoc, 1, 0);
    return page;
}

QWidget* AccountScreen::optionalPage()
{
    auto* page = new QWidget;
    widgets::FormBuilder form(page);
    QWidget* code = form.lookupBox(txtOptFld, cmdFindOpt, "txtOptFld", "cmdFindOpt", 11);
    txtOptName = form.lockedBox("txtOptName");
    form.row({{"Optional Code:", code}, {{}, txtOptName}});
    return page;
}

// The captions reach further than the labels: the "not found!" warning quotes the first, and the
// segment finders are handed both.
void AccountScreen::SegVal(const QString& seg1, const QString& seg2)
{
    lblSeg1ID->setText(seg1);
    lblSeg2ID->setText(seg2);
}

// The boxes are filled first because the checks that follow read their keys from them. An empty
// value is only remembered, and the screen stays as it is.
void AccountScreen::GetData(const QString& value)
{
    key_ = value;
    if (value.isEmpty())
        return;
    showCode(core::AccountCode(value));
    // The results are ignored: a code with an unknown segment still has its account looked up.
    loadSegmentOne(true);
    loadSegmentTwo();
    keyLeft();
}

void AccountScreen::showCode(const core::AccountCode& code)
{
    txtSeg1ID->setText(code.segmentOne());
    txtSeg2ID->setText(code.segmentTwo());
    txtSeg3ID->setText(code.account());
}

// Returns whether the box may be left. With withMessage false it refreshes the segment's name and
// family at most: it gives no "not found!" warning and loads no account.
bool AccountScreen::loadSegmentOne(bool withMessage)
{
    using Outcome = SegmentOneCheck::Outcome;
    const SegmentOneCheck check = checkSegmentOneBox(this, connection(), txtSeg1ID->text());
    // These two outcomes settle the check at once, so the name, the family and the account are
    // left alone.
    if (check.outcome == Outcome::Passed || check.outcome == Outcome::Refused)
        return check.outcome == Outcome::Passed;
    const std::optional<SegmentOne>& segment = check.segment;
    // Only a Read outcome changes the name and family; an unknown segment then blanks both.
    if (check.outcome == Outcome::Read) {
        txtseg1name->setText(segment ? segment->name : QString());
        cboFamily->setCurrentIndex(segment ? segment->family : -1);
    }
    if (!withMessage)
        return true;
    if (!segment)
        widgets::warn(this, lblSeg1ID->text() + " not found!");
    // Runs for an unknown segment too, so the account part follows the code now typed.
    loadAccount();
    return segment.has_value();
}

// Returns true while there is nothing to check: segment 2 is looked up under segment 1, so both
// must be filled in.
bool AccountScreen::loadSegmentTwo()
{
    const QString id = txtSeg2ID->text();
    if (id.isEmpty() || txtSeg1ID->text().isEmpty())
        return true;
    if (widgets::keyIsShort(id, 3))
        return false;
    if (!connection())
        return true;
    // Stays false when the query throws, so a failed read refuses the box just as an unknown
    // segment does.
    bool found = false;
    widgets::guarded(this, [&] {
        // The key is built from both parts, so "001" under "01" and "001" under "02" are different
        // segments.
        const QString key = core::AccountCode(txtSeg1ID->text(), id).segmentTwoKey();
        const auto segment = SegmentStore(*connection()).segmentTwo(key);
        found = segment.has_value();
        txtseg2name->setText(found ? segment->name : QString());
    });
    loadAccount();
    // Only a known segment moves the user on to the account number, whose tab must be in front to
    // take the focus.
    if (found) {
        SSTab1->setCurrentIndex(0);
        txtSeg3ID->setFocus();
    }
    return found;
}

// An empty key stands for an incomplete code, which keyLeft tests with ready() before any lookup.
// With all three parts the text comes from accountId(), the same call AccountStore::save stores
// under.
widgets::SetupKey AccountScreen::key() const
{
    if (txtSeg1ID->text().isEmpty() || txtSeg2ID->text().isEmpty() || txtSeg3ID->text().isEmpty())
        return {};
    return widgets::textKey(screenAccount().accountId());
}

// An incomplete code lets the user go on, since the segments may be filled in later; in a complete
// one, a number shorter than 4 characters is refused.
bool AccountScreen::keyLeft()
{
    if (!key().ready())
        return true;
    if (widgets::keyIsShort(txtSeg3ID->text(), 4))
        return false;
    loadAccount();
    return true;
}

void AccountScreen::loadAccount()
{
    // Cleared first because lookUp may not reach showRow, which writes the code again; an old code
    // would otherwise stay beside an incomplete key.
    txtAccountID->clear();
    lookUp();
}

// A code that is not in GLAMF is treated as a new account: its details are reset, while the code
// stays so that it can be completed and saved.
bool AccountScreen::showRow(const widgets::SetupKey& key)
{
    txtAccountID->setText(key.text);
    const std::optional<Account> found = AccountStore(*connection()).load(key.text);
    if (found) {
        showAccount(*found);
    } else {
        txtAccountName->clear();
        txtOptFld->clear();
        chkSubLedger->setChecked(false);
        chkInactive->setChecked(false);
        chkLocOnly->setChecked(false);
        cboSLType->setCurrentIndex(0);
    }
    return found.has_value();
}

void AccountScreen::showAccount(const Account& account)
{
    txtAccountName->setText(account.name);
    // A NULL in the table shows as an empty box and a stored 0 as "0"; screenAccount reads both as
    // 0.
    txtOptFld->setText(account.optionalCode ? QString::number(*account.optionalCode) : QString());
    txtLocID->setText(account.locationId ? QString::number(*account.locationId) : QString());
    chkSubLedger->setChecked(account.subLedger);
    chkInactive->setChecked(account.inactive);
    chkLocOnly->setChecked(account.locationOnly);
    // The stored type is the list index itself: 2 selects "Customers".
    cboSLType->setCurrentIndex(account.subLedgerType);
}

// Refuses the box only when the database answers that the location does not exist; 0, no
// connection or a failed query let it pass.
bool AccountScreen::checkLocation()
{
    const std::int64_t id = core::leadingNumber(txtLocID->text());
    if (id == 0 || !connection())
        return true;
    std::optional<QString> name;
    if (!widgets::guarded(this, [&] { name = AccountStore(*connection()).locationName(int(id)); }))
        return true;
    if (!name) {
        widgets::warn(this, "Location not found.");
        return false;
    }
    txtLocName->setText(*name);
    return true;
}

// Never refuses: 0 empties the box, and an unknown code only blanks the name beside it.
bool AccountScreen::checkOptionalCode()
{
    const std::int64_t code = core::leadingNumber(txtOptFld->text());
    if (code == 0) {
        txtOptFld->clear();
        return true;
    }
    // Writes back the number alone, so "7x" becomes "7".
    txtOptFld->setText(QString::number(code));
    if (connection())
        widgets::guarded(this, [&] {
            txtOptName->setText(OptionalCodeStore(*connection()).name(code).value_or(QString()));
        });
    return true;
}

// The two optional numbers are always set here, with 0 for an empty box, so AccountStore has to
// treat 0 like no value.
Account AccountScreen::screenAccount() const
{
    Account account;
    account.segmentOne = txtSeg1ID->text();
    account.segmentTwo = txtSeg2ID->text();
    account.number = txtSeg3ID->text();
    account.name = txtAccountName->text();
    account.subLedger = chkSubLedger->isChecked();
    account.locationOnly = chkLocOnly->isChecked();
    account.locationId = int(core::leadingNumber(txtLocID->text()));
    account.optionalCode = int(core::leadingNumber(txtOptFld->text()));
    account.inactive = chkInactive->isChecked();
    // currentIndex is -1 while nothing is chosen, but the stored types start at 0.
    account.subLedgerType = std::max(0, cboSLType->currentIndex());
    return account;
}

// Asks the same saveMessage that AccountStore::save enforces, so the user gets a warning here
// rather than an error from the save.
bool AccountScreen::saveAllowed(const widgets::SetupKey&)
{
    const QString message = AccountStore::saveMessage(screenAccount());
    if (!message.isEmpty())
        widgets::warn(this, message);
    return message.isEmpty();
}

void AccountScreen::saveRow(const widgets::SetupKey&)
{
    const Account account = screenAccount();
    txtAccountID->setText(account.accountId());
    AccountStore(*connection()).save(account, auditUser());
}

void AccountScreen::rowSaved()
{
    // The base step runs first, so that the focus set here is the one that stays.
    SetupScreen::rowSaved();
    txtSeg1ID->setFocus();
}

// Reads the row again because it may have gone since it was shown. A deletion that slips in after
// this check is still caught by AccountStore::remove, which throws the same message.
bool AccountScreen::hasRow(const widgets::SetupKey& key)
{
    if (AccountStore(*connection()).load(key.text))
        return true;
    widgets::reportFailure(this, AccountStore::goneMessage(key.text), "Delete");
    return false;
}

void AccountScreen::removeRow(const widgets::SetupKey& key)
{
    AccountStore(*connection()).remove(key.text);
}

void AccountScreen::reportFailure(const core::Error& error, const QString& procedure)
{
    widgets::reportFailure(this, error.description(), procedure == "cmdDelete_Click" ? "Delete" : QString());
}

void AccountScreen::findSegmentOne()
{
    if (connection())
        lookUpSegmentOne(finder_, *connection(), lblSeg1ID, txtSeg1ID);
}

void AccountScreen::findSegmentTwo()
{
    if (connection())
        lookUpSegmentTwo(finder_, *connection(), lblSeg2ID, txtSeg1ID, txtSeg2ID);
}

// What is typed narrows the list: both segments filter on Segment2, segment 1 alone on Segment1,
// and a segment 2 without a segment 1 filters nothing.
void AccountScreen::findAccount()
{
    if (!connection())
        return;
    finder::Lookup lookup{"Chart of Account", "GLAMF", {}, {}, 0, txtAccountID->text(), 0, window()};
    if (!txtSeg2ID->text().isEmpty() && !txtSeg1ID->text().isEmpty()) {
        // Segment2 holds the key made of both parts, so this one condition fixes segment 1 as
        // well.
        lookup.filter = "Segment2 = ?";
        lookup.filterValues = {core::AccountCode(txtSeg1ID->text(), txtSeg2ID->text()).segmentTwoKey()};
    } else if (!txtSeg1ID->text().isEmpty()) {
        lookup.filter = "Segment1 = ?";
        lookup.filterValues = {txtSeg1ID->text()};
    }
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    if (!chosen.isEmpty()) {
        showCode(core::AccountCode(chosen));
        // False, as only the segment's name and family are wanted here; the account itself is not
        // loaded by this call.
        loadSegmentOne(false);
    }
    SSTab1->setCurrentIndex(0);
    txtSeg3ID->setFocus();
}

void AccountScreen::findLocation()
{
    // The finder starts from the number alone, which is also the form checkLocation looks up.
    finder::lookUpInto(
        txtLocID, finder_, connection(),
        {"Locations", "ICLOC", {}, {}, 0, QString::number(core::leadingNumber(txtLocID->text())), 0, nullptr});
}

void AccountScreen::findOptionalCode()
{
    finder::lookUpInto(txtOptFld, finder_, connection(),
                       {"Optional Segment", "GLOPT", {}, {}, 0, txtOptFld->text(), 0, nullptr},
                       finder::FocusAfter::BoxWhenChosen);
}

}  // namespace gl
