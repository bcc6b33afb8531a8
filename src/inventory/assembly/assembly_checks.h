#pragma once

#include "costing/stock_issue.h"
#include "inventory/assembly/assembly_document.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace inventory::assembly {

using costing::StockOf;
using costing::StockRules;

// The blank checks of a line of either grid, in their order: item (known
// by its description), unit, quantity, serial number when required.
std::optional<AssemblyRefusal> blankRefusal(const AssemblyLine& line, const StockRules& rules);

// Component `row` against the stock, as the grid checks a line: every
// component of the same serial or item counts, so two rows that each take
// the whole stock do not both pass.
std::optional<AssemblyRefusal> componentStockRefusal(const std::vector<AssemblyLine>& components, std::size_t row,
                                                     const StockRules& rules, const StockOf& stockOf);

// The save's check of the whole document: every component's stock, summed
// per serial number and per item, then the totals shown under the grids.
std::optional<AssemblyRefusal> documentRefusal(const AssemblyDocument& document, const StockRules& rules,
                                               const StockOf& stockOf);
// Its two halves: the refusal of a component's shortage, naming the item,
// and the totals.
std::optional<AssemblyRefusal> componentShortageRefusal(const AssemblyDocument& document,
                                                        const costing::StockShortage& shortage);
std::optional<AssemblyRefusal> totalsRefusal(const AssemblyDocument& document);

}  // namespace inventory::assembly
