#include "comparison.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace bench {

namespace {

std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        seconds_[run.run_name.function_name].push_back(run.real_accumulated_time / double(run.iterations));
    }
    ConsoleReporter::ReportRuns(runs);
}

void ComparisonReporter::printComparisons(std::ostream& out) const
{
    const auto times = [this](const std::string& name) {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? std::vector<double>() : found->second;
    };
    for (const Comparison& comparison : comparisons()) {
        const std::vector<double> measured = times(comparison.measured);
        const std::vector<double> baseline = times(comparison.baseline);
        if (measured.empty() || baseline.empty())
            continue;
        const double fastest = *std::min_element(measured.begin(), measured.end())
            / *std::min_element(baseline.begin(), baseline.end());
        out << comparison.label << ": " << std::fixed << std::setprecision(2) << "min " << fastest << "x, median "
            << median(measured) / median(baseline) << "x (goal <= " << std::setprecision(1) << comparison.goal
            << "x, " << measured.size() << " runs)\n";
    }
}

}  // namespace bench
