#pragma once

#include "core/decimal.h"
#include "database/refusal.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace database {
struct FoundItem;
}

namespace purchasing::orders {

inline constexpr int kTaxes = 5;

// An order line: the grid's 26 cells. Rate is per stock unit: the amount is
// quantity × rate × conversion.
struct OrderLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;
    core::Decimal rate;
    core::Decimal amount;
    core::Decimal taxPer;      // the five rates' sum
    core::Decimal taxAmount;   // amount × taxPer / 100, or 0
    QString serialNo;
    QString engineNo;
    std::array<core::Decimal, kTaxes> taxPercents{};
    std::array<core::Decimal, kTaxes> taxAmounts{};
    std::array<QString, kTaxes> taxAccounts{};  // empty for none

    // Amount from quantity, rate and conversion.
    void computeAmount();
    // Rate from the amount; unchanged while quantity or conversion is 0.
    void computeRate();
    // The tax amounts: taxed, each rate of the amount, else all 0.
    void computeTax(bool taxed);
    // The item's rates and refundable-tax accounts; all 0 and empty for none.
    void takeTaxesOf(const database::FoundItem* item);
};

struct OrderHeader {
    std::int64_t docNo = 0;  // 0: a new order, numbered at its save
    std::int32_t locId = 0;
    QDate docDate;
    std::optional<QDate> arrivalDate;
    QString accountId;       // "__-___-____" or empty: none
    QString subAccId;        // as typed
    QString narration;
    std::int64_t ordNo = 0;
    std::int64_t reqNo = 0;
};

struct OrderDocument {
    OrderHeader header;
    std::vector<OrderLine> lines;

    // The totals at the two decimals the screen shows and the order stores.
    core::Decimal totalQty() const;
    core::Decimal totalAmount() const;
    core::Decimal totalTax() const;
    core::Decimal billAmount() const { return totalAmount() + totalTax(); }
    // Whether any line carries tax: "Calculate Tax" is ticked on a load.
    bool taxCalculated() const { return !totalTax().isZero(); }
};

// Which box a refused order sends the focus to.
enum class OrderField { None, Supplier };

// Why an order may not be kept, as the user is told.
using Refusal = database::Refusal<OrderField>;

// The supplier's account as typed: empty for the untouched mask.
QString typedAccount(const QString& masked);

}  // namespace purchasing::orders
