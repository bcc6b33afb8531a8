#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace inventory::receipts {

inline constexpr int kTaxes = 5;

// The tax set-up of an item: its five percents (a null one stays as the
// line has it) and refundable-tax accounts (empty where none).
struct ItemTaxes {
    std::array<std::optional<core::Decimal>, kTaxes> percents{};
    std::array<QString, kTaxes> accounts{};
};

// One line of a receipt, return or opening as it is stored. The rate is a
// price per stock unit; the quantity is in the line's unit, `conversion`
// stock units each.
struct ReceiptLine {
    QString itemId;
    QString description;  // shown, never stored
    QString unit;
    core::Decimal conversion = 1;
    core::Decimal quantity;
    core::Decimal rate;
    core::Decimal amount;
    core::Decimal taxPercent;  // the five percents together
    core::Decimal taxAmount;   // the five amounts together
    QString serialNo;
    QString engineNo;
    std::array<core::Decimal, kTaxes> taxPercents{};
    std::array<core::Decimal, kTaxes> taxAmounts{};
    std::array<QString, kTaxes> taxAccounts{};
    core::Decimal bags;

    // The line quantity in stock units.
    core::Decimal stockQuantity() const;

    // After the quantity, rate or conversion changed: amount = quantity ×
    // conversion × rate.
    void amountFromRate();
    // After the amount was typed: rate = amount ÷ quantity ÷ conversion;
    // the rate stays while there is no quantity (or no conversion).
    void rateFromAmount();
    // The line's taxes on its amount (amount × percent / 100 for the total
    // and each of the five); all 0 when the document is untaxed.
    void computeTaxes(bool taxed);
    // Takes the item's current tax set-up (all 0 and no accounts for an
    // item that has none); the total percent follows unless a percent of
    // the item is missing.
    void takeItemTaxes(const std::optional<ItemTaxes>& item);
};

}  // namespace inventory::receipts
