#include "inventory/receipts/receipt_grid.h"

#include "widgets/cell_value.h"
#include "widgets/grid_column.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

Decimal number(const QVariant& cell)
{
    return widgets::isDecimalCell(cell) ? widgets::cellDecimal(cell) : Decimal::leading(widgets::cellText(cell));
}

}  // namespace

QList<widgets::GridColumn> receiptColumns(const QColor& shade, bool costView)
{
    using widgets::GridColumn;
    QList<GridColumn> columns{
        GridColumn::text("Item Code").withButton().limitTo(13),
        GridColumn::text("Description").lock().skipFocus().shade(shade),
        GridColumn::text("Unit").withButton().limitTo(7),
        GridColumn::numeric("Conversion").lock().skipFocus().shade(shade),
        GridColumn::numeric("Qty."),
        GridColumn::numeric("Rate"),
        GridColumn::numeric("Amount"),
        GridColumn::numeric("Tax Per").lock().skipFocus().shade(shade),
        GridColumn::numeric("Tax Amount").lock().skipFocus().shade(shade),
        GridColumn::text("Serial No."),
        GridColumn::text("Engine No."),
    };
    for (int hidden = TaxPer1; hidden < Bags; ++hidden)
        columns << GridColumn::text({}).lock().skipFocus().hide();
    columns << GridColumn::numeric("Bags.");
    if (!costView)
        for (int money = Rate; money <= TaxAmount; ++money)
            columns[money].hide();
    return columns;
}

ReceiptLine lineFromCells(const std::function<QVariant(int col)>& cell)
{
    ReceiptLine line;
    line.itemId = widgets::cellText(cell(ItemCode));
    line.description = widgets::cellText(cell(Description));
    line.unit = widgets::cellText(cell(Unit));
    line.conversion = number(cell(Conversion));
    line.quantity = number(cell(Quantity));
    line.rate = number(cell(Rate));
    line.amount = number(cell(Amount));
    line.taxPercent = number(cell(TaxPer));
    line.taxAmount = number(cell(TaxAmount));
    line.serialNo = widgets::cellText(cell(SerialNo));
    line.engineNo = widgets::cellText(cell(EngineNo));
    for (int k = 0; k < kTaxes; ++k) {
        line.taxPercents[k] = number(cell(TaxPer1 + k));
        line.taxAmounts[k] = number(cell(TaxAmount1 + k));
        line.taxAccounts[k] = widgets::cellText(cell(TaxAccount1 + k));
    }
    line.bags = number(cell(Bags));
    return line;
}

void lineToCells(const ReceiptLine& line, const std::function<void(int col, const QVariant&)>& put)
{
    const auto decimal = [](Decimal value) { return widgets::decimalCell(value); };
    put(ItemCode, line.itemId);
    put(Description, line.description);
    put(Unit, line.unit);
    put(Conversion, decimal(line.conversion));
    put(Quantity, decimal(line.quantity));
    put(Rate, decimal(line.rate));
    put(Amount, decimal(line.amount));
    put(TaxPer, decimal(line.taxPercent));
    put(TaxAmount, decimal(line.taxAmount));
    put(SerialNo, line.serialNo);
    put(EngineNo, line.engineNo);
    for (int k = 0; k < kTaxes; ++k) {
        put(TaxPer1 + k, decimal(line.taxPercents[k]));
        put(TaxAmount1 + k, decimal(line.taxAmounts[k]));
        put(TaxAccount1 + k, line.taxAccounts[k]);
    }
    put(Bags, decimal(line.bags));
}

}  // namespace inventory::receipts
