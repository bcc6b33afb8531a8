#include "comparison.h"

#include <iomanip>
#include <ostream>
#include <vector>

namespace bench {

namespace {

std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

}  // namespace

bool addComparison(const Comparison& comparison)
{
    comparisons().push_back(comparison);
    return true;
}

void ComparisonReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        Total& total = totals_[run.run_name.function_name];
        total.time += run.GetAdjustedRealTime();
        ++total.runs;
    }
    ConsoleReporter::ReportRuns(runs);
}

void ComparisonReporter::printComparisons(std::ostream& out) const
{
    const auto mean = [this](const std::string& name) {
        const auto found = totals_.find(name);
        return found == totals_.end() ? 0.0 : found->second.time / found->second.runs;
    };
    for (const Comparison& comparison : comparisons()) {
        const double measured = mean(comparison.measured);
        const double baseline = mean(comparison.baseline);
        if (measured <= 0 || baseline <= 0)
            continue;
        out << comparison.label << ": " << std::fixed << std::setprecision(2) << measured / baseline
            << "x (goal <= " << std::setprecision(1) << comparison.goal << "x)\n";
    }
}

}  // namespace bench
