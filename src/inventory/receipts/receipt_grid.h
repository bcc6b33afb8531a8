#pragma once

#include "inventory/receipts/receipt_line.h"
#include "widgets/line_column.h"

#include <QList>

class QColor;

namespace inventory::receipts {

// The 27 columns of the line grid, in their order.
enum ReceiptColumn {
    ItemCode, Description, Unit, Conversion, Quantity, Rate, Amount, TaxPer, TaxAmount, SerialNo, EngineNo,
    TaxPer1, TaxAmount1 = TaxPer1 + kTaxes, TaxAccount1 = TaxAmount1 + kTaxes, Bags = TaxAccount1 + kTaxes,
    ReceiptColumnCount
};

// The line grid's columns over the fields of a receipt line; numbers read
// as their cell's text begins with them.
QList<widgets::LineColumn<ReceiptLine>> receiptColumns(const QColor& shade);

// The columns' looks; without the cost view the money columns are hidden.
QList<widgets::GridColumn> receiptGridColumns(QList<widgets::GridColumn> looks, bool costView);

}  // namespace inventory::receipts
