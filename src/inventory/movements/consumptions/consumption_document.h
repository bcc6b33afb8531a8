#pragma once

#include "core/decimal.h"
#include "database/refusal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace inventory::consumptions {

// The type list's positions, stored as ConsType.
enum class ConsumptionType { Consumption = 0, Adjustment = 1 };

struct ConsumptionLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
    QString serialNo;
    QString engineNo;
    // An adjustment's hand-entered value of the line; a load shows Amount.
    core::Decimal totalCost;
    core::Decimal bags;

    core::Decimal stockQuantity() const { return qty * conversion; }
};

struct ConsumptionHeader {
    std::int64_t docNo = 0;  // 0 for a new document
    QDate docDate;
    QString ccId;
    std::int32_t locId = 0;
    QString narration;
    core::Decimal ordNo;
    ConsumptionType type = ConsumptionType::Consumption;
};

struct ConsumptionDocument {
    ConsumptionHeader header;
    std::vector<ConsumptionLine> lines;

    bool isAdjustment() const { return header.type == ConsumptionType::Adjustment; }
    // The quantities as entered, in their own units, at 2 decimals as shown.
    core::Decimal totalQty() const;
    core::Decimal totalBags() const;
};

// Which box a refusal sends the focus to.
enum class ConsumptionField { None, CostCentre, Location };

// Why a document or line may not be kept, as the user is told.
using ConsumptionRefusal = database::Refusal<ConsumptionField>;

}  // namespace inventory::consumptions
