#pragma once

#include "inventory/movements/gatepasses/gatepass_document.h"

namespace inventory::gatepasses {

// The date and the figures the columns hold, whoever saves the pass: throws
// core::Error naming the field.
void refuseBadGatePassInput(const GatePassDocument& document);

}  // namespace inventory::gatepasses
