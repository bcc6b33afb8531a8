#pragma once

#include "inventory/movements/consumptions/consumption_document.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace inventory::consumptions {

// The document checks of a save: a cost centre, a location and a line.
std::optional<ConsumptionRefusal> headerRefusal(const ConsumptionDocument& document);

// The blank checks of a line whose item is known by its description.
std::optional<ConsumptionRefusal> blankRefusal(const ConsumptionLine& line);

// The stock at the document's location and date, in stock units, leaving
// out the document itself: of an item, or of a serial number (serial true).
using StockOf = std::function<core::Decimal(const QString& code, bool serial)>;

// Line `row` against the stock: with serials required, its serial number's
// balance, then (unless stock may go negative) its item's. Every line of
// the same serial or item counts, in stock units, so lines typed earlier in
// the document use up the balance.
std::optional<ConsumptionRefusal> stockRefusal(const std::vector<ConsumptionLine>& lines, std::size_t row,
                                               bool errorOnEmptySerial, bool allowNegative, const StockOf& stockOf);

}  // namespace inventory::consumptions
