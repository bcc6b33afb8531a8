/*
 * Moves a sale line between its struct and the cells of a grid row, and writes an instalment out
 * as display text. The cells are reached through callbacks, so the code depends on column numbers
 * but on no particular grid. lineFromCells and lineToCells mirror each other field by field: a
 * field added to one must be added to the other, or it is lost on the way through the grid.
 */
#include "pos/sales/sale_line_cells.h"

#include "pos/sales/installment.h"
#include "pos/sales/sale_line.h"
#include "widgets/cell_value.h"

#include <QLocale>

namespace pos {

namespace {

using core::Decimal;

// A cell that already holds a decimal is taken as it is; any other is read from the start of its
// text, so "12 pcs" gives 12.
Decimal saleCellNumber(const QVariant& cell)
{
    return widgets::isDecimalCell(cell) ? widgets::cellDecimal(cell) : Decimal::leading(widgets::cellText(cell));
}

}  // namespace

SaleLine lineFromCells(const std::function<QVariant(int col)>& cell)
{
    SaleLine line;
    line.itemCode = widgets::cellText(cell(ColItemCode));
    line.description = widgets::cellText(cell(ColDescription));
    line.unit = widgets::cellText(cell(ColUnit));
    line.conversion = saleCellNumber(cell(ColConversion));
    line.qty = saleCellNumber(cell(ColQty));
    line.rate = saleCellNumber(cell(ColRate));
    line.amount = saleCellNumber(cell(ColAmount));
    line.discount = saleCellNumber(cell(ColDiscount));
    line.taxPercent = saleCellNumber(cell(ColTaxPercent));
    line.taxAmount = saleCellNumber(cell(ColTaxAmount));
    line.exclTaxAmount = saleCellNumber(cell(ColExclTaxAmount));
    line.serialNo = widgets::cellText(cell(ColSerialNo));
    line.engineNo = widgets::cellText(cell(ColEngineNo));
    line.hireAmount = saleCellNumber(cell(ColHireAmount));
    // Rates, amounts and accounts stand in three blocks of five columns, so the third tax (index
    // 2) is at 16, 21 and 26. More than five taxes would make the blocks overlap.
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        line.taxRates[tax] = saleCellNumber(cell(ColTaxRate1 + tax));
        const QVariant amount = cell(ColTaxAmount1 + tax);
        // An empty cell leaves the amount unset, which is not the same as 0: a cell holding "0"
        // sets it to zero.
        if (!widgets::cellText(amount).isEmpty())
            line.taxAmounts[tax] = saleCellNumber(amount);
        line.taxAccounts[tax] = widgets::cellText(cell(ColTaxAccount1 + tax));
    }
    line.promoRate = saleCellNumber(cell(ColPromoRate));
    line.promoAmount = saleCellNumber(cell(ColPromoAmount));
    return line;
}

void lineToCells(const SaleLine& line, const std::function<void(int col, const QVariant&)>& put)
{
    const auto number = [](Decimal value) { return widgets::decimalCell(value); };
    put(ColItemCode, line.itemCode);
    put(ColDescription, line.description);
    put(ColUnit, line.unit);
    put(ColConversion, number(line.conversion));
    put(ColQty, number(line.qty));
    put(ColRate, number(line.rate));
    put(ColAmount, number(line.amount));
    put(ColDiscount, number(line.discount));
    put(ColTaxPercent, number(line.taxPercent));
    put(ColTaxAmount, number(line.taxAmount));
    put(ColExclTaxAmount, number(line.exclTaxAmount));
    put(ColSerialNo, line.serialNo);
    put(ColEngineNo, line.engineNo);
    put(ColHireAmount, number(line.hireAmount));
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        put(ColTaxRate1 + tax, number(line.taxRates[tax]));
        // An unset amount goes out as an empty string and not as 0, because lineFromCells would
        // read a 0 back as an amount that was set.
        put(ColTaxAmount1 + tax, line.taxAmounts[tax] ? number(*line.taxAmounts[tax]) : QVariant(QString()));
        put(ColTaxAccount1 + tax, line.taxAccounts[tax]);
    }
    put(ColPromoRate, number(line.promoRate));
    put(ColPromoAmount, number(line.promoAmount));
}

void installmentToCells(const Installment& installment, const std::function<void(int col, const QVariant&)>& put)
{
    // The positions follow the order of installmentColumns, and everything is put as text because
    // nothing here reads the schedule back.
    put(0, QString::number(installment.number));
    put(1, QLocale().toString(installment.dueDate, QLocale::ShortFormat));
    put(2, installment.principal.format(2));
    put(3, installment.hireCharges.format(2));
    put(4, installment.amount.format(2));
}

}  // namespace pos
