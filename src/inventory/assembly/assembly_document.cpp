/*
 * Works out an assembly's totals and shares the components' cost among the produced lines. The
 * totals are rounded to two places after summing, while single amounts, shares and rates are
 * rounded to Decimal::kPlaces, half away from zero.
 */
#include "inventory/assembly/assembly_document.h"

namespace inventory::assembly {

namespace {

using core::Decimal;

constexpr auto kHalfAway = Decimal::Rounding::HalfAwayFromZero;

Decimal producedSum(const std::vector<AssemblyLine>& lines, bool waste)
{
    Decimal total;
    for (const AssemblyLine& line : lines)
        if (line.waste == waste)
            total += line.qty;
    return total;
}

}  // namespace

Decimal AssemblyDocument::componentQty() const
{
    Decimal total;
    for (const AssemblyLine& line : components)
        total += line.qty;
    // Rounding the sum and not the lines keeps small parts: three lines of 0.004 make 0.012 and
    // show as 0.01, not 0.
    return total.round(2);
}

Decimal AssemblyDocument::componentCost() const
{
    Decimal total;
    // A component whose cost is not known adds nothing, so the total can be lower than the real
    // cost.
    for (const AssemblyLine& line : components)
        total += componentAmount(line, line.cost.value_or(Decimal()));
    return total.round(2);
}

Decimal AssemblyDocument::producedQty() const
{
    return producedSum(produced, false).round(2);
}

Decimal AssemblyDocument::wasteQty() const
{
    return producedSum(produced, true).round(2);
}

Decimal componentAmount(const AssemblyLine& line, Decimal cost)
{
    return Decimal::product({line.qty, line.conversion, cost}, Decimal::kPlaces, kHalfAway);
}

std::vector<PricedLine> shareCost(const std::vector<AssemblyLine>& produced, Decimal total)
{
    // The unrounded sum is used here and not producedQty(), whose two places would distort the
    // shares.
    const Decimal divisor = producedSum(produced, false);
    std::optional<std::size_t> last;
    for (std::size_t row = 0; row < produced.size(); ++row)
        if (!produced[row].waste && !produced[row].qty.isZero())
            last = row;
    std::vector<PricedLine> priced;
    priced.reserve(produced.size());
    Decimal handedOut;
    for (std::size_t row = 0; row < produced.size(); ++row) {
        const AssemblyLine& line = produced[row];
        if (line.waste) {
            priced.push_back({{}, {}, AssemblyLineType::Waste});
            continue;
        }
        // When no unmarked line has a quantity, last is empty and differs from every row, so those
        // lines all come through here with 0.
        if (row != last) {
            // Quantities such as 5 and -5 make the divisor zero; the earlier lines then get 0 and
            // the last one takes the whole total.
            const Decimal amount = line.qty.isZero() || divisor.isZero()
                                       ? Decimal()
                                       : Decimal::quotient({line.qty, total}, {divisor}, Decimal::kPlaces, kHalfAway);
            handedOut += amount;
            priced.push_back({line.qty.isZero() ? Decimal() : Decimal::quotient({amount}, {line.qty},
                                                                                Decimal::kPlaces, kHalfAway),
                              amount, AssemblyLineType::Produced});
            continue;
        }
        // For 100 over three lines of 1, the first two get a rounded third each and this line gets
        // 100 less both. Its quantity is not zero, or it would not be last, so the rate can be
        // divided out.
        const Decimal amount = total - handedOut;
        priced.push_back({Decimal::quotient({amount}, {line.qty}, Decimal::kPlaces, kHalfAway), amount,
                          AssemblyLineType::Produced});
    }
    return priced;
}

}  // namespace inventory::assembly
