/*
 * Adds up a transfer's lines in memory: the total in the units entered, the shares of an item or
 * serial number in stock units.
 */
#include "inventory/movements/transfers/transfer_document.h"

namespace inventory::transfers {

using core::Decimal;

Decimal TransferDocument::totalQty() const
{
    Decimal total;
    for (const TransferLine& line : lines)
        total += line.qty;
    // Rounded once, after the sum: two lines of 1.234 give 2.47, not 2.46.
    return total.round(2);
}

Decimal TransferDocument::otherLinesQty(const QString& itemId, std::size_t row) const
{
    Decimal taken;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (k != row && lines[k].itemId == itemId)
            taken += lines[k].stockQuantity();
    return taken;
}

Decimal TransferDocument::otherSerialQty(const QString& serialNo, std::size_t row) const
{
    Decimal taken;
    // An empty serial number matches no line, so lines without one are never added together.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (k != row && !serialNo.isEmpty() && lines[k].serialNo == serialNo)
            taken += lines[k].stockQuantity();
    return taken;
}

}  // namespace inventory::transfers
