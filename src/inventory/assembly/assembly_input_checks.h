#pragma once

#include "inventory/assembly/assembly_document.h"

namespace inventory::assembly {

// The date and the figures the columns hold, whoever saves the document:
// throws core::Error naming the field.
void refuseBadAssemblyInput(const AssemblyDocument& document);

}  // namespace inventory::assembly
