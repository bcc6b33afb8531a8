#pragma once

#include "costing/document_costing.h"

namespace inventory::receipts {

// The cost engine answering a return's questions, as ledger type 2
// (returns to vendors).
class ItemCostAdapter : public costing::EngineCosting {
public:
    ItemCostAdapter();
};

}  // namespace inventory::receipts
