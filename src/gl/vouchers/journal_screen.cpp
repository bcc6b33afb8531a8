/*
 * Runs one form in two modes: adding journal vouchers, and loading saved ones to change or delete.
 * The host's properties choose the book and the mode, and applyMode adapts the boxes to them. In
 * adding mode clearVoucher fills in the next number; in editing mode the user types or finds a
 * number, and leaving the box loads that voucher. loadedDetId_ links the lines on the screen to
 * their stored voucher, and saving and deleting both depend on it. The period built from book,
 * configuration, month and year serves both the numbering and the search.
 */
#include "gl/vouchers/journal_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/vouchers/defined_book_store.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_lines_panel.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_saves.h"
#include "gl/vouchers/voucher_screen_parts.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/f5_lookup.h"
#include "widgets/grid_layout_store.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLTRNS.ctlGLJV", JournalScreen);

namespace {

// loadTypedVoucher treats this text like an empty box and looks nothing up.
const QString kNewNumber = QStringLiteral("* New *");

}  // namespace

JournalScreen::JournalScreen(QWidget* parent) : ModuleControl(parent), printer_(&reportPrinter())
{
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName("cboMonth");
    cboYear = new QComboBox(this);
    cboYear->setObjectName("cboYear");
    txtDocNo = new QLineEdit(this);
    txtDocNo->setObjectName("txtDocNo");
    // The screen starts in adding mode, where the number is filled in and not typed; applyMode
    // opens the box for editing.
    txtDocNo->setEnabled(false);
    cmdFind = widgets::lookupButton(this);
    cmdFind->setObjectName("cmdFind");
    dtpDocDate = new widgets::DatePicker(this);
    dtpDocDate->setObjectName("dtpDocDate");
    lblConfigID = new QLabel("Configuration ID:", this);
    txtConfigID = new QLineEdit(this);
    txtConfigID->setObjectName("txtConfigID");
    cmdFindCnfg = widgets::lookupButton(this);
    cmdFindCnfg->setObjectName("cmdFindCnfg");
    txtCnfgDesc = screen_parts::shownBox(this, "txtCnfgDesc");
    lines = new VoucherLinesPanel("Out of balance by:", this);
    cmdSave = screen_parts::button(this, "cmdSave", "&Add");
    cmdDelete = screen_parts::button(this, "cmdDelete", "&Delete");
    // There is nothing to delete until loadTypedVoucher has loaded a voucher.
    cmdDelete->setEnabled(false);
    cmdClose = screen_parts::button(this, "cmdClose", "&Close");
    for (QWidget* hidden : {static_cast<QWidget*>(lblConfigID), static_cast<QWidget*>(txtConfigID),
                            static_cast<QWidget*>(cmdFindCnfg), static_cast<QWidget*>(txtCnfgDesc),
                            static_cast<QWidget*>(cmdFind)})
        hidden->setVisible(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Month:", this), 0, 0);
    layout->addWidget(cboMonth, 0, 1);
    layout->addWidget(new QLabel("Calendar Year:", this), 0, 2);
    layout->addWidget(cboYear, 0, 3);
    layout->addWidget(new QLabel("Document No.:", this), 1, 0);
    layout->addWidget(txtDocNo, 1, 1);
    layout->addWidget(cmdFind, 1, 2);
    layout->addWidget(new QLabel("Document Date:", this), 1, 3);
    layout->addWidget(dtpDocDate, 1, 4);
    layout->addWidget(lblConfigID, 2, 0);
    layout->addWidget(txtConfigID, 2, 1);
    layout->addWidget(cmdFindCnfg, 2, 2);
    layout->addWidget(txtCnfgDesc, 2, 3, 1, 3);
    layout->addWidget(lines, 3, 0, 1, 7);
    layout->addWidget(cmdSave, 4, 4);
    layout->addWidget(cmdDelete, 4, 5);
    layout->addWidget(cmdClose, 4, 6);

    validator_.validateOnLeave(dtpDocDate, [this] {
        return screen_parts::dateInPeriod(dtpDocDate->date(), cboYear, cboMonth);
    });
    // Leaving a box runs its check, so the configuration is taken over and the voucher loaded
    // without a button of their own.
    validator_.validateOnLeave(txtConfigID, [this] { return checkConfiguration(); });
    validator_.validateOnLeave(txtDocNo, [this] { return loadTypedVoucher(); });
    for (QWidget* quiet : {static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cmdFind),
                           static_cast<QWidget*>(cmdFindCnfg)})
        widgets::FieldValidator::setCausesValidation(quiet, false);
    // A voucher is tied to its month and year, so changing either one drops the lines shown.
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &JournalScreen::clearVoucher);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &JournalScreen::clearVoucher);
    connect(cmdSave, &QPushButton::clicked, this, &JournalScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &JournalScreen::remove);
    connect(cmdFind, &QPushButton::clicked, this, &JournalScreen::findVoucher);
    widgets::lookUpOnF5(txtDocNo, [this] { findVoucher(); });
    widgets::lookUpOnF5(txtConfigID, [this] { findConfiguration(); });
    connect(cmdFindCnfg, &QPushButton::clicked, this, &JournalScreen::findConfiguration);
    connect(cmdClose, &QPushButton::clicked, this, &JournalScreen::closeHost);
}

JournalScreen::~JournalScreen() = default;

QString JournalScreen::caption() const
{
    return window()->windowTitle();
}

database::VoucherPeriod JournalScreen::period() const
{
    // The boxes are read at each call, so numbering, loading and searching follow the period shown
    // at that moment.
    return {bookId_, configId_, screen_parts::monthOf(cboMonth), screen_parts::yearOf(cboYear)};
}

void JournalScreen::setBookId(const QString& bookId)
{
    // The old book must be compared before it is overwritten. Before set-up no mode is applied
    // here, since the host writes IsEdit after the book and setIsEdit does it then.
    const bool changed = bookId != bookId_;
    bookId_ = bookId;
    if (changed && setUpDone_)
        applyMode();
}

void JournalScreen::setIsEdit(bool edit)
{
    // The host writes every property again when the journal is picked once
    // more; only another mode drops the voucher on the screen.
    const bool changed = edit != isEdit_;
    isEdit_ = edit;
    // Before set-up the mode is applied even when unchanged: writing false over the initial false
    // must still fit the boxes to the book just written.
    if (changed || !setUpDone_)
        applyMode();
}

void JournalScreen::applyMode()
{
    if (bookId_ != "JV")
        for (QWidget* config : {static_cast<QWidget*>(lblConfigID), static_cast<QWidget*>(txtConfigID),
                                static_cast<QWidget*>(cmdFindCnfg), static_cast<QWidget*>(txtCnfgDesc)})
            config->setVisible(isEdit_);
    cmdFind->setVisible(isEdit_);
    txtDocNo->setEnabled(isEdit_);
    cmdSave->setText(isEdit_ ? "&Save" : "&Add");
    // Another book or mode after set-up: the lines shown belong to neither.
    if (setUpDone_) {
        // In editing mode clearVoucher leaves the number alone, so the old one has to go here. In
        // adding mode the call below puts the next number in.
        txtDocNo->clear();
        clearVoucher();
    }
}

bool JournalScreen::holdsUnsavedLines() const
{
    // A loaded voucher counts even if nobody has changed it, and so does a row still being typed
    // that is not yet among the stored lines. The first test guards the grid, which is not to be
    // used before the panel is set up.
    return lines->isSetUp() && (!lines->grid().lines().empty() || lines->grdJV->isRowDirty());
}

void JournalScreen::setUp()
{
    // Filling the boxes raises their change signals, which clearVoucher ignores because setUpDone_
    // is still false.
    screen_parts::fillYears(cboYear, *connection());
    screen_parts::fillMonths(cboMonth);
    lines->setUp(*connection(), LineStore::OnLeavingRow, widgets::GridLayoutStore::tolvaneKey("JVColumns"));
    dtpDocDate->setDate(QDate::currentDate());
    company_.setConnection(connection());
    company_.storeOptions();
    security::Security security;
    security.init();
    security.setReturnConnectionString(connection()->connectionString());
    // The right is asked for once and kept for loading, saving and deleting, so a right changed
    // later takes effect when the screen is set up again.
    allowPostedEdit_ = security.returnRights(auditUser(), "JVPOSTEDIT", "Allow Edit of posted batches.", "Accounts",
                                             "Editing", 1);
    screen_parts::takeServerDate(dtpDocDate, cboYear, cboMonth, *connection());
    setUpDone_ = true;
    // With the flag now set, this call shows the first number in adding mode.
    clearVoucher();
}

void JournalScreen::clearVoucher()
{
    if (!setUpDone_)
        return;
    lines->grid().clear();
    loadedDetId_ = 0;
    cmdDelete->setEnabled(false);
    // The typed number must survive in editing mode: loadTypedVoucher clears the screen first and
    // reads the number from the box afterwards.
    if (isEdit_)
        return;
    try {
        txtDocNo->setText(QString::number(database::nextVoucherNo(*connection(), period())));
    } catch (const std::exception&) {
        // No number is shown rather than a wrong one; the save takes its own.
        txtDocNo->clear();
    }
}

bool JournalScreen::checkConfiguration()
{
    // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
    // while the window is not on show. An empty box passes and leaves configId_ as it was.
    if (txtConfigID->isHidden() || txtConfigID->text().isEmpty())
        return true;
    const auto found = DefinedBookStore(*connection())
                           .configuration(bookId_, static_cast<std::int32_t>(core::leadingNumber(txtConfigID->text())));
    if (!found) {
        platform::Prompts::message("Account Books Configuration ID not found.", caption(),
                                   platform::MessageIcon::Exclamation);
        txtCnfgDesc->clear();
        return false;
    }
    // period() uses this ID, so the next voucher number typed is looked up under the new
    // configuration.
    configId_ = found->configId;
    txtCnfgDesc->setText(found->description());
    return true;
}

bool JournalScreen::loadTypedVoucher()
{
    // A disabled box means adding mode, where the number shown is a forecast and must not be
    // looked up.
    if (!txtDocNo->isEnabled() || txtDocNo->text().isEmpty() || txtDocNo->text() == kNewNumber)
        return true;
    // The old voucher goes before the search. If the new number is missing or refused, the grid is
    // empty, loadedDetId_ is 0 and Delete is off, so no action can hit the voucher shown before.
    clearVoucher();
    const auto loaded = VoucherStore(*connection()).find(period(), core::leadingNumber(txtDocNo->text()));
    if (!loaded) {
        platform::Prompts::message(kNotFound, caption(), platform::MessageIcon::Critical);
        return false;
    }
    // Without the right, a posted voucher is refused before any of its lines reach the grid.
    if (loaded->posted && !allowPostedEdit_) {
        platform::Prompts::message(kPostedRefused, "Edit", platform::MessageIcon::Exclamation);
        return false;
    }
    dtpDocDate->setDate(loaded->date);
    // From here on, saving and deleting work on this voucher by its ID, not by the number in the
    // box.
    loadedDetId_ = loaded->detId;
    lines->grid().setLines(loaded->lines);
    cmdDelete->setEnabled(true);
    return true;
}

void JournalScreen::save()
{
    if (!lines->isSetUp())
        return;
    // Keeps a second click from starting another save while this one runs; the button comes back
    // after a refusal as well as after success.
    cmdSave->setEnabled(false);
    // The line being typed is stored first; a line the checks refuse stops the save.
    if (lines->grid().storeEditedRow()) {
        JournalEntry entry;
        entry.bookId = bookId_;
        entry.configShown = txtConfigID->isVisible();
        entry.header = {dtpDocDate->date(), screen_parts::monthOf(cboMonth), screen_parts::yearOf(cboYear), configId_};
        entry.user = auditUser();
        entry.lines = lines->grid().lines();
        entry.editing = isEdit_;
        // In adding mode this is 0, because clearVoucher resets it and the loading that sets it is
        // skipped there.
        entry.detId = loadedDetId_;
        entry.allowPostedEdit = allowPostedEdit_;
        SaveResult result;
        // An error leaves ran false and a refusal fills result; in both cases the lines stay on
        // the screen for another try.
        const bool ran = widgets::guarded(this, [&] { result = saveJournalVoucher(secondConnection(), entry); });
        if (ran && !result.saved()) {
            screen_parts::showRefusal(result, caption());
        } else if (ran) {
            screen_parts::printSaved(*printer_, *connection(), caption(), bookId_, configId_, result.docNo, company_,
                                     entry.header.date);
            // In adding mode this brings up the next number. In editing mode the saved number
            // stays in the box, which takes the focus for the next one.
            clearVoucher();
            (txtDocNo->isEnabled() ? static_cast<QWidget*>(txtDocNo) : dtpDocDate)->setFocus();
        }
    }
    cmdSave->setEnabled(true);
}

void JournalScreen::remove()
{
    // The question is asked only when a voucher is loaded, since the first test ends the condition
    // early.
    if (loadedDetId_ == 0 || !widgets::confirm(this, "Are you sure you want to delete this document?", "Delete"))
        return;
    QString refusal;
    // When the delete fails with an error, the method leaves at once and keeps loadedDetId_, so
    // the user can try again.
    if (!widgets::guarded(
            this, [&] { refusal = VoucherStore(secondConnection()).remove(loadedDetId_, allowPostedEdit_); },
            "Delete Error"))
        return;
    if (!refusal.isEmpty())
        platform::Prompts::message(refusal, caption(), platform::MessageIcon::Exclamation);
    loadedDetId_ = 0;
    cmdDelete->setEnabled(false);
}

void JournalScreen::findVoucher()
{
    // The values must follow the order of the question marks, which puts the month before the
    // configuration, unlike the order in VoucherPeriod.
    const database::VoucherPeriod shown = period();
    const QString chosen = finder::lookUp(
        finder_, *connection(),
        {"Journal Entries", "GLVCHLIST", "BookID = ? AND DocMonth = ? AND ConfigID = ? AND DocYear = ?",
         {shown.bookId, shown.month, shown.configId, shown.year}, 0, txtDocNo->text(), 0, window()});
    // Backing out of the list returns nothing and keeps the number typed. A chosen number is only
    // written into the box; with the focus set there, the voucher loads when the user leaves it.
    if (!chosen.isEmpty())
        txtDocNo->setText(chosen);
    txtDocNo->setFocus();
}

void JournalScreen::findConfiguration()
{
    finder::lookUpInto(txtConfigID, finder_, connection(),
                       {"Books Configuration", "GLCNFGV", "BookID = ?", {bookId_}, 0, txtConfigID->text(), 0, window()});
}

}  // namespace gl
