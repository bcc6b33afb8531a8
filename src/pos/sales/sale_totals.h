#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace pos {

class PriceList;
struct InstallmentTotals;
struct LineTaxRules;
struct SaleChoices;
struct SaleLine;
struct SaleTotals;

// The FED rates of the lines found in the last price-list pass, kept from
// one recompute to the next.
struct FedBasis {
    core::Decimal sum;
    int count = 0;
};

// Everything one recompute reads and writes.
struct SaleRecompute {
    std::vector<SaleLine>& lines;
    const SaleChoices& choices;
    const LineTaxRules& taxRules;
    const PriceList& priceList;
    SaleTotals& totals;
    FedBasis& fedBasis;
};

// The commissions, the list's line discounts and the FED basis from the
// price list; nothing without one. A line whose discount changes gets its
// taxes again. Stops at a list row without a value it needs, with the
// failure's description; what was done so far stays.
std::optional<QString> calcCommissions(const SaleRecompute& sale);

// The price-list pass, then the sums of the lines, FED and the bill; the
// pass's failure is returned after the sums are made.
std::optional<QString> calcTotals(const SaleRecompute& sale);

// The instalment header from the bill: present value, principal, net.
void calcInstTotals(InstallmentTotals& installment, core::Decimal billAmount);

}  // namespace pos
