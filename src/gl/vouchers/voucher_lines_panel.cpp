/*
 * Builds the voucher grid with its detail boxes, totals and temp buttons, and keeps the boxes in
 * step with the grid through two signals. The constructor only makes the widgets; the model and
 * the grid binding come with setUp, which needs a connection. Totals are worked out from the
 * stored rows, while the details show the current row as it stands on screen. Temp save and
 * restore move the stored rows to and from a file once the user has confirmed.
 */
#include "gl/vouchers/voucher_lines_panel.h"

#include "core/amount_format.h"
#include "core/error.h"
#include "gl/vouchers/temp_voucher_file.h"
#include "gl/vouchers/voucher_grid.h"
#include "gl/vouchers/voucher_screen_parts.h"
#include "platform/prompts/prompts.h"
#include "widgets/data_grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

namespace {

// Anything but an explicit Yes counts as a refusal.
bool confirmed(const QString& question, const QString& title)
{
    return platform::Prompts::message(question, title, platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

}  // namespace

// The temp folder is read once here, so saving and restoring work on the same place.
VoucherLinesPanel::VoucherLinesPanel(const QString& outOfCaption, QWidget* parent)
    : QWidget(parent), tempFolder_(TempVoucherFile::userFolder())
{
    using screen_parts::shownBox;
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
    cmdTempSave = screen_parts::button(this, "cmdTempSave", "Temp Save");
    cmdTempRestore = screen_parts::button(this, "cmdTempRestore", "Restore Temp");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdJV, 0, 0, 1, 7);
    layout->addWidget(new QLabel("Account Code / Title :", this), 1, 0);
    layout->addWidget(txtAccounttID, 1, 1);
    layout->addWidget(txtAcctName, 1, 2, 1, 2);
    layout->addWidget(new QLabel("Sub Account / Title:", this), 1, 4);
    layout->addWidget(txtSubAccID, 1, 5);
    layout->addWidget(txtSubAccName, 1, 6);
    layout->addWidget(new QLabel("Balance (All Trans.)", this), 2, 0);
    layout->addWidget(txtBalance, 2, 1);
    layout->addWidget(cmdTempSave, 3, 0);
    layout->addWidget(cmdTempRestore, 3, 1);
    layout->addWidget(new QLabel("Total Debit:", this), 3, 2);
    layout->addWidget(txtTotalDr, 3, 3);
    layout->addWidget(new QLabel("Total Credit:", this), 3, 4);
    layout->addWidget(txtTotalCr, 3, 5);
    layout->addWidget(new QLabel(outOfCaption, this), 4, 2);
    layout->addWidget(txtOutOf, 4, 3);

    connect(cmdTempSave, &QPushButton::clicked, this, &VoucherLinesPanel::tempSave);
    connect(cmdTempRestore, &QPushButton::clicked, this, &VoucherLinesPanel::tempRestore);
}

// Defaulted here and not in the class, so that the model's owning pointer is destroyed where
// VoucherLineModel is a complete type.
VoucherLinesPanel::~VoucherLinesPanel() = default;

// The panel must already have a parent, because the grid binding reads that widget's palette and
// window.
void VoucherLinesPanel::setUp(db::Connection& connection, LineStore store, const QString& widthsKey)
{
    // Made before the grid binding, which keeps a reference to it and so must not be used after
    // the model is gone.
    model_ = std::make_unique<VoucherLineModel>(connection, store);
    // Qt parenting gives the binding to the parent widget; the panel keeps a plain pointer and
    // does not delete it.
    grid_ = new VoucherGrid(grdJV, *model_, parentWidget());
    // Connected before the binding's own setUp, which ends by clearing the grid and emitting
    // linesChanged, so the first totals are shown too.
    connect(grid_, &VoucherGrid::linesChanged, this, &VoucherLinesPanel::showTotals);
    connect(grid_, &VoucherGrid::currentLineChanged, this, &VoucherLinesPanel::showCurrentLine);
    grid_->setUp(widthsKey);
}

// A row still being edited counts only once it is stored. Debit 100 against credit 40 shows 60 out
// of balance, and the reverse shows a negative amount.
void VoucherLinesPanel::showTotals()
{
    const VoucherTotals totals = VoucherLineModel::totals(grid_->lines());
    txtTotalDr->setText(core::formatAmount(totals.debit));
    txtTotalCr->setText(core::formatAmount(totals.credit));
    txtOutOf->setText(core::formatAmount(totals.outOf()));
}

// Reads the cells on screen, so a title or balance just looked up appears before the row is
// stored.
void VoucherLinesPanel::showCurrentLine()
{
    const VoucherLine line = grid_->currentLine();
    txtAccounttID->setText(line.accountId);
    txtAcctName->setText(line.accountTitle);
    txtSubAccID->setText(line.subId);
    txtSubAccName->setText(line.subTitle);
    txtBalance->setText(core::formatAmount(line.balance));
}

void VoucherLinesPanel::tempSave()
{
    // The buttons are connected in the constructor, before setUp creates the grid binding, so a
    // click before that does nothing.
    if (!grid_ || !confirmed("Are you sure want to save data from temp file?", "Save"))
        return;
    cmdTempSave->setEnabled(false);
    cmdTempRestore->setEnabled(false);
    try {
        // Takes the stored rows only. With none, save leaves the files alone and no message
        // follows.
        TempVoucherFile(tempFolder_).save(grid_->lines());
    } catch (const core::Error& error) {
        // The prompt waits for an answer, so both buttons stay disabled until it is closed.
        platform::Prompts::message(error.description(), "Save Temp", platform::MessageIcon::Critical);
    }
    cmdTempSave->setEnabled(true);
    cmdTempRestore->setEnabled(true);
}

void VoucherLinesPanel::tempRestore()
{
    if (!grid_ || !confirmed("Are you sure want to resotre data from temp file?", "Restore"))
        return;
    cmdTempSave->setEnabled(false);
    cmdTempRestore->setEnabled(false);
    try {
        // The file is read completely before the grid is touched, so a malformed one leaves the
        // present lines in place.
        const auto lines = TempVoucherFile(tempFolder_).load(*model_);
        // No file gives a message, a file without rows changes nothing, and otherwise the loaded
        // rows replace all lines in the grid.
        if (!lines)
            platform::Prompts::message("Temp data not found.");
        else if (!lines->empty())
            grid_->setLines(*lines);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), "Restore Temp", platform::MessageIcon::Critical);
    }
    cmdTempSave->setEnabled(true);
    cmdTempRestore->setEnabled(true);
}

}  // namespace gl
