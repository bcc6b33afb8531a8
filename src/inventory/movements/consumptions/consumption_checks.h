#pragma once

#include "costing/stock_issue.h"
#include "inventory/movements/consumptions/consumption_document.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace inventory::consumptions {

// The document checks of a save: a cost centre, a location and a line.
std::optional<ConsumptionRefusal> headerRefusal(const ConsumptionDocument& document);

// The blank checks of a line whose item is known by its description.
std::optional<ConsumptionRefusal> blankRefusal(const ConsumptionLine& line);

using costing::StockOf;

// Line `row` against the stock (costing::shortageOf), as the user is told.
std::optional<ConsumptionRefusal> stockRefusal(const std::vector<ConsumptionLine>& lines, std::size_t row,
                                               bool errorOnEmptySerial, bool allowNegative, const StockOf& stockOf);
// The refusal of a shortage the check found.
std::optional<ConsumptionRefusal> shortageRefusal(costing::Shortage shortage);

}  // namespace inventory::consumptions
