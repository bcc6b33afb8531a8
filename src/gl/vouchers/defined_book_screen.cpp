#include "gl/vouchers/defined_book_screen.h"

#include "common/inventory.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/vouchers/temp_voucher_file.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_saves.h"
#include "gl/vouchers/voucher_screen_parts.h"
#include "platform/prompts/prompts.h"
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

KESTRIX_REGISTER_CONTROL("QvGLTRNS.ctlGLDfBk", DefinedBookScreen);

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

DefinedBookScreen::DefinedBookScreen(QWidget* parent)
    : ModuleControl(parent), printer_(&reportPrinter()), tempFolder_(TempVoucherFile::userFolder())
{
    using screen_parts::shownBox;
    txtConfigID = new QLineEdit(this);
    txtConfigID->setObjectName("txtConfigID");
    cmdFindCnfg = widgets::lookupButton(this);
    cmdFindCnfg->setObjectName("cmdFindCnfg");
    txtCnfgDesc = shownBox(this, "txtCnfgDesc");
    txtDocNo = shownBox(this, "txtDocNo");
    dtpDocDate = new widgets::DatePicker(this);
    dtpDocDate->setObjectName("dtpDocDate");
    cboYear = new QComboBox(this);
    cboYear->setObjectName("cboYear");
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName("cboMonth");
    txtNarration = new QLineEdit(this);
    txtNarration->setObjectName("txtNarration");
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
    cmdSave = button(this, "cmdSave", "&Save");
    cmdCancel = button(this, "cmdCancel", "&Cancel");
    cmdClose = button(this, "cmdClose", "&Close");
    cmdTempSave = button(this, "cmdTempSave", "Temp Save");
    cmdTempRestore = button(this, "cmdTempRestore", "Restore Temp");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Configuration ID:", this), 0, 0);
    layout->addWidget(txtConfigID, 0, 1);
    layout->addWidget(cmdFindCnfg, 0, 2);
    layout->addWidget(txtCnfgDesc, 0, 3, 1, 3);
    layout->addWidget(new QLabel("Document No.:", this), 1, 0);
    layout->addWidget(txtDocNo, 1, 1);
    layout->addWidget(new QLabel("Document Date:", this), 1, 2);
    layout->addWidget(dtpDocDate, 1, 3);
    layout->addWidget(new QLabel("Year/Month:", this), 1, 4);
    layout->addWidget(cboYear, 1, 5);
    layout->addWidget(cboMonth, 1, 6);
    layout->addWidget(new QLabel("Narration:", this), 2, 0);
    layout->addWidget(txtNarration, 2, 1, 1, 6);
    layout->addWidget(grdJV, 3, 0, 1, 8);
    layout->addWidget(new QLabel("Account Code / Title :", this), 4, 0);
    layout->addWidget(txtAccounttID, 4, 1);
    layout->addWidget(txtAcctName, 4, 2, 1, 2);
    layout->addWidget(new QLabel("Sub Account / Title:", this), 4, 4);
    layout->addWidget(txtSubAccID, 4, 5);
    layout->addWidget(txtSubAccName, 4, 6);
    layout->addWidget(new QLabel("Balance (All Trans.)", this), 5, 0);
    layout->addWidget(txtBalance, 5, 1);
    layout->addWidget(new QLabel("Total Debit:", this), 5, 2);
    layout->addWidget(txtTotalDr, 5, 3);
    layout->addWidget(new QLabel("Total Credit:", this), 5, 4);
    layout->addWidget(txtTotalCr, 5, 5);
    layout->addWidget(new QLabel("Net Balance:", this), 6, 2);
    layout->addWidget(txtOutOf, 6, 3);
    layout->addWidget(cmdTempSave, 7, 0);
    layout->addWidget(cmdTempRestore, 7, 1);
    layout->addWidget(cmdSave, 7, 4);
    layout->addWidget(cmdCancel, 7, 5);
    layout->addWidget(cmdClose, 7, 6);

    validator_.validateOnLeave(dtpDocDate, [this] { return checkDate(); });
    validator_.validateOnLeave(txtConfigID, [this] { return checkConfiguration(); });
    for (QWidget* quiet : {static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cmdFindCnfg),
                           static_cast<QWidget*>(cmdCancel)})
        widgets::FieldValidator::setCausesValidation(quiet, false);
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &DefinedBookScreen::clearForm);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &DefinedBookScreen::clearForm);
    connect(cmdSave, &QPushButton::clicked, this, &DefinedBookScreen::save);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        clearForm();
        txtConfigID->setFocus();
    });
    connect(cmdClose, &QPushButton::clicked, this, &DefinedBookScreen::closeHost);
    connect(cmdFindCnfg, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtConfigID, finder_, connection(),
                           {"Books Configuration", "GLCNFGV", "BookID = ?", {bookId_}, 0, txtConfigID->text(), 0,
                            window()});
    });
    connect(cmdTempSave, &QPushButton::clicked, this, [this] {
        if (grid_)
            screen_parts::tempSave(*grid_, tempFolder_);
    });
    connect(cmdTempRestore, &QPushButton::clicked, this, [this] {
        if (grid_)
            screen_parts::tempRestore(*grid_, *model_, tempFolder_);
    });
    connect(txtNarration, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (model_)
            model_->setDefaultNarration(text);
    });
}

DefinedBookScreen::~DefinedBookScreen() = default;

QString DefinedBookScreen::caption() const
{
    return window()->windowTitle();
}

void DefinedBookScreen::setUp()
{
    screen_parts::fillYears(cboYear, *connection());
    screen_parts::fillMonths(cboMonth);
    model_ = std::make_unique<VoucherLineModel>(*connection(), LineStore::AfterEveryCell);
    model_->setDefaultNarration(txtNarration->text());
    grid_ = new VoucherGrid(grdJV, *model_, this);
    connect(grid_, &VoucherGrid::linesChanged, this, &DefinedBookScreen::showTotals);
    connect(grid_, &VoucherGrid::narrationAccepted, txtNarration, &QLineEdit::setText);
    connect(grid_, &VoucherGrid::currentLineChanged, this, [this] {
        screen_parts::showLine(grid_->currentLine(), txtAccounttID, txtAcctName, txtSubAccID, txtSubAccName,
                               txtBalance);
    });
    grid_->setUp(widgets::GridLayoutStore::tolvaneKey("DBColumns"));
    dtpDocDate->setDate(QDate::currentDate());
    company_.setConnection(connection());
    company_.storeOptions();
    DefinedBookStore books(*connection());
    normalEntry_ = books.heldNormalEntry(bookId_);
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
    txtConfigID->setText(QString::number(books.lastUsedConfigId(bookId_)));
    checkConfiguration();
    clearForm();
}

void DefinedBookScreen::clearForm()
{
    if (!setUpDone_)
        return;
    try {
        txtDocNo->setText(QString::number(database::nextVoucherNo(
            *connection(), {bookId_, configId_, cboMonth->currentIndex() + 1, cboYear->currentText().toInt()})));
    } catch (const std::exception&) {
        txtDocNo->clear();
    }
    grid_->clear();
}

void DefinedBookScreen::showTotals()
{
    if (grid_)
        screen_parts::showTotals(VoucherLineModel::totals(grid_->lines()), txtTotalDr, txtTotalCr, txtOutOf);
}

bool DefinedBookScreen::checkDate()
{
    const QDate date = dtpDocDate->date();
    if (date.year() == core::leadingNumber(cboYear->currentText()) &&
        date.month() == core::leadingNumber(cboMonth->currentText()))
        return true;
    platform::Prompts::message("Invalid Date.", "Date", platform::MessageIcon::Critical);
    return false;
}

bool DefinedBookScreen::checkConfiguration()
{
    const std::int64_t typed = core::leadingNumber(txtConfigID->text());
    if (!setUpDone_ || typed == 0)
        return true;
    DefinedBookStore books(*connection());
    const auto found = books.configuration(bookId_, static_cast<std::int32_t>(typed));
    if (!found) {
        platform::Prompts::message("Account Books Configuration ID not found.", caption(),
                                   platform::MessageIcon::Exclamation);
        txtCnfgDesc->clear();
        return false;
    }
    configuration_ = found;
    configId_ = found->configId;
    txtCnfgDesc->setText(found->description());
    widgets::guarded(this, [&] { books.markConfigUsed(bookId_, configId_); });
    clearForm();
    return true;
}

void DefinedBookScreen::save()
{
    if (!grid_)
        return;
    cmdSave->setEnabled(false);
    // The line being typed is stored first; a line the checks refuse stops the save.
    if (grid_->storeEditedRow()) {
        DefinedBookEntry entry;
        entry.bookId = bookId_;
        entry.normalEntry = normalEntry_;
        entry.header = {dtpDocDate->date(), static_cast<int>(core::leadingNumber(cboMonth->currentText())),
                        static_cast<int>(core::leadingNumber(cboYear->currentText())),
                        static_cast<std::int32_t>(core::leadingNumber(txtConfigID->text()))};
        // Only the configuration the box still names gives the balancing line.
        if (configuration_ && configuration_->configId == entry.header.configId)
            entry.configuration = configuration_;
        entry.user = auditUser();
        entry.narration = txtNarration->text();
        entry.lines = grid_->lines();
        SaveResult result;
        const bool ran = widgets::guarded(this, [&] { result = saveDefinedBookVoucher(secondConnection(), entry); });
        if (ran && !result.saved()) {
            platform::Prompts::message(result.refusal, caption(), platform::MessageIcon::Exclamation);
        } else if (ran) {
            screen_parts::printSaved(*printer_, *connection(), caption(), bookId_, configId_, result.docNo, company_,
                                     entry.header.date);
            clearForm();
            txtConfigID->setFocus();
        }
    }
    cmdSave->setEnabled(true);
}

}  // namespace gl
