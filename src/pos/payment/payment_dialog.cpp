/*
 * Shows the payment lines of one sale in a grid, keeps the totals beside it and hands the result
 * back through the Payment it was given. The constructor builds the widgets, loads stored lines
 * when a sale is edited and puts the grid on lines_, which the grid's edits then change directly.
 * Rows are checked by lineAccepted, and updates and deletions lead to new totals. Only save writes
 * the lines, the amount and the post-dated choice to the Payment, once paymentSaveRefusal finds
 * nothing to refuse.
 */
#include "pos/payment/payment_dialog.h"

#include "core/error.h"
#include "finder/lookup.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "pos/payment/payment.h"
#include "pos/payment/payment_line_check.h"
#include "pos/payment/payment_lines_source.h"
#include "pos/payment/payment_save_check.h"
#include "pos/payment/stored_payment_lines.h"
#include "widgets/cell_value.h"
#include "widgets/cls_tb.h"
#include "widgets/data_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Starts at zero and is read-only unless typed is set, which only the cash received box asks for.
QLineEdit* paymentAmountBox(QWidget* parent, const char* name, bool typed = false)
{
    auto* box = new QLineEdit(QStringLiteral("0.00"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(!typed);
    return box;
}

// Text that does not parse as a number counts as zero.
core::Decimal shownAmount(const QLineEdit* box)
{
    return core::Decimal::parse(box->text()).value_or(core::Decimal());
}

}  // namespace

// The grid setup and the totals use widgets that buildLayout creates, so it has to run first.
PaymentDialog::PaymentDialog(Payment& payment) : payment_(payment)
{
    setObjectName(QStringLiteral("frmRec"));
    setWindowTitle(QStringLiteral("Payment Receipt"));
    buildLayout();
    setUpGrid();
    payment_.saved = false;
    try {
        // Without a connection in the Payment, connection_ stays null and the mode lookups return
        // at once.
        if (payment_.connection) {
            connection_ = payment_.connection->second();
            connection_->open();
            if (payment_.editing)
                lines_ = salePaymentLines(*connection_, payment_.saleLocId, payment_.saleDocNo);
        }
    } catch (const core::Error&) {
        // The dialog opens with no stored lines; the save reports its own failures.
    }
    // The source keeps a reference to lines_, not a copy, so it shows the loaded lines and writes
    // edits into them.
    grdPaym_->setSource(std::make_unique<PaymentLinesSource>(lines_));
    computeTotals();
    txtReceivable_->setText(payment_.minReceivable.format(2));
    txtMaxReceivable_->setText(payment_.maxReceivable.format(2));
}

// Defined here because the header only declares db::Connection, and the unique_ptr needs the full
// type to delete it.
PaymentDialog::~PaymentDialog() = default;

void PaymentDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* bounds = new QGridLayout;
    txtReceivable_ = paymentAmountBox(this, "txtReceivable");
    txtMaxReceivable_ = paymentAmountBox(this, "txtMaxReceivable");
    bounds->addWidget(new QLabel(QStringLiteral("Minimum Amount to be Received:"), this), 0, 0);
    bounds->addWidget(txtReceivable_, 0, 1);
    bounds->addWidget(new QLabel(QStringLiteral("Maximum Amount to be Received:"), this), 1, 0);
    bounds->addWidget(txtMaxReceivable_, 1, 1);
    layout->addLayout(bounds);

    grdPaym_ = new widgets::DataGrid(this);
    grdPaym_->setObjectName(QStringLiteral("grdPaym"));
    layout->addWidget(grdPaym_);

    auto* totals = new QHBoxLayout;
    chkPDC_ = new QCheckBox(QStringLiteral("Post Dated Cheque"), this);
    chkPDC_->setObjectName(QStringLiteral("chkPDC"));
    txtTotalAmt_ = paymentAmountBox(this, "txtTotalAmt");
    totals->addWidget(chkPDC_);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Amount:"), this));
    totals->addWidget(txtTotalAmt_);
    layout->addLayout(totals);

    auto* cash = new QGroupBox(QStringLiteral("Cash"), this);
    auto* cashLayout = new QGridLayout(cash);
    txtCashR_ = paymentAmountBox(cash, "txtCashR");
    txtCashRcvd_ = paymentAmountBox(cash, "txtCashRcvd", true);
    txtBalance_ = paymentAmountBox(cash, "txtBalance");
    cashLayout->addWidget(new QLabel(QStringLiteral("Receivable:"), cash), 0, 0);
    cashLayout->addWidget(txtCashR_, 0, 1);
    cashLayout->addWidget(new QLabel(QStringLiteral("Received:"), cash), 1, 0);
    cashLayout->addWidget(txtCashRcvd_, 1, 1);
    cashLayout->addWidget(new QLabel(QStringLiteral("Balance to Customer:"), cash), 2, 0);
    cashLayout->addWidget(txtBalance_, 2, 1);
    layout->addWidget(cash);
    cashReceivedBox_ = new widgets::ClsTB(this);
    cashReceivedBox_->attach(txtCashRcvd_);
    // textChanged also fires when code sets a new text, so computeTotals can set off showBalance
    // too.
    connect(txtCashRcvd_, &QLineEdit::textChanged, this, &PaymentDialog::showBalance);

    auto* buttons = new QHBoxLayout;
    cmdSave_ = new QPushButton(QStringLiteral("&Save && Print"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    connect(cmdSave_, &QPushButton::clicked, this, &PaymentDialog::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &PaymentDialog::cancel);
}

void PaymentDialog::setUpGrid()
{
    using widgets::GridColumn;
    // The order must match PaymentLinesSource, since cells are read and set by position. Columns 1
    // and 5 are locked because lookUpMode fills them from the mode number in column 0.
    grdPaym_->setColumns({
        GridColumn::text(QStringLiteral("MOP ID")).withButton(),
        GridColumn::text(QStringLiteral("Mode of Payment"), 2000).lock(),
        GridColumn::text(QStringLiteral("Cheque/Approval No."), 1600),
        GridColumn::text(QStringLiteral("Cheque Date"), 1200).mask(QStringLiteral("99/99/9999;_")),
        GridColumn::numeric(QStringLiteral("Amount"), 1200),
        GridColumn::text(QStringLiteral("Mode Type")).lock().formatWith([this](const QVariant& value) {
            return lines_.modeTypeText(static_cast<int>(widgets::cellDecimal(value).truncated()));
        }),
    });
    grdPaym_->setAllowAddNew(true);
    grdPaym_->setAllowUpdate(true);
    grdPaym_->setAllowDelete(true);
    // True for a printable character the current column does not take, such as a letter in the
    // amount. Arrows and backspace carry no printable character and give false before acceptsKey
    // is asked.
    grdPaym_->addKeyFilter([this](QKeyEvent* event) {
        const QString typed = event->text();
        return typed.size() == 1 && typed.at(0).isPrint() &&
               !PaymentLines::acceptsKey(grdPaym_->currentColumn(), typed.at(0));
    });
    grdPaym_->setBeforeUpdate([this] { return lineAccepted(); });
    connect(grdPaym_, &widgets::DataGrid::afterColUpdate, this, [this](int col) {
        if (col == 0)
            lookUpMode();
    });
    connect(grdPaym_, &widgets::DataGrid::afterUpdate, this, &PaymentDialog::computeTotals);
    connect(grdPaym_, &widgets::DataGrid::afterDelete, this, &PaymentDialog::linesDeleted);
    connect(grdPaym_, &widgets::DataGrid::buttonClicked, this, [this](int col) {
        if (col == 0)
            findMode();
    });
}

// The grid's current line as it stands, its pending edits included.
static PaymentLine currentPaymentLine(const widgets::DataGrid& grid)
{
    QList<std::optional<QVariant>> cells;
    // Each column is passed as given, because withCells returns the line unchanged when the list
    // is shorter than kPaymentColumns.
    for (int col = 0; col < PaymentLinesSource::kPaymentColumns; ++col)
        cells << std::optional<QVariant>(grid.value(col));
    return PaymentLinesSource::withCells({}, cells);
}

void PaymentDialog::lookUpMode()
{
    PaymentLine line = currentPaymentLine(*grdPaym_);
    if (!connection_)
        return;
    try {
        lookUpPaymentMode(*connection_, payment_.saleLocId, line);
    } catch (const core::Error&) {
        return;  // the row check refuses a line without a mode
    }
    // The lookup worked on a copy of the row, so the description and type have to be put back into
    // the grid's cells.
    grdPaym_->setValue(1, line.modeDescription);
    grdPaym_->setValue(5, line.modeType);
}

void PaymentDialog::findMode()
{
    if (!connection_)
        return;
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Mode of Payments");
    lookup.dataMember = QStringLiteral("PSRECTYP");
    lookup.filter = QStringLiteral("LocID = ?");
    // Fills the ? of the filter, so that only modes of the sale's location are offered.
    lookup.filterValues = {payment_.saleLocId};
    lookup.initKey = 1;
    lookup.initKeyValue = grdPaym_->text(0);
    lookup.returnField = 1;
    const QString chosen = finder::lookUp(finder_, *connection_, lookup);
    if (chosen.isEmpty())
        return;
    // The mode number goes in first, because lookUpMode reads it back from the grid to find the
    // description and type.
    grdPaym_->setValue(0, chosen);
    lookUpMode();
}

bool PaymentDialog::lineAccepted()
{
    // The document date stays null: only the receipt row checks read it, and the options of
    // saleDialog leave those off.
    const auto refusal = paymentLineRefusal(currentPaymentLine(*grdPaym_), {chkPDC_->isChecked(), {}, windowTitle()},
                                            lines_.options());
    if (!refusal)
        return true;
    platform::Prompts::message(refusal->message, refusal->title, platform::MessageIcon::Exclamation);
    return false;
}

void PaymentDialog::computeTotals()
{
    totals_ = lines_.totals();
    txtTotalAmt_->setText(totals_.total.format(2));
    txtCashR_->setText(totals_.cashReceivable.format(2));
    // Any cash typed before is dropped when the lines change, as it was counted against the old
    // receivable.
    txtCashRcvd_->setText(QStringLiteral("0"));
    // Must come last. With cash lines of 150, changing the received text to 0 makes showBalance
    // put 150.00 here, and this line sets it back to 0.00 until cash is typed.
    txtBalance_->setText(core::Decimal().format(2));
}

void PaymentDialog::showBalance()
{
    // With 150.00 receivable and 200 typed this shows -50.00, so change due to the customer is
    // negative.
    txtBalance_->setText(cashBalance(shownAmount(txtCashR_), txtCashRcvd_->text()).format(2));
}

// Deleting any line of the dialog empties it.
void PaymentDialog::linesDeleted()
{
    // The grid's own deletion has already erased one line through removeRow. Of three lines two
    // are left here, and remove(0) clears both under deleteClearsAll; after deleting a sole line
    // nothing is left to remove.
    if (!lines_.empty())
        lines_.remove(0);
    // The lines were cleared behind the grid's back, so it gets a new source to read the row count
    // afresh.
    grdPaym_->setSource(std::make_unique<PaymentLinesSource>(lines_));
    computeTotals();
}

void PaymentDialog::save()
{
    // A row still being edited is not in lines_ yet. It is committed before the amounts are read,
    // and a refused commit keeps the dialog open.
    if (grdPaym_->isRowDirty() && !grdPaym_->commitRow())
        return;
    // The limits and totals are read back from the boxes, so the check works on the two-decimal
    // amounts the user sees.
    const PaymentCheckAmounts amounts{shownAmount(txtReceivable_), shownAmount(txtMaxReceivable_),
                                      shownAmount(txtTotalAmt_), shownAmount(txtCashR_),
                                      core::Decimal::leading(txtCashRcvd_->text())};
    if (const auto refusal = paymentSaveRefusal(amounts)) {
        platform::Prompts::message(*refusal, kPaymentSaveTitle, platform::MessageIcon::Exclamation);
        return;
    }
    // The lines are copied because lines_ goes away with the dialog, while the Payment stays with
    // the caller.
    payment_.payModes = lines_;
    payment_.amountReceived = amounts.total;
    payment_.postDated = chkPDC_->isChecked();
    payment_.saved = true;
    accept();
}

void PaymentDialog::cancel()
{
    // Escape and the window's close button reach reject without this method; saved is then still
    // false from the constructor.
    payment_.saved = false;
    reject();
}

}  // namespace pos
