#pragma once

#include "inventory/movements/consumptions/consumption_document.h"

namespace inventory::consumptions {

// The date and the figures the columns hold, whoever saves the document:
// throws core::Error naming the field.
void refuseBadConsumptionInput(const ConsumptionDocument& document);

}  // namespace inventory::consumptions
