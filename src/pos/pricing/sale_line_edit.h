#pragma once

namespace pos {

struct SaleLine;

// Amount := Qty × Rate × Conversion, at four places.
void amountFromRate(SaleLine& line);

// What a committed numeric cell of the lines grid changes on its line: Qty.,
// Rate and Discount give Amount and Promo Amount from the rates, Amount and
// Promo Amount give their rate back (not written when Qty. or Conversion is
// 0). Answers whether the column has such a rule; the line's taxes follow
// each one.
bool applyNumericCellRule(SaleLine& line, int col);

}  // namespace pos
