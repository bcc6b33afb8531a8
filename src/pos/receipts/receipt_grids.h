#pragma once

#include "pos/receipts/instalment_summary.h"
#include "widgets/grid_column.h"
#include "widgets/grid_row_style.h"

#include <QList>
#include <QPalette>
#include <QVariant>

namespace pos {

// The payment grid's columns: mode, its name, cheque or approval number,
// cheque date ("##/##/####"), amount, mode type as a number.
QList<widgets::GridColumn> receiptPaymentColumns(const QColor& shade);
inline constexpr int kReceiptPaymentColumns = 7;

// The instalment grid's nine columns, read-only.
QList<widgets::GridColumn> instalmentColumns();
inline constexpr int kInstalmentColumns = 9;
// One instalment's cells, numbers and dates in their plain form.
QList<QVariant> instalmentCells(const InstalmentRow& row);

// The colours of a row in its state: late red, paid green, in grace blue,
// future normal; the grid's own for an overpaid one.
widgets::GridRowStyle instalmentStyle(InstalmentState state, const QPalette& palette);

}  // namespace pos
