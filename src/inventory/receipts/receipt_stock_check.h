#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_line.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace inventory::receipts {

// The stock at the return's location and date, in stock units, leaving out
// the return itself: of an item, or of a serial number (serial true).
using StockOf = std::function<core::Decimal(const QString& code, bool serial)>;

struct StockRefusal {
    std::size_t line;
    QString message;
};

// What a return may send back: each line's item (and, with serials
// required, its serial number) counted over every line of the return in
// stock units, against the stock. The first line that finds too little is
// refused with the message of its check.
std::optional<StockRefusal> checkReturnStock(const std::vector<ReceiptLine>& lines, bool errorOnEmptySerial,
                                             bool allowNegative, const StockOf& stockOf);

}  // namespace inventory::receipts
