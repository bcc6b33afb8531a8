#pragma once

#include "costing/stock_issue.h"
#include "inventory/receipts/receipt_line.h"

#include <QString>

#include <optional>
#include <vector>

namespace inventory::receipts {

// A return's stock rules as the screen applies them, counted as the save
// counts them: every line of one item (or one serial number) together.
struct ReturnStockRules {
    costing::StockRules rules{false, true};
    // At the return's location and date, the return itself left out.
    costing::StockOf stockOf;
};

// The refusal of `line`, about to be written among the return's `others`
// (the lines already written, without the one it replaces); empty when it
// may be written.
std::optional<QString> lineStockRefusal(const ReceiptLine& line, const std::vector<ReceiptLine>& others,
                                        const ReturnStockRules& rules);

// What the save tells of the first line of the whole return that the stock
// refuses: the line by its place and item, then the check's message.
QString returnShortageMessage(const std::vector<ReceiptLine>& lines, const costing::StockShortage& shortage);

}  // namespace inventory::receipts
