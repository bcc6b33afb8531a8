#include "inventory/receipts/receipt_line_stock.h"

namespace inventory::receipts {

namespace {

bool sameCode(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<QString> lineStockRefusal(const ReceiptLine& line, const std::vector<ReceiptLine>& others,
                                        const ReturnStockRules& rules)
{
    // The line goes first, so the first refusal is its own; the others
    // count only where they share its item or its serial number.
    std::vector<ReceiptLine> together{line};
    for (const ReceiptLine& other : others)
        if (sameCode(other.itemId, line.itemId) || sameCode(other.serialNo, line.serialNo))
            together.push_back(other);
    const auto refusal = checkReturnStock(together, rules.errorOnEmptySerial, rules.allowNegative, rules.stockOf);
    if (!refusal || refusal->line != 0)
        return std::nullopt;
    return refusal->message;
}

std::optional<StockRefusal> documentStockRefusal(const std::vector<ReceiptLine>& lines,
                                                 const ReturnStockRules& rules)
{
    auto refusal = checkReturnStock(lines, rules.errorOnEmptySerial, rules.allowNegative, rules.stockOf);
    if (refusal)
        refusal->message =
            QStringLiteral("Line %1, %2: %3").arg(qulonglong(refusal->line) + 1).arg(lines[refusal->line].itemId, refusal->message);
    return refusal;
}

}  // namespace inventory::receipts
