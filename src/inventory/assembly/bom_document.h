#pragma once

#include "core/decimal.h"
#include "inventory/assembly/assembly_document.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace inventory::assembly {

// A line of a bill: a component (Qty above 0) or a by-product (below 0),
// counted per unit of the finished item.
struct BomLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
};

struct BomDocument {
    std::int64_t bomId = 0;  // 0 for a new bill
    QString itemId;          // the finished item
    std::vector<BomLine> lines;
};

// The empty form of the finished item's masked box.
inline constexpr const char* kEmptyItemCode = "__-__-__-____";

// The checks of a bill line, in their order: item code, unit, quantity.
std::optional<AssemblyRefusal> bomLineRefusal(const BomLine& line);
// The checks of a whole bill before its save, titled "Save".
std::optional<AssemblyRefusal> bomDocumentRefusal(const BomDocument& bill);

}  // namespace inventory::assembly
