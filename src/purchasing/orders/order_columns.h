#pragma once

#include "purchasing/orders/order_document.h"
#include "widgets/line_column.h"

#include <QList>

namespace purchasing::orders {

// The order grid's 26 columns: the eleven shown, then the five rates,
// amounts and accounts of the item's taxes, hidden.
QList<widgets::LineColumn<OrderLine>> orderColumns();

}  // namespace purchasing::orders
