#pragma once

#include "pos/payment/payment_line.h"
#include "pos/receipts/instalment_summary.h"
#include "widgets/grid_row_style.h"
#include "widgets/typed_lines.h"

#include <QList>
#include <QPalette>

namespace pos {

// The payment grid's lines: mode, its name, cheque or approval number,
// cheque date ("##/##/####"), amount, mode type as a number.
using PaymentRows = widgets::TypedLines<PaymentLine>;
QList<widgets::LineColumn<PaymentLine>> receiptPaymentColumns(const QColor& shade);
inline constexpr int kModeTypeColumn = 5;

// The instalment grid's nine read-only columns, numbers and dates in their
// plain form.
using InstalmentRows = widgets::TypedLines<InstalmentRow>;
QList<widgets::LineColumn<InstalmentRow>> instalmentColumns();

// The colours of a row in its state: late red, paid green, in grace blue,
// future normal; the grid's own for an overpaid one.
widgets::GridRowStyle instalmentStyle(InstalmentState state, const QPalette& palette);

}  // namespace pos
