#pragma once

#include <QVariant>

#include <functional>

namespace pos {

struct Installment;
struct SaleLine;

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
inline constexpr int kInstallmentColumnCount = 5;

// A line from the cells of one grid row, numbers read as their text begins
// (an empty cell is 0), and back; an unset tax amount is an empty cell.
SaleLine lineFromCells(const std::function<QVariant(int col)>& cell);
void lineToCells(const SaleLine& line, const std::function<void(int col, const QVariant&)>& put);

// An instalment as its grid row shows it: the number, the due date in the
// short date form, the amounts in "#,##0.00".
void installmentToCells(const Installment& installment, const std::function<void(int col, const QVariant&)>& put);

}  // namespace pos
