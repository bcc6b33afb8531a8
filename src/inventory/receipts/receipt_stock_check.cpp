/*
 * Decides whether a return can be covered by stock, comparing what the whole document asks of a
 * code with the balance stockOf reports.
 */
#include "inventory/receipts/receipt_stock_check.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

// Stock units of every line whose code (item or serial) is `code`.
Decimal demandOf(const std::vector<ReceiptLine>& lines, const QString& code, QString ReceiptLine::*field)
{
    // Codes differing only in case are pooled, so "ab1" and "AB1" add to one total.
    Decimal total;
    for (const ReceiptLine& line : lines)
        if (QString::compare(line.*field, code, Qt::CaseInsensitive) == 0)
            total += line.stockQuantity();
    return total;
}

}  // namespace

std::optional<StockRefusal> checkReturnStock(const std::vector<ReceiptLine>& lines, bool errorOnEmptySerial,
                                             bool allowNegative, const StockOf& stockOf)
{
    // The first failing line ends the check and its index is returned; no lines means no refusal.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReceiptLine& line = lines[i];
        if (errorOnEmptySerial &&
            demandOf(lines, line.serialNo, &ReceiptLine::serialNo) > stockOf(line.serialNo, true))
            return StockRefusal{i, QStringLiteral("This Serialized Item has not in balance.")};
        // Two lines of 6 against a balance of 10 are refused at the first, since 12 exceeds 10;
        // exactly 10 passes.
        if (!allowNegative && demandOf(lines, line.itemId, &ReceiptLine::itemId) > stockOf(line.itemId, false))
            return StockRefusal{i, QStringLiteral("Item has not in balance and Negative Inventory not allowed.")};
    }
    return std::nullopt;
}

}  // namespace inventory::receipts
