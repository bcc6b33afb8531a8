#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_line.h"

#include <QString>

#include <array>

namespace inventory::receipts {

// One line of a purchase order with what has come and gone back since.
struct OrderLine {
    ReceiptLine ordered;  // as the order holds it, for the whole quantity
    core::Decimal received;
    core::Decimal returned;
};

// The lines of one receipt that agree in item, unit, conversion, rate,
// percents, accounts, serial and engine number, their quantities and
// amounts summed, and what the returns against the receipt took of that
// item, in stock units.
struct ReceivedLine {
    ReceiptLine received;
    core::Decimal returnedStock;
};

// What is still to come of an order line: ordered less received plus
// returned, its amount and every tax amount scaled to that quantity
// (10 ordered at 500 and 85 tax, 4 received and 1 returned: 7, 350, 59.5).
core::Decimal outstandingQuantity(const OrderLine& line);
ReceiptLine outstandingLine(const OrderLine& line);

// What may still go back of a receipt line, in its unit: its stock units
// less those returned, and its amounts scaled alike (10 at 1,000 and 170
// tax, 5 returned: 5, 500, 85).
core::Decimal returnableQuantity(const ReceivedLine& line);
ReceiptLine returnableLine(ReceivedLine line);

}  // namespace inventory::receipts
