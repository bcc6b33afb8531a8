#include "gl/vouchers/journal_screen.h"

#include "common/inventory.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/vouchers/defined_book_store.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_saves.h"
#include "gl/vouchers/voucher_screen_parts.h"
#include "gl/vouchers/temp_voucher_file.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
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

const QString kNewNumber = QStringLiteral("* New *");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

JournalScreen::JournalScreen(QWidget* parent)
    : ModuleControl(parent), printer_(&reportPrinter()), tempFolder_(TempVoucherFile::userFolder())
{
    using screen_parts::shownBox;
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName("cboMonth");
    cboYear = new QComboBox(this);
    cboYear->setObjectName("cboYear");
    txtDocNo = new QLineEdit(this);
    txtDocNo->setObjectName("txtDocNo");
    cmdFind = widgets::lookupButton(this);
    cmdFind->setObjectName("cmdFind");
    dtpDocDate = new widgets::DatePicker(this);
    dtpDocDate->setObjectName("dtpDocDate");
    lblConfigID = new QLabel("Configuration ID:", this);
    txtConfigID = new QLineEdit(this);
    txtConfigID->setObjectName("txtConfigID");
    cmdFindCnfg = widgets::lookupButton(this);
    cmdFindCnfg->setObjectName("cmdFindCnfg");
    txtCnfgDesc = shownBox(this, "txtCnfgDesc");
    grdJV = new widgets::DataGrid(this);
    grdJV->setObjectName("grdJV");
    txtAccounttID = shownBox(this, "txtAccounttID");
    txtAcctName = shownBox(this, "txtAcctName");
    txtSubAccID = shownBox(this, "txtSubAccID");
    txtSubAccName = shownBox(this, "txtSubAccName");
    txtBalance = shownBox(this, "txtBalance");
    txtTotalDr = shownBox(this, "txtTotalDr", "0.00");
    txtTotalCr = shownBox(this, "txtTotalCr", "0.00");
    txtOutOf = shownBox(this, "txtOutOf", "0.00");
    cmdSave = button(this, "cmdSave", "&Add");
    cmdDelete = button(this, "cmdDelete", "&Delete");
    cmdDelete->setEnabled(false);
    cmdClose = button(this, "cmdClose", "&Close");
    cmdTempSave = button(this, "cmdTempSave", "Temp Save");
    cmdTempRestore = button(this, "cmdTempRestore", "Restore Temp");
    for (QWidget* hidden : {static_cast<QWidget*>(lblConfigID), static_cast<QWidget*>(txtConfigID),
                            static_cast<QWidget*>(cmdFindCnfg), static_cast<QWidget*>(txtCnfgDesc),
                            static_cast<QWidget*>(cmdFind)})
        hidden->setVisible(false);
    txtDocNo->setEnabled(false);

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
    layout->addWidget(grdJV, 3, 0, 1, 8);
    layout->addWidget(new QLabel("Account Code / Title :", this), 4, 0);
    layout->addWidget(txtAccounttID, 4, 1);
    layout->addWidget(txtAcctName, 4, 2, 1, 2);
    layout->addWidget(new QLabel("Sub Account / Title:", this), 4, 4);
    layout->addWidget(txtSubAccID, 4, 5);
    layout->addWidget(txtSubAccName, 4, 6);
    layout->addWidget(new QLabel("Balance (All Trans.)", this), 5, 0);
    layout->addWidget(txtBalance, 5, 1);
    layout->addWidget(cmdTempSave, 6, 0);
    layout->addWidget(cmdTempRestore, 6, 1);
    layout->addWidget(new QLabel("Total Debit:", this), 6, 2);
    layout->addWidget(txtTotalDr, 6, 3);
    layout->addWidget(new QLabel("Total Credit:", this), 6, 4);
    layout->addWidget(txtTotalCr, 6, 5);
    layout->addWidget(new QLabel("Out of balance by:", this), 7, 2);
    layout->addWidget(txtOutOf, 7, 3);
    layout->addWidget(cmdSave, 7, 4);
    layout->addWidget(cmdDelete, 7, 5);
    layout->addWidget(cmdClose, 7, 6);

    validator_.validateOnLeave(dtpDocDate, [this] { return checkDate(); });
    validator_.validateOnLeave(txtConfigID, [this] { return checkConfiguration(); });
    validator_.validateOnLeave(txtDocNo, [this] { return loadTypedVoucher(); });
    for (QWidget* quiet : {static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cmdFind),
                           static_cast<QWidget*>(cmdFindCnfg)})
        widgets::FieldValidator::setCausesValidation(quiet, false);
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &JournalScreen::clearVoucher);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &JournalScreen::clearVoucher);
    connect(cmdSave, &QPushButton::clicked, this, &JournalScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &JournalScreen::remove);
    connect(cmdFind, &QPushButton::clicked, this, &JournalScreen::findVoucher);
    connect(cmdFindCnfg, &QPushButton::clicked, this, &JournalScreen::findConfiguration);
    connect(cmdClose, &QPushButton::clicked, this, &JournalScreen::closeHost);
    connect(cmdTempSave, &QPushButton::clicked, this, [this] {
        if (grid_)
            screen_parts::tempSave(*grid_, tempFolder_);
    });
    connect(cmdTempRestore, &QPushButton::clicked, this, [this] {
        if (grid_)
            screen_parts::tempRestore(*grid_, *model_, tempFolder_);
    });
}

JournalScreen::~JournalScreen() = default;

QString JournalScreen::caption() const
{
    return window()->windowTitle();
}

void JournalScreen::setBookId(const QString& bookId)
{
    const bool changed = bookId != bookId_;
    bookId_ = bookId;
    if (changed && setUpDone_)
        applyMode();
}

void JournalScreen::setIsEdit(bool edit)
{
    isEdit_ = edit;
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
        txtDocNo->clear();
        clearVoucher();
    }
}

bool JournalScreen::holdsUnsavedLines() const
{
    return grid_ && (!grid_->lines().empty() || grdJV->isRowDirty());
}

void JournalScreen::setUp()
{
    screen_parts::fillYears(cboYear, *connection());
    screen_parts::fillMonths(cboMonth);
    model_ = std::make_unique<VoucherLineModel>(*connection(), LineStore::OnLeavingRow);
    grid_ = new VoucherGrid(grdJV, *model_, this);
    connect(grid_, &VoucherGrid::linesChanged, this, &JournalScreen::showTotals);
    connect(grid_, &VoucherGrid::currentLineChanged, this, [this] {
        screen_parts::showLine(grid_->currentLine(), txtAccounttID, txtAcctName, txtSubAccID, txtSubAccName,
                               txtBalance);
    });
    grid_->setUp(widgets::GridLayoutStore::tolvaneKey("JVColumns"));
    dtpDocDate->setDate(QDate::currentDate());
    company_.setConnection(connection());
    company_.storeOptions();
    security::Security security;
    security.init();
    security.setReturnConnectionString(connection()->connectionString());
    allowPostedEdit_ = security.returnRights(auditUser(), "JVPOSTEDIT", "Allow Edit of posted batches.", "Accounts",
                                             "Editing", 1);
    common::Inventory inventory;
    inventory.setConnection(connection());
    inventory.storeOptions();
    const QDate serverDate = inventory.currentDate();
    if (serverDate.isValid())
        dtpDocDate->setDate(serverDate);
    if (inventory.currentDateOnly()) {
        dtpDocDate->setEnabled(false);
        cboYear->setCurrentText(QString::number(serverDate.year()));
        cboMonth->setCurrentIndex(serverDate.month() - 1);
        cboYear->setEnabled(false);
        cboMonth->setEnabled(false);
    }
    setUpDone_ = true;
    clearVoucher();
}

void JournalScreen::clearVoucher()
{
    if (!setUpDone_)
        return;
    grid_->clear();
    loadedDetId_ = 0;
    cmdDelete->setEnabled(false);
    if (!isEdit_) {
        try {
            txtDocNo->setText(QString::number(database::nextVoucherNo(
                *connection(), {bookId_, configId_, cboMonth->currentIndex() + 1, cboYear->currentText().toInt()})));
        } catch (const std::exception&) {
            txtDocNo->clear();
        }
    }
}

void JournalScreen::showTotals()
{
    if (grid_)
        screen_parts::showTotals(VoucherLineModel::totals(grid_->lines()), txtTotalDr, txtTotalCr, txtOutOf);
}

bool JournalScreen::checkDate()
{
    const QDate date = dtpDocDate->date();
    if (date.year() == core::leadingNumber(cboYear->currentText()) &&
        date.month() == core::leadingNumber(cboMonth->currentText()))
        return true;
    platform::Prompts::message("Invalid Date.", "Date", platform::MessageIcon::Critical);
    return false;
}

bool JournalScreen::checkConfiguration()
{
    if (txtConfigID->isHidden() || txtConfigID->text().isEmpty())
        return true;
    const auto found =
        DefinedBookStore(*connection()).configuration(bookId_, static_cast<std::int32_t>(core::leadingNumber(txtConfigID->text())));
    if (!found) {
        platform::Prompts::message("Account Books Configuration ID not found.", caption(),
                                   platform::MessageIcon::Exclamation);
        txtCnfgDesc->clear();
        return false;
    }
    configId_ = found->configId;
    txtCnfgDesc->setText(found->description());
    return true;
}

bool JournalScreen::loadTypedVoucher()
{
    if (!txtDocNo->isEnabled() || txtDocNo->text().isEmpty() || txtDocNo->text() == kNewNumber)
        return true;
    clearVoucher();
    const auto loaded = VoucherStore(*connection()).find(
        {bookId_, configId_, cboMonth->currentIndex() + 1, cboYear->currentText().toInt()},
        core::leadingNumber(txtDocNo->text()));
    if (!loaded) {
        platform::Prompts::message(kNotFound, caption(), platform::MessageIcon::Critical);
        return false;
    }
    if (loaded->posted && !allowPostedEdit_) {
        platform::Prompts::message(kPostedRefused, "Edit", platform::MessageIcon::Exclamation);
        return false;
    }
    dtpDocDate->setDate(loaded->date);
    loadedDetId_ = loaded->detId;
    grid_->setLines(loaded->lines);
    cmdDelete->setEnabled(true);
    return true;
}

void JournalScreen::save()
{
    if (!grid_)
        return;
    cmdSave->setEnabled(false);
    // The line being typed is stored first; a line the checks refuse stops the save.
    if (grid_->storeEditedRow()) {
        JournalEntry entry;
        entry.bookId = bookId_;
        entry.configShown = txtConfigID->isVisible();
        entry.header = {dtpDocDate->date(), static_cast<int>(core::leadingNumber(cboMonth->currentText())),
                        static_cast<int>(core::leadingNumber(cboYear->currentText())), configId_};
        entry.user = auditUser();
        entry.lines = grid_->lines();
        entry.editing = isEdit_;
        entry.detId = loadedDetId_;
        entry.allowPostedEdit = allowPostedEdit_;
        SaveResult result;
        const bool ran = widgets::guarded(this, [&] { result = saveJournalVoucher(secondConnection(), entry); });
        if (ran && !result.saved()) {
            platform::Prompts::message(result.refusal, caption(), platform::MessageIcon::Exclamation);
        } else if (ran) {
            screen_parts::printSaved(*printer_, *connection(), caption(), bookId_, configId_, result.docNo,
                                     company_, entry.header.date);
            clearVoucher();
            (txtDocNo->isEnabled() ? static_cast<QWidget*>(txtDocNo) : dtpDocDate)->setFocus();
        }
    }
    cmdSave->setEnabled(true);
}

void JournalScreen::remove()
{
    if (loadedDetId_ == 0)
        return;
    if (!widgets::confirm(this, "Are you sure you want to delete this document?", "Delete"))
        return;
    QString refusal;
    if (!widgets::guarded(this, [&] { refusal = VoucherStore(secondConnection()).remove(loadedDetId_, allowPostedEdit_); },
                          "Delete Error"))
        return;
    if (!refusal.isEmpty())
        platform::Prompts::message(refusal, caption(), platform::MessageIcon::Exclamation);
    loadedDetId_ = 0;
    cmdDelete->setEnabled(false);
}

void JournalScreen::findVoucher()
{
    const QString chosen = finder::lookUp(
        finder_, *connection(),
        {"Journal Entries", "GLVCHLIST", "BookID = ? AND DocMonth = ? AND ConfigID = ? AND DocYear = ?",
         {bookId_, cboMonth->currentIndex() + 1, configId_, cboYear->currentText().toInt()}, 0, txtDocNo->text(), 0,
         window()});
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
