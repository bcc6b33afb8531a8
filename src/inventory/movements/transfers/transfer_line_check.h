#pragma once

#include "costing/stock_issue.h"
#include "inventory/movements/transfers/transfer_document.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace inventory::transfers {

// The grid's check of a line checks the item's stock as of this number, so
// that no saved transfer of the location is left out.
inline constexpr std::int64_t kEveryTransferCounts = 999999999;
// The ledger kind of a transfer out, as the cost engine is asked.
inline constexpr int kTransferOut = 5;

using LineRules = costing::StockRules;
using costing::StockOf;

// The serial and stock steps of a line's check: `line` stands at `row` of
// the document (rows.size() for a line not yet among them), and the other
// lines of its item or serial number take their share first. Gives the
// refusal's text, nothing when the line may stand.
std::optional<QString> lineStockRefusal(const TransferDocument& document, std::size_t row, const TransferLine& line,
                                        const LineRules& rules, const StockOf& serialStock, const StockOf& itemStock);

}  // namespace inventory::transfers
