#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace pos {

// TransType of PSADJ.
enum class AdjustmentKind { WriteOff = 0, Discount = 1, Transfer = 2 };

// One customer of an adjustment and his part of its amount.
struct AdjustmentSide {
    std::int64_t location = 0;
    QString typeId;
    std::int64_t customerId = 0;
    core::Decimal principal;
    core::Decimal rent;
};

// One PSADJ row: side 1 at the adjustment's location, side 2 (the customer
// a transfer goes to) only on transfers.
struct Adjustment {
    std::int64_t locId = 0;
    std::int64_t docNo = 0;
    QDate date;
    AdjustmentKind kind = AdjustmentKind::WriteOff;
    core::Decimal amount;
    AdjustmentSide first;
    std::optional<AdjustmentSide> second;
    // As posting left them; a save never writes them.
    std::int64_t linkDetId = 0;
    bool posted = false;
};

}  // namespace pos
