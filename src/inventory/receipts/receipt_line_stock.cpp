/*
 * Checks the stock behind a return, both for a line about to be written and for the message on a
 * whole return. Lines that share an item or a serial number draw on the same stock, so they are
 * counted together before the costing rules judge them.
 */
#include "inventory/receipts/receipt_line_stock.h"

namespace inventory::receipts {

namespace {

bool sameCode(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<QString> lineStockRefusal(const ReceiptLine& line, const std::vector<ReceiptLine>& others,
                                        const ReturnStockRules& rules)
{
    // The line goes first; the others count only where they share its item
    // or its serial number.
    std::vector<ReceiptLine> together{line};
    for (const ReceiptLine& other : others)
        if (sameCode(other.itemId, line.itemId) || sameCode(other.serialNo, line.serialNo))
            together.push_back(other);
    // The 0 is the place of `line`, which was put first.
    const costing::Shortage shortage = costing::shortageOf(costing::stockTakes(together), 0, rules.rules, rules.stockOf);
    if (shortage == costing::Shortage::None)
        return std::nullopt;
    return costing::shortageMessage(shortage);
}

QString returnShortageMessage(const std::vector<ReceiptLine>& lines, const costing::StockShortage& shortage)
{
    return QStringLiteral("Line %1, %2: %3")
        .arg(qulonglong(shortage.row) + 1)
        .arg(lines[shortage.row].itemId, costing::shortageMessage(shortage.shortage));
}

}  // namespace inventory::receipts
