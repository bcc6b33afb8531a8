#pragma once

#include "inventory/assembly/assembly_document.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace inventory::assembly {

// The stock at the document's location and date in stock units, leaving
// out the document itself: of an item, or of a serial number (serial true).
using StockOf = std::function<core::Decimal(const QString& code, bool serial)>;

// The inventory options the checks follow.
struct StockRules {
    bool errorOnEmptySerial = false;
    bool allowNegative = false;
};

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

}  // namespace inventory::assembly
