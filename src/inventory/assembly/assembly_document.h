#pragma once

#include "core/decimal.h"
#include "database/refusal.h"
#include "platform/prompts/message_options.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace inventory::assembly {

// The ledger's document types of an assembly's lines.
enum class AssemblyLineType { Produced = 7, Waste = 8, Component = 9 };

// One line of either grid: a component, or a produced item (waste when marked).
struct AssemblyLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
    bool waste = false;
    QString serialNo;
    QString engineNo;
    // Cost of one stock unit, shown on components; nothing when not known.
    std::optional<core::Decimal> cost;

    core::Decimal stockQuantity() const { return qty * conversion; }
};

struct AssemblyHeader {
    std::int64_t docNo = 0;  // 0 for a new document
    std::int32_t locId = 0;
    QDate docDate;
    QString narration;
    core::Decimal ordNo;
    std::int64_t bomId = 0;
    core::Decimal bomQty;
};

// What the save writes of one line: its rate and amount, and its kind.
struct PricedLine {
    core::Decimal rate;
    core::Decimal amount;
    AssemblyLineType type;
};

struct AssemblyDocument {
    AssemblyHeader header;
    std::vector<AssemblyLine> components;
    std::vector<AssemblyLine> produced;

    // The totals under the grids, as "#,##0.00" shows them.
    core::Decimal componentQty() const;
    // Qty. x Conversion x Cost: the cost is per stock unit.
    core::Decimal componentCost() const;
    core::Decimal producedQty() const;
    core::Decimal wasteQty() const;
};

// The amount of a component at `cost` per stock unit, rounded once.
core::Decimal componentAmount(const AssemblyLine& line, core::Decimal cost);

// Shares the components' total among the produced lines in proportion to
// their quantities: the divisor is the exact sum of the unmarked
// quantities, and the last unmarked line of a non-zero quantity takes what
// rounding the others leaves, so the shares add up to the total exactly.
// Waste lines and lines of Qty 0 get 0. One entry per produced line.
std::vector<PricedLine> shareCost(const std::vector<AssemblyLine>& produced, core::Decimal total);

// Why a document or line may not be kept, as the user is told.
using AssemblyRefusal = database::Refusal<database::NoField, platform::MessageIcon::Critical>;

}  // namespace inventory::assembly
