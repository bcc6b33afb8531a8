#pragma once

#include "widgets/line_column.h"
#include "widgets/typed_lines.h"

#include <QList>
#include <QString>

namespace pos {

struct Installment;
struct SaleLine;

// Where each grid keeps its column widths per user.
inline const QString kDetailWidthsKey = QStringLiteral("ICPOSCols");
inline const QString kInstallmentWidthsKey = QStringLiteral("ICPOSInstCols");

// The positions of the lines grid that the screen addresses by name.
enum SaleColumn {
    ColItemCode = 0,
    ColDescription = 1,
    ColUnit = 2,
    ColConversion = 3,
    ColQty = 4,
    ColRate = 5,
    ColAmount = 6,
    ColDiscount = 7,
    ColTaxPercent = 8,
    ColTaxAmount = 9,
    ColExclTaxAmount = 10,
    ColSerialNo = 11,
    ColEngineNo = 12,
    ColHireAmount = 13,
    ColTaxRate1 = 14,
    ColTaxAmount1 = 19,
    ColTaxAccount1 = 24,
    ColPromoRate = 29,
    ColPromoAmount = 30,
    SaleColumnCount = 31
};

// The 31 columns of a sale's lines, in SaleLine's order, with their set-up
// widths; the cells code fills are shaded and skipped by the cursor. "Hire
// Amount" starts hidden and shows for a hire sale. Numbers are read as
// their text begins (an empty cell is 0); an unset tax amount is an empty cell.
QList<widgets::LineColumn<SaleLine>> saleLineColumns();
// The five read-only columns of the instalment schedule: the number, the
// due date in the short date form, the amounts in "#,##0.00".
QList<widgets::LineColumn<Installment>> installmentColumns();

using SaleLines = widgets::TypedLines<SaleLine>;
using InstallmentLines = widgets::TypedLines<Installment>;

}  // namespace pos
