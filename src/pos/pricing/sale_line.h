#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace pos {

// One line of a sale: the 31 cells of the detail grid as typed values, in
// grid order (the comment gives the column).
struct SaleLine {
    static constexpr int kTaxes = 5;

    QString itemCode;                 // 0
    QString description;              // 1; empty means no item
    QString unit;                     // 2
    core::Decimal conversion;         // 3, stock units per line unit
    core::Decimal qty;                // 4, negative for a returned item
    core::Decimal rate;               // 5, per stock unit
    core::Decimal amount;             // 6, qty × rate × conversion
    core::Decimal discount;           // 7
    core::Decimal taxPercent;         // 8, the line's total tax rate
    core::Decimal taxAmount;          // 9
    core::Decimal exclTaxAmount;      // 10
    QString serialNo;                 // 11
    QString engineNo;                 // 12
    core::Decimal hireAmount;         // 13
    std::array<core::Decimal, kTaxes> taxRates;                 // 14-18
    std::array<std::optional<core::Decimal>, kTaxes> taxAmounts;  // 19-23, empty when the code was not found
    std::array<QString, kTaxes> taxAccounts;                    // 24-28
    core::Decimal promoRate;          // 29, per stock unit
    core::Decimal promoAmount;        // 30

    bool hasItem() const { return !description.isEmpty(); }
    // Qty × conversion: the line's quantity in stock units.
    core::Decimal stockQty() const { return qty * conversion; }
};

}  // namespace pos
