/*
 * Lets the user enter vouchers of a book under one of its configurations and hands them to
 * saveDefinedBookVoucher. The constructor builds the boxes and ties them to the handlers, but
 * those that touch the book wait for setUp, which fills the period boxes, prepares the lines panel
 * and loads the configuration used last. From then on checkConfiguration keeps configId_ and
 * configuration_ in step with an accepted ID, and the book, configuration, month and year together
 * decide the voucher number shown. Saving gathers the header, narration and lines into one entry
 * and clears the form after success.
 */
#include "gl/vouchers/defined_book_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_lines_panel.h"
#include "gl/vouchers/voucher_routines.h"
#include "gl/vouchers/voucher_saves.h"
#include "gl/vouchers/voucher_screen_parts.h"
#include "platform/prompts/prompts.h"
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

KESTRIX_REGISTER_CONTROL("QvGLTRNS.ctlGLDfBk", DefinedBookScreen);

// printer_ starts on the printer that reportPrinter() supplies, and setPrinter can put another in
// its place. The screen holds a plain pointer and does not delete it, so the printer has to
// outlive the screen.
DefinedBookScreen::DefinedBookScreen(QWidget* parent)
    : ModuleControl(parent), printer_(&reportPrinter())
{
    using screen_parts::button;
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
    lines = new VoucherLinesPanel("Net Balance:", this);
    cmdSave = button(this, "cmdSave", "&Save");
    cmdCancel = button(this, "cmdCancel", "&Cancel");
    cmdClose = button(this, "cmdClose", "&Close");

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
    layout->addWidget(lines, 3, 0, 1, 7);
    layout->addWidget(cmdSave, 4, 4);
    layout->addWidget(cmdCancel, 4, 5);
    layout->addWidget(cmdClose, 4, 6);

    validator_.validateOnLeave(dtpDocDate, [this] {
        return screen_parts::dateInPeriod(dtpDocDate->date(), cboYear, cboMonth);
    });
    validator_.validateOnLeave(txtConfigID, [this] { return checkConfiguration(); });
    // These buttons do not set off the checks, so a user with a bad date or an unknown
    // configuration in a box can still search, cancel or close instead of being held there.
    for (QWidget* quiet : {static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cmdFindCnfg),
                           static_cast<QWidget*>(cmdCancel)})
        widgets::FieldValidator::setCausesValidation(quiet, false);
    // A number and its lines belong to one period, so another month or year starts the form
    // afresh. Filling the two boxes in setUp raises these signals as well, and clearForm ignores
    // them through setUpDone_.
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &DefinedBookScreen::clearForm);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &DefinedBookScreen::clearForm);
    connect(cmdSave, &QPushButton::clicked, this, &DefinedBookScreen::save);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        clearForm();
        txtConfigID->setFocus();
    });
    connect(cmdClose, &QPushButton::clicked, this, &DefinedBookScreen::closeHost);
    // The button and F5 share this search. It is limited to the configurations of the current
    // book, and bookId_ is read when the search opens, so a book set later is respected.
    const auto findConfiguration = [this] {
        finder::lookUpInto(txtConfigID, finder_, connection(),
                           {"Books Configuration", "GLCNFGV", "BookID = ?", {bookId_}, 0, txtConfigID->text(), 0,
                            window()});
    };
    connect(cmdFindCnfg, &QPushButton::clicked, this, findConfiguration);
    widgets::lookUpOnF5(txtConfigID, findConfiguration);
    // Text typed before the panel is set up has no model to go to; setUp copies it over once the
    // model exists.
    connect(txtNarration, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (lines->isSetUp())
            lines->model().setDefaultNarration(text);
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
    lines->setUp(*connection(), LineStore::AfterEveryCell, widgets::GridLayoutStore::tolvaneKey("DBColumns"));
    lines->model().setDefaultNarration(txtNarration->text());
    // A narration accepted in the grid goes back into the box. If that changes the box,
    // textChanged passes it on to the model as the default narration for further lines.
    connect(&lines->grid(), &VoucherGrid::narrationAccepted, txtNarration, &QLineEdit::setText);
    dtpDocDate->setDate(QDate::currentDate());
    company_.setConnection(connection());
    company_.storeOptions();
    DefinedBookStore books(*connection());
    normalEntry_ = books.heldNormalEntry(bookId_);
    screen_parts::takeServerDate(dtpDocDate, cboYear, cboMonth, *connection());
    // The flag has to be set before the two calls below, because checkConfiguration and clearForm
    // both return at once while it is false.
    setUpDone_ = true;
    // A book without a last-used configuration puts 0 in the box, which checkConfiguration lets
    // pass without loading anything.
    txtConfigID->setText(QString::number(books.lastUsedConfigId(bookId_)));
    checkConfiguration();
    // This is needed even after the check: with no configuration, or with one equal to the
    // configId_ the host already wrote, checkConfiguration does not clear the form.
    clearForm();
}

void DefinedBookScreen::clearForm()
{
    if (!setUpDone_)
        return;
    // The date, configuration and narration stay as they are, so several similar vouchers can be
    // entered in a row.
    showNextNumber();
    lines->grid().clear();
}

void DefinedBookScreen::showNextNumber()
{
    try {
        txtDocNo->setText(QString::number(database::nextVoucherNo(
            *connection(), {bookId_, configId_, screen_parts::monthOf(cboMonth), screen_parts::yearOf(cboYear)})));
    } catch (const std::exception&) {
        // No number is shown rather than a wrong one; the save takes its own.
        txtDocNo->clear();
    }
}

bool DefinedBookScreen::checkConfiguration()
{
    const QString text = txtConfigID->text().trimmed();
    bool whole = false;
    const qlonglong typed = text.toLongLong(&whole);
    // A blank box or a zero counts as no choice and may be left. For example, " 12 " is trimmed
    // and looked up as 12, while "12a" is not whole, skips the query and ends in the message
    // below.
    if (!setUpDone_ || text.isEmpty() || (whole && typed == 0))
        return true;
    DefinedBookStore books(*connection());
    // A text that is no whole number names no configuration.
    const auto found = whole ? books.configuration(bookId_, static_cast<std::int32_t>(typed))
                             : std::optional<BookConfiguration>();
    if (!found) {
        platform::Prompts::message("Account Books Configuration ID not found.", caption(),
                                   platform::MessageIcon::Exclamation);
        // The configuration accepted before stays in configuration_; save compares its ID with the
        // box before using it.
        txtCnfgDesc->clear();
        return false;
    }
    // The comparison must come before configId_ is overwritten, or no change would be seen and
    // lines typed for the old configuration would stay.
    const bool changed = found->configId != configId_;
    configuration_ = found;
    configId_ = found->configId;
    txtCnfgDesc->setText(found->description());
    // The result is not looked at: the configuration is valid at this point, and failing to mark
    // it as used last does not hold the user in the box.
    widgets::guarded(this, [&] { books.markConfigUsed(bookId_, configId_); });
    // Leaving the box on the same configuration keeps the lines typed for it.
    if (changed)
        clearForm();
    else
        showNextNumber();
    return true;
}

void DefinedBookScreen::save()
{
    if (!lines->isSetUp())
        return;
    // The button stays off during the save, so a second click cannot post the same lines again.
    cmdSave->setEnabled(false);
    // The line being typed is stored first; a line the checks refuse stops the save.
    if (lines->grid().storeEditedRow()) {
        DefinedBookEntry entry;
        entry.bookId = bookId_;
        entry.normalEntry = normalEntry_;
        // The ID comes from the box and not from configId_. If configuration 3 is loaded but the
        // box reads 5, the header says 5 and the entry goes out without a configuration.
        entry.header = {dtpDocDate->date(), screen_parts::monthOf(cboMonth), screen_parts::yearOf(cboYear),
                        static_cast<std::int32_t>(core::leadingNumber(txtConfigID->text()))};
        // Only the configuration the box still names gives the balancing line.
        if (configuration_ && configuration_->configId == entry.header.configId)
            entry.configuration = configuration_;
        entry.user = auditUser();
        entry.narration = txtNarration->text();
        entry.lines = lines->grid().lines();
        SaveResult result;
        // Three endings are possible. If the save did not run through, nothing more happens here;
        // if it was refused, the reason is shown; in both cases the lines stay for another try.
        // After success the voucher is printed and the form cleared.
        const bool ran = widgets::guarded(this, [&] { result = saveDefinedBookVoucher(secondConnection(), entry); });
        if (ran && !result.saved()) {
            screen_parts::showRefusal(result, caption());
        } else if (ran) {
            // The number printed is the one the save returned, since the number in txtDocNo was
            // only a forecast.
            screen_parts::printSaved(*printer_, *connection(), caption(), bookId_, configId_, result.docNo, company_,
                                     entry.header.date);
            clearForm();
            txtConfigID->setFocus();
        }
    }
    cmdSave->setEnabled(true);
}

}  // namespace gl
