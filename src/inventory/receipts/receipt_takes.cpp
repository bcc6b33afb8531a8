/*
 * Works out how much of an ordered or received line is still open and cuts its amounts down to
 * match. Each line function gets the quantity from its quantity function and passes it to
 * scaledLine with the share, part over whole, that applies to the amount and the taxes.
 */
#include "inventory/receipts/receipt_takes.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

constexpr auto kShareRounding = Decimal::Rounding::HalfAwayFromZero;

// A figure of the whole line scaled to part of it: figure × part / whole.
Decimal scaled(Decimal figure, Decimal part, Decimal whole)
{
    // Without a whole there is no share to take, so the figure becomes zero and the division is
    // never reached.
    if (whole.isZero())
        return Decimal();
    if (part == whole)  // all of it: the quotient gives the figure back
        return figure;
    return Decimal::quotient({figure, part}, {whole}, Decimal::kPlaces, kShareRounding);
}

ReceiptLine scaledLine(ReceiptLine line, Decimal part, Decimal whole, Decimal quantity)
{
    line.amount = scaled(line.amount, part, whole);
    line.taxAmount = scaled(line.taxAmount, part, whole);
    for (Decimal& tax : line.taxAmounts)
        tax = scaled(tax, part, whole);
    line.quantity = quantity;
    // The bags belong to the line as entered and are cleared even when the whole of it is taken.
    line.bags = Decimal();
    return line;
}

}  // namespace

Decimal outstandingQuantity(const OrderLine& line)
{
    return line.ordered.quantity - line.received + line.returned;
}

ReceiptLine outstandingLine(const OrderLine& line)
{
    const Decimal outstanding = outstandingQuantity(line);
    return scaledLine(line.ordered, outstanding, line.ordered.quantity, outstanding);
}

Decimal returnableQuantity(const ReceivedLine& line)
{
    const ReceiptLine& received = line.received;
    // Stock units cannot be turned back into the line's unit without a conversion, so the returned
    // stock is subtracted as it stands.
    if (received.conversion.isZero())
        return received.quantity - line.returnedStock;
    return Decimal::quotient({received.stockQuantity() - line.returnedStock}, {received.conversion}, Decimal::kPlaces,
                             kShareRounding);
}

ReceiptLine returnableLine(ReceivedLine line)
{
    // The share is taken in stock units, so rounding the quantity does not affect the amounts.
    // With 120 stock units received, 60 returned and conversion 12, the quantity is 5 and the
    // amounts are halved.
    const Decimal stock = line.received.stockQuantity();
    const Decimal quantity = returnableQuantity(line);
    return scaledLine(std::move(line.received), stock - line.returnedStock, stock, quantity);
}

}  // namespace inventory::receipts
