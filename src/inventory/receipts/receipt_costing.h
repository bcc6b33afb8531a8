#pragma once

#include "costing/document_costing.h"

namespace inventory::receipts {

// What a return asks of the costing engine, at its location and date,
// leaving out the ledger lines of returns numbered from `docNo` upward so
// that the return itself does not count against its own stock.
using ReceiptCosting = costing::DocumentCosting;

}  // namespace inventory::receipts
