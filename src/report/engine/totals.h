#pragma once

#include "report/formula/evaluator.h"
#include "report/model/report_definition.h"

#include <vector>

namespace report {

class FormulaSet;
class Scope;

// The running totals of one report run: each adds up its formula over the
// rows read so far and starts again when its group, its page or never ends.
class Totals {
public:
    Totals(const std::vector<TotalDefinition>& definitions, const FormulaSet& formulas);

    void add(const Row& row, const Scope& scope);
    void resetGroup(int group);  // 1-based: the footer of that group was placed
    void resetPage();
    void clear();
    // Null for an unknown name; a minimum or maximum of no rows is null too.
    Value value(const QString& name) const;

private:
    // Adds a row's value to a total; a failure names the total.
    void addToSum(core::Decimal& sum, const Value& value, const Node& of) const;

    struct Accumulator {
        core::Decimal sum;
        std::int64_t count = 0;
        Value lowest;
        Value highest;
    };

    const std::vector<TotalDefinition>& definitions_;
    const FormulaSet& formulas_;
    std::vector<Accumulator> accumulators_;
};

}  // namespace report
