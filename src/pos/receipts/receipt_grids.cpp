#include "pos/receipts/receipt_grids.h"

#include <QLocale>

namespace pos {

QList<widgets::GridColumn> receiptPaymentColumns(const QColor& shade)
{
    using widgets::GridColumn;
    return {
        GridColumn::text("Mode", 800).withButton(),
        GridColumn::text("Description", 2000).lock().skipFocus().shade(shade),
        GridColumn::text("Cheque/Approval No.", 1800),
        GridColumn::text("Cheque Date", 1200).mask("99/99/9999"),
        GridColumn::numeric("Amount", 1400).align(Qt::AlignRight | Qt::AlignVCenter),
        GridColumn::text("Mode Type", 900).lock().skipFocus().shade(shade),
        GridColumn::text({}, 0).hide(),
    };
}

QList<widgets::GridColumn> instalmentColumns()
{
    using widgets::GridColumn;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        GridColumn::text("Doc. No.").align(right).lock(),
        GridColumn::text("Installment No.").align(right).lock(),
        GridColumn::text("Due Date").align(left).lock(),
        GridColumn::text("Principal Amount").align(right).lock(),
        GridColumn::text("Hire Charges").align(right).lock(),
        GridColumn::text("Installment Amount").align(right).lock(),
        GridColumn::text("Paid Amount").align(right).lock(),
        GridColumn::text("Rec. Date").align(left).lock(),
        GridColumn::text("Rec. ID").align(right).lock(),
    };
}

QList<QVariant> instalmentCells(const InstalmentRow& row)
{
    const QLocale locale;
    const auto day = [&](QDate date) { return date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString(); };
    return {QString::number(row.docNo),
            QString::number(row.insNo),
            day(row.dueDate),
            row.prAmt.toPlainString(),
            row.hcAmt.toPlainString(),
            row.insAmt.toPlainString(),
            row.recAmt.toPlainString(),
            day(row.redDate),
            row.recId ? QString::number(*row.recId) : QString()};
}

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
    return {};
}

}  // namespace pos
