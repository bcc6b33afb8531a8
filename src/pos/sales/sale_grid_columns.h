#pragma once

#include "widgets/grid_column.h"

#include <QString>

#include <vector>

namespace pos {

// Where each grid keeps its column widths per user.
inline const QString kDetailWidthsKey = QStringLiteral("ICPOSCols");
inline const QString kInstallmentWidthsKey = QStringLiteral("ICPOSInstCols");

// The 31 columns of a sale's lines, in SaleLine's order, with their set-up
// widths; the cells code fills are shaded and skipped by the cursor. "Hire
// Amount" starts hidden and shows for a hire sale.
std::vector<widgets::GridColumn> saleDetailColumns();
// The five read-only columns of the instalment schedule.
std::vector<widgets::GridColumn> installmentColumns();

}  // namespace pos
