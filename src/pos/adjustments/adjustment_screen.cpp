/*
 * Runs the screen on which adjustments are entered, edited, saved and deleted. The constructor
 * builds the boxes and connects them; setUp() then needs the database, applies the options and
 * starts a blank entry. Leaving a box runs its check, which fills the names and the values of that
 * side, and splitAmount() uses those values to divide the typed amount into principal and rent.
 * Saving passes ValidateAdjustment() before the store is called. Whether txtDocNo is enabled tells
 * the two modes apart: enabled for an existing document, disabled for a new one.
 */
#include "pos/adjustments/adjustment_screen.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/retry_run.h"
#include "pos/adjustments/adjustment.h"
#include "pos/adjustments/adjustment_checks.h"
#include "pos/adjustments/adjustment_store.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/form_builder.h"
#include "widgets/number_box.h"
#include "widgets/override_cursor.h"
#include "widgets/screen_messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

KESTRIX_REGISTER_CONTROL("QvPSADJ.ctlPSAdj", pos::AdjustmentScreen);

namespace pos {

namespace {

const char* const kZero = "0.00";

// The number in a box; the callers take 0 to mean that nothing was entered.
std::int64_t valueOf(const QLineEdit* box)
{
    return core::leadingNumber(box->text());
}

// A line edit paints its background with the Base colour, so the colour of the wanted role is
// copied there.
void setBackground(QLineEdit* box, QPalette::ColorRole role)
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, colours.color(role));
    box->setPalette(colours);
}

}  // namespace

// Leaves the location box alone, so the next entry goes on at the same location.
void SideBoxes::clearEntry() const
{
    for (QLineEdit* box : {txtTypeID, txtTypeName, txtCustID, txtCustName})
        box->clear();
    txtPrAmt->setText(kZero);
    txtRtAmt->setText(kZero);
}

void SideBoxes::showParts(const AmountParts& parts) const
{
    txtPrAmt->setText(parts.principal.format(2));
    txtRtAmt->setText(parts.rent.format(2));
}

AdjustmentScreen::AdjustmentScreen(QWidget* parent) : ReportDialog(9600, 7200, parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* frame2 = widgets::named(new QGroupBox("Adjustment:", this), "Frame2");
    widgets::FormBuilder header(frame2);
    header.lookupBox(txtLocID, cmdFindLoc, "txtLocID", "cmdFindLoc");
    txtLocName = header.lockedBox("txtLocName");
    header.lookupBox(txtDocNo, cmdFindDoc, "txtDocNo", "cmdFindDoc");
    dtpDocDate = widgets::named(new widgets::DatePicker(frame2), "dtpDocDate");
    header.row({{"Location ID:", header.together({txtLocID, cmdFindLoc})}, {{}, txtLocName, 2}})
        .row({{"Doc. No.:", header.together({txtDocNo, cmdFindDoc})}, {"Doc. Date:", dtpDocDate}});
    layout->addWidget(frame2);

    auto* frame1 = widgets::named(new QGroupBox("Transaction Type:", this), "Frame1");
    auto* kinds = new QHBoxLayout(frame1);
    kindGroup_ = new QButtonGroup(this);
    const char* captions[] = {"Write-off Adjustments", "Discounts", "Customer to Customer Transfers"};
    for (int kind = 0; kind < 3; ++kind) {
        optTransType[kind] = new QRadioButton(captions[kind], frame1);
        optTransType[kind]->setObjectName(QString("optTransType%1").arg(kind));
        // The button's ID equals the value of AdjustmentKind, which lets SaveAdjustment() cast
        // checkedId() straight to the kind.
        kindGroup_->addButton(optTransType[kind], kind);
        kinds->addWidget(optTransType[kind]);
    }
    layout->addWidget(frame1);

    auto* frame3 = widgets::named(new QGroupBox("Transaction Detail:", this), "Frame3");
    // Side 1 has no location box of its own and shares the one in the header. It must be set
    // before anything calls sideLocation(0).
    sides[0].txtLocID = txtLocID;
    buildSide(0, frame3);
    layout->addWidget(frame3);

    FrameToCust = widgets::named(new QGroupBox("Transfer to:", this), "FrameToCust");
    buildSide(1, FrameToCust);
    layout->addWidget(FrameToCust);

    auto* buttons = new QHBoxLayout;
    cmdNewDoc = widgets::named(new QPushButton(this), "cmdNewDoc");
    cmdNewDoc->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdNewDoc->setFixedSize(23, 23);
    cmdDelete = widgets::named(new QPushButton("&Delete", this), "cmdDelete");
    cmdSave = widgets::named(new QPushButton("&Add", this), "cmdSave");
    widgets::named(cmdClose, "cmdClose");
    // Going to Close triggers no check, so an invalid entry does not keep the user on the screen.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);
    buttons->addWidget(cmdNewDoc);
    buttons->addStretch();
    for (QPushButton* button : {cmdDelete, cmdSave, cmdClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // idClicked comes only from a click, not from setChecked(), so setUp() and showAdjustment()
    // set the visibility of the frame themselves.
    connect(kindGroup_, &QButtonGroup::idClicked, this, [this](int kind) { FrameToCust->setVisible(kind == 2); });
    // textChanged comes from setText() as well, so filling the amount from code also recalculates
    // the parts.
    connect(txtAmt1, &QLineEdit::textChanged, this, &AdjustmentScreen::splitAmount);
    connect(cmdNewDoc, &QPushButton::clicked, this, &AdjustmentScreen::NewAdjustment);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        const widgets::OverrideCursor wait;
        if (!SaveAdjustment())
            return;
        NewAdjustment();
        if (txtDocNo->isEnabled())
            txtDocNo->setFocus();
        // NewAdjustment() has just enabled cmdSave when adding, and it is switched off again here.
        // It comes back with cmdNewDoc or a newly entered location when adding, and with a loaded
        // document when editing.
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
    });
    connect(cmdDelete, &QPushButton::clicked, this, &AdjustmentScreen::deleteAdjustment);
    connectLookups();
    connectChecks();
}

// Builds the boxes that both sides have, and those only one of them has: a location for side 2
// (index 1) and the amount entry for side 1 (index 0). One typed amount serves both sides of a
// transfer.
void AdjustmentScreen::buildSide(int index, QWidget* frame)
{
    SideBoxes& side = sides[index];
    // Appends the index to the base name: "txtCustID" becomes "txtCustID0" for side 1 and
    // "txtCustID1" for side 2.
    const auto name = [index](const char* base) { return QString("%1%2").arg(base).arg(index).toLatin1(); };
    widgets::FormBuilder form(frame);
    if (index == 1) {
        form.lookupBox(txtLocID1, cmdFindLoc1, "txtLocID1", "cmdFindLoc1");
        txtLocName1 = form.lockedBox("txtLocName1");
        form.row({{"Location ID:", form.together({txtLocID1, cmdFindLoc1})}, {{}, txtLocName1, 2}});
        side.txtLocID = txtLocID1;
    }
    form.lookupBox(side.txtTypeID, side.cmdFindTypeID, name("txtTypeID").constData(), name("cmdFindTypeID").constData());
    side.txtTypeName = form.lockedBox(name("txtTypeName").constData());
    form.lookupBox(side.txtCustID, side.cmdFindCust, name("txtCustID").constData(), name("cmdFindCust").constData());
    side.txtCustName = form.lockedBox(name("txtCustName").constData());
    side.txtAmount = form.amountBox(name("txtAmount").constData());
    side.txtAmount->setToolTip(QString("Ledger Balance (%1)").arg(index + 1));
    side.txtPrAmt = form.amountBox(name("txtPrAmt").constData());
    side.txtRtAmt = form.amountBox(name("txtRtAmt").constData());
    for (QLineEdit* part : {side.txtPrAmt, side.txtRtAmt})
        setBackground(part, QPalette::ToolTipBase);
    form.row({{"Type ID:", form.together({side.txtTypeID, side.cmdFindTypeID})}, {{}, side.txtTypeName, 2}})
        .row({{"Customer ID:", form.together({side.txtCustID, side.cmdFindCust})}, {{}, side.txtCustName},
              {{}, side.txtAmount}});
    if (index == 0) {
        txtAmt1 = form.amountEntry("txtAmt1");
        form.row({{"Amount:", txtAmt1}});
    }
    form.row({{"Principal:", side.txtPrAmt}, {"Rent:", side.txtRtAmt}});
}

void AdjustmentScreen::connectLookups()
{
    const auto location = [this](QLineEdit* box) {
        finder::lookUpInto(box, finder_, connection(), {"Locations", "ICLoc", {}, {}, 0, box->text(), 0, window()});
    };
    // The lambda `location` is local to this function, so it is captured by value; a reference
    // would dangle by the time of the click.
    connect(cmdFindLoc, &QPushButton::clicked, this, [=, this] { location(txtLocID); });
    connect(cmdFindLoc1, &QPushButton::clicked, this, [=, this] { location(txtLocID1); });
    connect(cmdFindDoc, &QPushButton::clicked, this, [this] {
        // The number of a new document is not for the user to choose, so there is nothing to look
        // up.
        if (!txtDocNo->isEnabled())
            return;
        finder::lookUpInto(txtDocNo, finder_, connection(),
                           {"Adjustments", "PSADJ", "LocID = ?", {static_cast<long long>(valueOf(txtLocID))}, 1,
                            QString::number(valueOf(txtDocNo)), 1, window()});
    });
    for (int index = 0; index < 2; ++index) {
        const SideBoxes& side = sides[index];
        // Captures the index by value and goes to the side at the time of the click, so the lookup
        // uses the location and the text that the boxes hold then.
        connect(side.cmdFindTypeID, &QPushButton::clicked, this, [this, index] {
            QLineEdit* box = sides[index].txtTypeID;
            finder::lookUpInto(box, finder_, connection(),
                               {"Transaction Types", "PSCOLL", "LocID = ?", {static_cast<long long>(sideLocation(index))}, 1,
                                box->text(), 1, window()});
        });
        connect(side.cmdFindCust, &QPushButton::clicked, this, [this, index] {
            const SideBoxes& chosen = sides[index];
            // Offers only customers of the type now in the side's type box.
            finder::lookUpInto(chosen.txtCustID, finder_, connection(),
                               {"Customers", "PSCUSV", "TypeID = ?", {chosen.txtTypeID->text()}, 2,
                                chosen.txtCustID->text(), 2, window()});
        });
    }
}

void AdjustmentScreen::connectChecks()
{
    validator_.validateOnLeave(txtLocID, [this] {
        const std::int64_t location = valueOf(txtLocID);
        // The same location again keeps what is being entered.
        if (location == 0 || location == enteredLocation_)
            return true;
        // Only a location that was found is remembered, so an unknown one is checked again each
        // time its box is left.
        const bool found = CheckLocation(txtLocID, txtLocName);
        if (found)
            enteredLocation_ = location;
        // Runs for an unknown location too: document number and entry belonged to the location
        // before.
        NewAdjustment();
        return found;
    });
    validator_.validateOnLeave(txtLocID1, [this] {
        return valueOf(txtLocID1) == 0 || CheckLocation(txtLocID1, txtLocName1);
    });
    validator_.validateOnLeave(txtDocNo, [this] {
        // Without a location or a number there is no document to load, and the box may be left.
        return valueOf(txtLocID) == 0 || valueOf(txtDocNo) == 0 || LoadAdjustment();
    });
    for (int index = 0; index < 2; ++index) {
        validator_.validateOnLeave(sides[index].txtTypeID, [this, index] {
            QLineEdit* box = sides[index].txtTypeID;
            if (box->text().isEmpty())
                return true;
            // Upper case is put into the box itself, so the check, the lookups and the save all
            // read the same text.
            box->setText(box->text().toUpper());
            return CheckTransactionType(index);
        });
        validator_.validateOnLeave(sides[index].txtCustID, [this, index] {
            return valueOf(sides[index].txtCustID) == 0 || CheckCustomer(index);
        });
    }
}

// The order matters: the options are read through the connection set just before, and
// NewAdjustment() comes after the location is filled in, because it asks for the next number at
// that location.
void AdjustmentScreen::setUp()
{
    optTransType[0]->setChecked(true);
    FrameToCust->setVisible(false);
    const std::array<QLineEdit*, 5> numeric{txtLocID, txtDocNo, sides[0].txtCustID, sides[1].txtCustID, txtAmt1};
    for (std::size_t i = 0; i < numeric.size(); ++i)
        numericBoxes_[i].attach(numeric[i]);
    // Only ADMIN may type over principal and rent; for other users they come from the split or the
    // stored document.
    const bool byHand = auditUser() == QLatin1String("ADMIN");
    for (const SideBoxes& side : sides)
        for (QLineEdit* part : {side.txtPrAmt, side.txtRtAmt}) {
            part->setReadOnly(!byHand);
            if (byHand)
                part->setFocusPolicy(Qt::StrongFocus);
        }
    inventory_.setConnection(openConnection());
    inventory_.storeOptions();
    if (inventory_.currentDateOnly())
        dtpDocDate->setEnabled(false);
    if (!inventory_.allowLocId()) {
        // A fixed location counts as entered already, since its box is disabled and the user
        // cannot pass through the check.
        enteredLocation_ = inventory_.currentLocId();
        txtLocID->setText(QString::number(enteredLocation_));
        txtLocID->setEnabled(false);
        cmdFindLoc->setEnabled(false);
    }
    NewAdjustment();
    if (allowEdit_) {
        cmdNewDoc->setVisible(false);
        txtDocNo->setFocus();
    }
}

QString AdjustmentScreen::caption() const
{
    return window()->windowTitle();
}

bool AdjustmentScreen::transfer() const
{
    return optTransType[2]->isChecked();
}

// Index 0 gives the location in the header, index 1 the one the transfer goes to.
std::int64_t AdjustmentScreen::sideLocation(int index) const
{
    return valueOf(sides[index].txtLocID);
}

std::int64_t AdjustmentScreen::NextDocNo()
{
    return AdjustmentStore(*openConnection()).nextDocNo(valueOf(txtLocID));
}

// Brings the screen back to a blank entry in either mode. When adding, the document number is
// locked and shows the next free one; when editing, the box is open and waits for a number.
void AdjustmentScreen::NewAdjustment()
{
    if (!allowEdit_) {
        txtDocNo->setEnabled(false);
        setBackground(txtDocNo, QPalette::Button);
        cmdFindDoc->setVisible(false);
        txtDocNo->clear();
        try {
            // Just a preview: SaveAdjustment() passes 0 for a new document instead of this number.
            txtDocNo->setText(QString::number(NextDocNo()));
        } catch (const core::Error&) {
            // No number is shown when it cannot be read; the save takes its own.
        }
        cmdSave->setText("&Add");
        cmdSave->setEnabled(true);
    } else {
        cmdFindDoc->setVisible(true);
        setBackground(txtDocNo, QPalette::Base);
        txtDocNo->setEnabled(true);
        txtDocNo->setFocus();
        cmdSave->setText("&Save");
        // Nothing is loaded yet; LoadAdjustment() enables the button once a document is shown.
        cmdSave->setEnabled(false);
    }
    cmdDelete->setEnabled(false);
    dtpDocDate->setDate(QDate::currentDate());
    sides[0].clearEntry();
    sides[1].clearEntry();
    txtAmt1->setText(kZero);
}

// Puts the name of the location into the name box, or the text that it was not found. A failed
// query ends the same way, without a message box.
bool AdjustmentScreen::CheckLocation(QLineEdit* box, QLineEdit* name)
{
    std::optional<QString> found;
    try {
        found = locationName(*openConnection(), valueOf(box));
    } catch (const core::Error&) {
        // An unreadable location is not found.
    }
    name->setText(found.value_or("Location ID Not found."));
    return found.has_value();
}

// Shows the outcome of a check and returns whether it passed. The name and the notice are handled
// independently, so a failed check can still change the name box.
bool AdjustmentScreen::shown(const SideCheck& check, QLineEdit* nameBox)
{
    if (check.name)
        nameBox->setText(*check.name);
    if (check.notice) {
        if (check.notice->error)
            platform::Prompts::message(check.notice->text, "Error", platform::MessageIcon::Critical);
        else
            widgets::warn(this, check.notice->text);
    }
    return check.passed;
}

// Stores what it learns in the side's values, on which the customer check and the split work
// afterwards. An error from the database counts as a failed check.
bool AdjustmentScreen::CheckTransactionType(int index)
{
    SideBoxes& side = sides[index];
    SideCheck check;
    if (!widgets::guarded(this, [&] {
            check = side.values.checkType(*openConnection(), sideLocation(index), side.txtTypeID->text());
        }))
        return false;
    return shown(check, side.txtTypeName);
}

// Checks the customer under the type and location now in the boxes, then shows his balance. With
// `split` false the principal and rent boxes are left alone, which LoadAdjustment() needs to keep
// the stored parts.
bool AdjustmentScreen::CheckCustomer(int index, bool split)
{
    SideBoxes& side = sides[index];
    SideCheck check;
    if (!widgets::guarded(this, [&] {
            check = side.values.checkCustomer(*openConnection(), sideLocation(index), side.txtTypeID->text(),
                                              valueOf(side.txtCustID));
        }))
        return false;
    if (!shown(check, side.txtCustName))
        return false;
    side.txtAmount->setText(side.values.balance().format(2));
    if (split)
        splitAmount();
    return true;
}

void AdjustmentScreen::splitAmount()
{
    const std::optional<core::Decimal> amount = core::Decimal::parse(txtAmt1->text());
    // Text that is no number, as may happen while typing, leaves the last parts standing.
    if (!amount)
        return;
    // Each side divides the same amount by its own values, so the parts of the two customers may
    // differ although their sum comes from one box.
    sides[0].showParts(sides[0].values.split(*amount));
    if (transfer())
        sides[1].showParts(sides[1].values.split(*amount));
}

bool AdjustmentScreen::LoadAdjustment()
{
    const widgets::OverrideCursor wait;
    std::optional<Adjustment> stored;
    if (!widgets::guarded(this, [&] {
            stored = AdjustmentStore(*openConnection()).load(valueOf(txtLocID), valueOf(txtDocNo));
        }))
        return false;
    if (!stored) {
        widgets::reportFailure(this, "Adjustment document not found.");
        return false;
    }
    // The boxes must be filled first, because the checks below read them.
    showAdjustment(*stored);
    // The checks fill names, accounts, shares and balances; the parts stay as stored.
    if (CheckTransactionType(0))
        CheckCustomer(0, false);
    // Each check needs the one before it, so the chain stops at the first that fails. transfer()
    // already reflects the loaded kind, as showAdjustment() has set the button.
    if (transfer() && CheckLocation(txtLocID1, txtLocName1) && CheckTransactionType(1))
        CheckCustomer(1, false);
    // Reached even when one of the checks above failed: the document stays open to be corrected or
    // deleted.
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
    return true;
}

void AdjustmentScreen::showAdjustment(const Adjustment& adjustment)
{
    dtpDocDate->setDate(adjustment.date);
    optTransType[static_cast<int>(adjustment.kind)]->setChecked(true);
    FrameToCust->setVisible(adjustment.kind == AdjustmentKind::Transfer);
    const auto showSide = [](const SideBoxes& boxes, const AdjustmentSide& side) {
        boxes.txtTypeID->setText(side.typeId);
        boxes.txtCustID->setText(QString::number(side.customerId));
        boxes.txtPrAmt->setText(side.principal.toPlainString());
        boxes.txtRtAmt->setText(side.rent.toPlainString());
    };
    // Must come before the sides are filled: this setText() starts splitAmount(), which writes the
    // part boxes, and the stored parts then replace its result.
    txtAmt1->setText(adjustment.amount.toPlainString());
    showSide(sides[0], adjustment.first);
    if (adjustment.second) {
        txtLocID1->setText(QString::number(adjustment.second->location));
        showSide(sides[1], *adjustment.second);
    } else {
        // Without a second side the boxes are emptied, or the receiver of a transfer shown earlier
        // would remain in them.
        txtLocID1->clear();
        sides[1].clearEntry();
    }
}

bool AdjustmentScreen::ValidateAdjustment()
{
    AdjustmentEntry entry;
    entry.locId = txtLocID->text();
    entry.docNo = txtDocNo->text();
    for (int index = 0; index < 2; ++index) {
        entry.typeId[index] = sides[index].txtTypeID->text();
        entry.custId[index] = sides[index].txtCustID->text();
    }
    entry.amount = txtAmt1->text();
    entry.transferLocId = txtLocID1->text();
    entry.transfer = transfer();
    // The balance from the last customer check. It is enough for a new transfer, which has no
    // stored row to leave out.
    entry.receiverBalance = sides[1].values.balance();
    // An edited transfer is checked against the balance without itself.
    if (entry.transfer && txtDocNo->isEnabled() &&
        !widgets::guarded(this, [&] {
            entry.receiverBalance = AdjustmentStore(*openConnection())
                                        .balanceLeavingOut({valueOf(txtLocID1), sides[1].txtTypeID->text(),
                                                            valueOf(sides[1].txtCustID)},
                                                           valueOf(txtLocID), valueOf(txtDocNo));
        }))
        return false;
    const EntryCheck check = validateAdjustment(entry);
    if (check.passed)
        return true;
    // A refusal without a message shows nothing and merely stops the save.
    if (check.error)
        widgets::reportFailure(this, check.message);
    else if (!check.message.isEmpty())
        widgets::warn(this, check.message);
    QWidget* focus = nullptr;
    // Translates the field named by the check into its box; with None the focus stays where it is.
    switch (check.focus) {
    case EntryField::TypeId1: focus = sides[0].txtTypeID; break;
    case EntryField::CustId1: focus = sides[0].txtCustID; break;
    case EntryField::Amount: focus = txtAmt1; break;
    case EntryField::TypeId2: focus = sides[1].txtTypeID; break;
    case EntryField::CustId2: focus = sides[1].txtCustID; break;
    case EntryField::None: break;
    }
    if (focus)
        focus->setFocus();
    return false;
}

bool AdjustmentScreen::SaveAdjustment()
{
    if (!ValidateAdjustment())
        return false;
    Adjustment adjustment;
    adjustment.locId = valueOf(txtLocID);
    // 0 marks a new document, whose number is settled in the save; the number in the disabled box
    // is not used.
    adjustment.docNo = txtDocNo->isEnabled() ? valueOf(txtDocNo) : 0;
    adjustment.date = dtpDocDate->date();
    // checkedId() is -1 when no button is checked, which is no valid kind.
    if (kindGroup_->checkedId() < 0) {
        platform::Prompts::message("Invalid transaction type.", "Error", platform::MessageIcon::Critical);
        return false;
    }
    adjustment.kind = static_cast<AdjustmentKind>(kindGroup_->checkedId());
    adjustment.amount = boxAmount(txtAmt1->text());
    // A part box that yields no number counts as 0. The lambda is called inside guarded() below,
    // so an error thrown while reading a box ends the save before anything is written.
    const auto side = [](const SideBoxes& boxes, std::int64_t location) {
        return AdjustmentSide{location, boxes.txtTypeID->text(), valueOf(boxes.txtCustID),
                              widgets::boxNumber(*boxes.txtPrAmt, "Principal").value_or(0),
                              widgets::boxNumber(*boxes.txtRtAmt, "Rent").value_or(0)};
    };
    // The second side is filled in only for a transfer, which keeps it in step with the kind, as
    // refuseBadAdjustment() demands. What was typed into a hidden frame is not saved.
    if (!widgets::guarded(this, [&] {
            adjustment.first = side(sides[0], adjustment.locId);
            if (transfer())
                adjustment.second = side(sides[1], valueOf(txtLocID1));
        }))
        return false;
    // Separates two outcomes: a run that did not succeed returns false below, while a run that
    // succeeded but left this empty means that the document was not found.
    std::optional<std::int64_t> stored;
    // The block may run more than once, so each run uses a new store and replaces the whole
    // result.
    if (!platform::runWithRetry(caption(), [&] { stored = AdjustmentStore(secondConnection()).save(adjustment, auditUser()); }))
        return false;
    if (!stored) {
        widgets::reportFailure(this, "Adjustment document not found.", "Save");
        return false;
    }
    return true;
}

void AdjustmentScreen::deleteAdjustment()
{
    // When adding, the box shows only the next free number, and no stored document belongs to it.
    if (!txtDocNo->isEnabled())
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete this adjustment?", "Delete"))
        return;
    // Read once before the run, so that a retry removes the same document.
    const std::int64_t location = valueOf(txtLocID);
    const std::int64_t number = valueOf(txtDocNo);
    if (!platform::runWithRetry("Delete Error", [&] { AdjustmentStore(secondConnection()).remove(location, number); }))
        return;
    // Clears the deleted document from the screen and disables Save and Delete until another one
    // is loaded.
    NewAdjustment();
    txtDocNo->setFocus();
}

}  // namespace pos
