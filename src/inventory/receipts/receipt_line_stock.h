#pragma once

#include "inventory/receipts/receipt_stock_check.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace inventory::receipts {

// A return's stock rules as the screen applies them, counted as the save
// counts them: every line of one item (or one serial number) together.
struct ReturnStockRules {
    bool errorOnEmptySerial = false;
    bool allowNegative = true;
    StockOf stockOf;
};

// The refusal of `line`, about to be written among the return's `others`
// (the lines already written, without the one it replaces); empty when it
// may be written.
std::optional<QString> lineStockRefusal(const ReceiptLine& line, const std::vector<ReceiptLine>& others,
                                        const ReturnStockRules& rules);

// The first line of the whole return that the stock refuses, its message
// naming the line by its place and item.
std::optional<StockRefusal> documentStockRefusal(const std::vector<ReceiptLine>& lines,
                                                 const ReturnStockRules& rules);

}  // namespace inventory::receipts
