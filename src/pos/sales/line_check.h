#pragma once

#include "core/decimal.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace pos {

struct SaleLine;

// The inventory options and the right a line check reads.
struct LineCheckRules {
    bool serialRequired = false;
    bool negativeStockAllowed = false;
    bool saleReturnRight = false;
};

// Stock in stock units at the sale's location and date, this sale left
// out: of an item, or of the ledger rows carrying a serial number.
using StockReader = std::function<core::Decimal(const QString& code, bool isSerial)>;

// Qty × conversion of the lines other than `index` whose item, or serial
// number, is `code` (exact text); returns reduce the sum.
core::Decimal sumItemInOtherLines(const std::vector<SaleLine>& lines, const QString& itemId, int index);
core::Decimal sumSerialInOtherLines(const std::vector<SaleLine>& lines, const QString& serialNo, int index);
// Qty × conversion of each item over all the lines, by its exact code.
QHash<QString, core::Decimal> itemStockQuantities(const std::vector<SaleLine>& lines);

// The first check line `index` fails, as its message; nullopt when it
// passes. A stock that cannot be read throws.
std::optional<QString> validateLine(const std::vector<SaleLine>& lines, int index, const LineCheckRules& rules,
                                    const StockReader& stock);

}  // namespace pos
