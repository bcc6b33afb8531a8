#include "inventory/movements/transfers/transfer_line_check.h"

namespace inventory::transfers {

std::optional<QString> lineStockRefusal(const TransferDocument& document, std::size_t row, const TransferLine& line,
                                        const LineRules& rules, const StockOf& serialStock, const StockOf& itemStock)
{
    const core::Decimal needed = line.stockQuantity();
    if (rules.errorOnEmptySerial) {
        if (line.serialNo.isEmpty())
            return QStringLiteral("Serial No. does not exist.");
        // The same serial on other lines takes from the same stock.
        if (needed > serialStock(line.serialNo, true) - document.otherSerialQty(line.serialNo, row))
            return QStringLiteral("This Serialized Item has not in balance.");
    }
    if (!rules.allowNegative && needed > itemStock(line.itemId, false) - document.otherLinesQty(line.itemId, row))
        return QStringLiteral("Item has not in balance and Negative Inventory not allowed.");
    return std::nullopt;
}

}  // namespace inventory::transfers
