/*
 * Keeps one accumulator per total definition, matched by index, and adds each row read to them.
 * The definitions and formulas are held by reference, so they must outlive this object, and the
 * definitions must keep their number and order. add comes once per row; resetGroup and resetPage
 * restart only the totals defined to reset there, and value can be asked at any point between.
 */
#include "report/engine/totals.h"

#include "core/error.h"
#include "report/engine/formula_set.h"

namespace report {

Totals::Totals(const std::vector<TotalDefinition>& definitions, const FormulaSet& formulas)
    : definitions_(definitions), formulas_(formulas), accumulators_(definitions.size())
{
}

void Totals::addToSum(core::Decimal& sum, const Value& value, const Node& of) const
{
    try {
        sum += value.toNumber();
    } catch (const core::Error& error) {
        // The error keeps its number and gains the place of the formula in front of its
        // description.
        throw core::Error(QStringLiteral("%1: %2").arg(formulas_.placeOf(of), error.description()), error.number());
    }
}

void Totals::add(const Row& row, const Scope& scope)
{
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        Accumulator& a = accumulators_[i];
        const Node* of = formulas_.totalOf(int(i));
        // A total without a formula counts rows, whatever they hold.
        if (!of) {
            ++a.count;
            continue;
        }
        Value held;
        const Value& v = evaluate(*of, row, scope, held);
        // Nulls count for nothing, not as zero: 10, null and 20 give a count of 2, a sum of 30 and
        // an average of 15.
        if (v.isNull())
            continue;
        ++a.count;
        const TotalDefinition::Function function = definitions_[i].function;
        if (function != TotalDefinition::Function::Minimum && function != TotalDefinition::Function::Maximum) {
            if (function != TotalDefinition::Function::Count)
                addToSum(a.sum, v, *of);
            continue;
        }
        // The first value is taken because lowest is still null. After that a value that cannot be
        // compared with it leaves it as it is.
        const auto low = compareValues(v, a.lowest);
        if (a.lowest.isNull() || (low && *low < 0))
            a.lowest = v;
        const auto high = compareValues(v, a.highest);
        if (a.highest.isNull() || (high && *high > 0))
            a.highest = v;
    }
}

void Totals::resetGroup(int group)
{
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        // Totals that never reset match neither this test nor the one for pages; only clear
        // restarts them.
        if (definitions_[i].reset == TotalDefinition::Reset::Group && definitions_[i].group == group)
            accumulators_[i] = {};
    }
}

void Totals::resetPage()
{
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].reset == TotalDefinition::Reset::Page)
            accumulators_[i] = {};
    }
}

void Totals::clear()
{
    accumulators_.assign(definitions_.size(), {});
}

Value Totals::value(const QString& name) const
{
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const Accumulator& a = accumulators_[i];
        switch (definitions_[i].function) {
        case TotalDefinition::Function::Sum:
            return Value(a.sum);
        case TotalDefinition::Function::Count:
            return Value(core::Decimal(a.count));
        case TotalDefinition::Function::Minimum:
            return a.lowest;
        case TotalDefinition::Function::Maximum:
            return a.highest;
        case TotalDefinition::Function::Average:
            // An average of no values is null, which also keeps the division from meeting a zero
            // count.
            return a.count == 0 ? Value() : Value(a.sum / core::Decimal(a.count));
        }
    }
    return {};
}

}  // namespace report
