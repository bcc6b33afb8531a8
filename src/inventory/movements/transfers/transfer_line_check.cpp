/*
 * Tries the edited line in a copy of the document's lines and lets the shared stock rules judge
 * the result, leaving the document itself unchanged.
 */
#include "inventory/movements/transfers/transfer_line_check.h"

namespace inventory::transfers {

std::optional<QString> lineStockRefusal(const TransferDocument& document, std::size_t row, const TransferLine& line,
                                        const LineRules& rules, const StockOf& serialStock, const StockOf& itemStock)
{
    std::vector<TransferLine> lines = document.lines;
    if (row < lines.size())
        lines[row] = line;
    else
        lines.push_back(line);
    // A row past the end is brought back to the appended line: row 5 with three lines becomes
    // index 3.
    const costing::Shortage shortage = costing::shortageOf(
        costing::stockTakes(lines), std::min(row, lines.size() - 1), rules,
        [&](const QString& code, bool serial) { return serial ? serialStock(code, true) : itemStock(code, false); });
    if (shortage == costing::Shortage::None)
        return std::nullopt;
    return costing::shortageMessage(shortage);
}

}  // namespace inventory::transfers
