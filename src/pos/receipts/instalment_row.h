#pragma once

#include "core/decimal.h"

#include <QDate>

#include <cstdint>
#include <optional>

namespace pos {

// One instalment of a customer's running plan, as PSINSTLHV shows it.
struct InstalmentRow {
    std::int64_t docNo = 0;
    int insNo = 0;
    QDate dueDate;
    int insType = 0;
    core::Decimal billAmt;
    core::Decimal advance;
    core::Decimal hireAmt;
    core::Decimal prAmt;
    core::Decimal hcAmt;
    core::Decimal insAmt;
    core::Decimal recAmt;
    QDate redDate;
    std::optional<std::int64_t> recId;

    core::Decimal unpaid() const { return insAmt - recAmt; }
};

}  // namespace pos
