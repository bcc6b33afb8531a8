/*
 * Lets head office look up a customer's claim, edit it and mark it complete. The user gives a
 * location and picks one of its documents; findDocument() then brings the claim into the widgets
 * through loadClaim() and showClaim(). Saving runs the other way: shownClaim() collects the
 * widgets into a Claim, which ClaimStore checks and writes. Between these steps the widgets hold
 * the claim's values, so the two mappings must be changed together. A completed claim has both
 * Save and Complete disabled, and the store enforces the same rule when another user completes it
 * first.
 */
#include "shell/forms/claims/claims_window.h"

#include "core/date_formats.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/forms/claims/claim_store.h"
#include "shell/program_title.h"
#include "shell/transfer/window_parts.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell::forms {

ClaimsWindow::ClaimsWindow(CompanySession& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("frmClaims"));
    setWindowTitle(QStringLiteral("Customer Claims & Repairs"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtLocID_ = box("txtLocID");
    txtLocName_ = box("txtLocName");
    // Filled by the location check below, not by the user.
    txtLocName_->setReadOnly(true);
    txtDocNo_ = box("txtDocNo");
    // Numbers come in through the lookup button, so typing cannot switch to another document while
    // the old claim's values are still shown.
    txtDocNo_->setReadOnly(true);
    cboAction_ = new QComboBox(this);
    cboAction_->setObjectName(QStringLiteral("cboAction"));
    // The order is part of the stored data: the index plus 1 is the DocStatus code, so "Rejected"
    // at index 1 is stored as 2. New entries belong at the end, and ClaimStore::save() must accept
    // their codes as well.
    cboAction_->addItems({QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("Under Consideration")});
    // The length limits given here equal those at which ClaimStore::save() cuts the texts, so what
    // the user can type is stored whole.
    txtHoRemarks_ = box("txtHoRemarks", 255);
    txtAproxDate_ = new widgets::DatePicker(QDate::currentDate(), this);
    txtAproxDate_->setObjectName(QStringLiteral("txtAproxDate"));
    txtDocDate_ = box("txtDocDate");
    cboTitle_ = new QComboBox(this);
    cboTitle_->setObjectName(QStringLiteral("cboTitle"));
    cboTitle_->addItems({QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Miss.")});
    // Starts without a title, so that a missing choice is refused on saving instead of being
    // stored as "Mr.".
    cboTitle_->setCurrentIndex(-1);
    txtCustName_ = box("txtCustName", 100);
    txtContact_ = box("txtContact", 15);
    txtBillNo_ = box("txtBillNo", 15);
    cboType_ = new QComboBox(this);
    cboType_->setObjectName(QStringLiteral("cboType"));
    // The index plus 1 is the stored Type: "Claim" is 1, "Repair" 2 and "Alteration" 3.
    cboType_->addItems({QStringLiteral("Claim"), QStringLiteral("Repair"), QStringLiteral("Alteration")});
    txtCustRemarks_ = box("txtCustRemarks", 255);
    txtMgrRemarks_ = box("txtMgrRemarks", 255);
    QPushButton* cmdFindLoc = widgets::lookupButton(this);
    cmdFindLoc->setObjectName(QStringLiteral("cmdFindLoc"));
    QPushButton* cmdFindDoc = widgets::lookupButton(this);
    cmdFindDoc->setObjectName(QStringLiteral("cmdFindDoc"));
    cmdComplete_ = transfer::namedButton("cmdComplete", QStringLiteral("&Complete This Document"));
    cmdSave_ = transfer::namedButton("cmdSave", QStringLiteral("&Save"));
    QPushButton* cmdClose = transfer::namedButton("cmdClose", QStringLiteral("&Close"));
    // Lets the user close the window even while the location box holds a number that fails its
    // check.
    widgets::FieldValidator::setCausesValidation(cmdClose, false);

    auto pair = [](QWidget* first, QWidget* second, QWidget* third = nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(first);
        row->addWidget(second);
        if (third)
            row->addWidget(third, 1);
        return row;
    };
    auto* office = new QWidget(this);
    auto* officeFields = new QFormLayout(office);
    officeFields->addRow(QStringLiteral("Location ID:"), pair(txtLocID_, cmdFindLoc, txtLocName_));
    officeFields->addRow(QStringLiteral("Doc. No.:"), pair(txtDocNo_, cmdFindDoc));
    officeFields->addRow(QStringLiteral("Action :"), cboAction_);
    officeFields->addRow(QStringLiteral("Head Office Remarks:"), txtHoRemarks_);
    officeFields->addRow(QStringLiteral("Aproximate Date:"), txtAproxDate_);
    officeFields->addRow(QString(), cmdComplete_);
    auto* branch = new QWidget(this);
    auto* branchFields = new QFormLayout(branch);
    branchFields->addRow(QStringLiteral("Doc. Date:"), txtDocDate_);
    branchFields->addRow(QStringLiteral("Customer Name:"), pair(cboTitle_, txtCustName_));
    branchFields->addRow(QStringLiteral("Contact Number:"), txtContact_);
    branchFields->addRow(QStringLiteral("Bill Number:"), txtBillNo_);
    branchFields->addRow(QStringLiteral("Select Type:"), cboType_);
    branchFields->addRow(QStringLiteral("Customer Remarks"), txtCustRemarks_);
    branchFields->addRow(QStringLiteral("Manager Remarks"), txtMgrRemarks_);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->addTab(office, QStringLiteral("Head Office"));
    SSTab1_->addTab(branch, QStringLiteral("Branch Information"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1_);
    layout->addLayout(buttons);

    // Checks the location when the user leaves the box and shows its name beside it. A failed
    // check returns false.
    validator_.validateOnLeave(txtLocID_, [this] {
        const auto locId = core::leadingNumber(txtLocID_->text());
        // Number 0 counts as no location yet: it passes, and the name box keeps its text. Saving
        // still checks the location against ICLOC.
        if (locId == 0)
            return true;
        // Stays invalid when the read throws, so a database error is shown in the same way as an
        // unknown location.
        QVariant name;
        try {
            name = db::scalar(session_.openedConnection(), QStringLiteral("SELECT LocName FROM ICLOC WHERE LocID = ?"),
                              {static_cast<long long>(locId)});
        } catch (const core::Error&) {
        }
        txtLocName_->setText(name.isValid() ? name.toString() : QStringLiteral("Location ID Not found."));
        return name.isValid();
    });
    connect(cmdFindLoc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtLocID_, finder_, &session_.openedConnection(),
                           {QStringLiteral("Locations"), QStringLiteral("ICLOC"), {}, {}, 0, txtLocID_->text(), 0, this});
    });
    connect(cmdFindDoc, &QPushButton::clicked, this, &ClaimsWindow::findDocument);
    connect(cmdSave_, &QPushButton::clicked, this, &ClaimsWindow::save);
    connect(cmdComplete_, &QPushButton::clicked, this, &ClaimsWindow::complete);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The name becomes the widget's object name. A maxLength of 0 or less leaves Qt's own limit in
// place.
QLineEdit* ClaimsWindow::box(const char* name, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

void ClaimsWindow::findDocument()
{
    // The condition narrows the choice to documents of the location in the box: with "12" there,
    // BranchID must be 12.
    finder::lookUpInto(txtDocNo_, finder_, &session_.openedConnection(),
                       {QStringLiteral("Document Number"), QStringLiteral("Complaints"), QStringLiteral("BranchID = ?"),
                        {static_cast<long long>(core::leadingNumber(txtLocID_->text()))}, 0, txtDocNo_->text(), 0, this});
    // Index 1 is the "Branch Information" tab, by the order of the addTab() calls. The claim is
    // then loaded from whatever number the document box holds after the lookup.
    SSTab1_->setCurrentIndex(1);
    loadClaim();
}

void ClaimsWindow::loadClaim()
{
    if (txtDocNo_->text().isEmpty())
        return;
    try {
        // A number without a row is treated like a failed read: the widgets keep what they showed,
        // and no message appears.
        if (const auto claim = ClaimStore::load(session_.openedConnection(), static_cast<int>(core::leadingNumber(txtDocNo_->text()))))
            showClaim(*claim);
    } catch (const core::Error&) {
        // A claim that cannot be read leaves the window as it was.
    }
}

void ClaimsWindow::showClaim(const Claim& claim)
{
    // Set both ways on each load, so that an open claim enables the buttons again after a
    // completed one had disabled them.
    cmdSave_->setEnabled(!claim.complete);
    cmdComplete_->setEnabled(!claim.complete);
    txtDocDate_->setText(core::displayDate(claim.docDate));
    // A code the list lacks shows no entry rather than the last claim's,
    // so that a save cannot give this claim another's values.
    const auto showCode = [](QComboBox* list, int index) {
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    // The title's code is already the list index, while action and type are stored from 1: action
    // 3 selects index 2, "Under Consideration". A code of 0 becomes -1 and clears the selection.
    showCode(cboTitle_, claim.title.value_or(-1));
    showCode(cboAction_, claim.action - 1);
    txtCustName_->setText(claim.customer);
    showCode(cboType_, claim.type - 1);
    txtContact_->setText(claim.contact);
    txtBillNo_->setText(claim.billNo);
    txtCustRemarks_->setText(claim.customerRemarks);
    txtMgrRemarks_->setText(claim.managerRemarks);
    // No date yet: today, as in a window just opened, not the last claim's.
    txtAproxDate_->setDate(claim.approximateDate.isValid() ? claim.approximateDate : QDate::currentDate());
    txtHoRemarks_->setText(claim.headOfficeRemarks);
}

// The reverse of showClaim(). The document date and the complete flag keep their defaults, since
// ClaimStore::save() does not write either from the claim.
Claim ClaimsWindow::shownClaim() const
{
    Claim claim;
    claim.docId = static_cast<int>(core::leadingNumber(txtDocNo_->text()));
    if (cboTitle_->currentIndex() >= 0)
        claim.title = cboTitle_->currentIndex();
    claim.customer = txtCustName_->text();
    claim.contact = txtContact_->text();
    claim.billNo = txtBillNo_->text();
    // Comes from the location box, which showClaim() does not touch. If the user changes the
    // location after loading, the claim is saved under the new one.
    claim.branchId = static_cast<int>(core::leadingNumber(txtLocID_->text()));
    // Without a selection the index is -1, which gives code 0; ClaimStore::save() refuses that for
    // the type and for the action below.
    claim.type = cboType_->currentIndex() + 1;
    claim.customerRemarks = txtCustRemarks_->text();
    claim.managerRemarks = txtMgrRemarks_->text();
    claim.headOfficeRemarks = txtHoRemarks_->text();
    claim.approximateDate = txtAproxDate_->date();
    claim.action = cboAction_->currentIndex() + 1;
    return claim;
}

void ClaimsWindow::save()
{
    if (txtDocNo_->text().isEmpty())
        return;
    // Taken once, so the reread after a failure asks for the same document that was to be saved.
    const Claim claim = shownClaim();
    try {
        ClaimStore::save(session_.openedConnection(), claim);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
        // A claim completed meanwhile is shown as a completed one is.
        try {
            // Runs after any failed save, since the error does not say which reason applied. The
            // fields keep what the user typed, so a refused value can be corrected and saved
            // again; an error in this second read is passed over because the first message has
            // already been shown.
            const auto stored = ClaimStore::load(session_.openedConnection(), claim.docId);
            if (stored && stored->complete) {
                cmdSave_->setEnabled(false);
                cmdComplete_->setEnabled(false);
            }
        } catch (const core::Error&) {
        }
    }
}

void ClaimsWindow::complete()
{
    if (txtDocNo_->text().isEmpty())
        return;
    // Asked first because this window has no way to open a completed claim again.
    if (platform::Prompts::message(QStringLiteral("Are You Sure To Complete This Document?"), QStringLiteral("Confirmation"),
                                   platform::MessageIcon::None, platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return;
    try {
        // Only the document number is used: edits not yet saved are not written by completing.
        const bool completed = ClaimStore::complete(session_.openedConnection(), shownClaim().docId);
        // Both outcomes end here, because true and false alike mean that no open claim of that
        // number is left to save. An error skips these lines and leaves the buttons enabled for
        // another try.
        cmdComplete_->setEnabled(false);
        cmdSave_->setEnabled(false);
        platform::Prompts::message(completed ? QStringLiteral("Document is Completed")
                                             : QStringLiteral("The document was completed already or is no longer there."),
                                   programTitle());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), windowTitle(), platform::MessageIcon::Critical);
    }
}

}  // namespace shell::forms
