#pragma once

#include "inventory/receipts/receipt_line.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <vector>

namespace widgets {
struct GridColumn;
}

namespace inventory::receipts {

// The 27 columns of the line grid, in their order.
enum ReceiptColumn {
    ItemCode, Description, Unit, Conversion, Quantity, Rate, Amount, TaxPer, TaxAmount, SerialNo, EngineNo,
    TaxPer1, TaxAmount1 = TaxPer1 + kTaxes, TaxAccount1 = TaxAmount1 + kTaxes, Bags = TaxAccount1 + kTaxes,
    ReceiptColumnCount
};

// Without the cost view the money columns are hidden.
QList<widgets::GridColumn> receiptColumns(const QColor& shade, bool costView);

// A line from the cells of one grid row (numbers as the text begins with
// them), and back.
ReceiptLine lineFromCells(const std::function<QVariant(int col)>& cell);
void lineToCells(const ReceiptLine& line, const std::function<void(int col, const QVariant&)>& put);

}  // namespace inventory::receipts
