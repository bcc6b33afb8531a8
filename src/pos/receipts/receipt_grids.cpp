/*
 * Describes the two grids of the receipt screen, the payment lines and the instalments, and the
 * colours of an instalment row. The payment columns are bound to fields of PaymentLine, so the
 * grid can write to them. The instalment columns are locked and take their text from small
 * functions on the row. instalmentStyle turns the state worked out by instalmentState into a pair
 * of colours.
 */
#include "pos/receipts/receipt_grids.h"

#include <QLocale>

namespace pos {

using widgets::GridColumn;

// The order of the columns matters: the mode type must stay sixth, because kModeTypeColumn
// addresses it by index 5, counted from 0. The mode's name and type are locked and skipped by the
// focus, so the cursor moves only through the columns that are typed.
QList<widgets::LineColumn<PaymentLine>> receiptPaymentColumns(const QColor& shade)
{
    using widgets::lineColumn;
    return {
        lineColumn<PaymentLine>(GridColumn::text("Mode", 800).withButton(), &PaymentLine::modeId),
        lineColumn<PaymentLine>(GridColumn::text("Description", 2000).lock().skipFocus().shade(shade),
                                &PaymentLine::modeDescription),
        lineColumn<PaymentLine>(GridColumn::text("Cheque/Approval No.", 1800), &PaymentLine::number),
        lineColumn<PaymentLine>(GridColumn::text("Cheque Date", 1200).mask("99/99/9999"), &PaymentLine::chequeDate),
        lineColumn<PaymentLine>(GridColumn::numeric("Amount", 1400).align(Qt::AlignRight | Qt::AlignVCenter),
                                &PaymentLine::amount),
        lineColumn<PaymentLine>(GridColumn::text("Mode Type", 900).lock().skipFocus().shade(shade),
                                &PaymentLine::modeType),
    };
}

QList<widgets::LineColumn<InstalmentRow>> instalmentColumns()
{
    using widgets::shownColumn;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto day = [](QDate date) {
        // An invalid date, such as that of an instalment with no receipt yet, shows as an empty
        // cell.
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
    };
    const auto shown = [](const QString& caption, Qt::Alignment alignment) {
        return GridColumn::text(caption).align(alignment).lock();
    };
    // The date columns capture `day` by value because the functions live on in the returned list
    // after this method has ended.
    return {
        shownColumn<InstalmentRow>(shown("Doc. No.", right), [](const InstalmentRow& row) { return QString::number(row.docNo); }),
        shownColumn<InstalmentRow>(shown("Installment No.", right),
                                   [](const InstalmentRow& row) { return QString::number(row.insNo); }),
        shownColumn<InstalmentRow>(shown("Due Date", left), [day](const InstalmentRow& row) { return day(row.dueDate); }),
        shownColumn<InstalmentRow>(shown("Principal Amount", right),
                                   [](const InstalmentRow& row) { return row.prAmt.toPlainString(); }),
        shownColumn<InstalmentRow>(shown("Hire Charges", right),
                                   [](const InstalmentRow& row) { return row.hcAmt.toPlainString(); }),
        shownColumn<InstalmentRow>(shown("Installment Amount", right),
                                   [](const InstalmentRow& row) { return row.insAmt.toPlainString(); }),
        shownColumn<InstalmentRow>(shown("Paid Amount", right),
                                   [](const InstalmentRow& row) { return row.recAmt.toPlainString(); }),
        shownColumn<InstalmentRow>(shown("Rec. Date", left), [day](const InstalmentRow& row) { return day(row.redDate); }),
        shownColumn<InstalmentRow>(shown("Rec. ID", right), [](const InstalmentRow& row) {
            // An instalment without a receipt number shows an empty cell rather than 0.
            return row.recId ? QString::number(*row.recId) : QString();
        }),
    };
}

// The first colour of a pair is the background and the second the text, as the normal pair of Base
// and Text for a future row shows. The three marked states therefore fill the row and write in the
// base colour.
widgets::GridRowStyle instalmentStyle(InstalmentState state, const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Base);
    switch (state) {
    case InstalmentState::Late:
        return {QColor(255, 0, 0), window};
    case InstalmentState::Paid:
        return {QColor(0, 128, 0), window};
    case InstalmentState::InGrace:
        return {QColor(0, 0, 255), window};
    case InstalmentState::Future:
        return {window, palette.color(QPalette::Text)};
    case InstalmentState::Other:
        break;
    }
    // An overpaid row that is due leaves the switch and gets the default style, which sets no
    // colours of its own.
    return {};
}

}  // namespace pos
