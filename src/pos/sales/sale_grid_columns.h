#pragma once

#include "pos/pricing/line_grid_columns.h"
#include "widgets/line_column.h"
#include "widgets/typed_lines.h"

#include <QList>
#include <QString>

namespace pos {

struct Installment;

// Where the schedule keeps its column widths per user.
inline const QString kInstallmentWidthsKey = QStringLiteral("ICPOSInstCols");

// The five read-only columns of the instalment schedule: the number, the
// due date in the short date form, the amounts in "#,##0.00".
QList<widgets::LineColumn<Installment>> installmentColumns();

using InstallmentLines = widgets::TypedLines<Installment>;

}  // namespace pos
