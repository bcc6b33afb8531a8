#include "comparison.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <utility>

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
        cpuSeconds_[run.run_name.function_name].push_back(run.cpu_accumulated_time / double(run.iterations));
    }
    ConsoleReporter::ReportRuns(runs);
}

void ComparisonReporter::printComparisons(std::ostream& out) const
{
    const auto times = [](const std::map<std::string, std::vector<double>>& of, const std::string& name) {
        const auto found = of.find(name);
        return found == of.end() ? std::vector<double>() : found->second;
    };
    const auto ratios = [](const std::vector<double>& measured, const std::vector<double>& baseline) {
        return std::pair(*std::min_element(measured.begin(), measured.end())
                             / *std::min_element(baseline.begin(), baseline.end()),
                         median(measured) / median(baseline));
    };
    for (const Comparison& comparison : comparisons()) {
        const std::vector<double> measured = times(seconds_, comparison.measured);
        const std::vector<double> baseline = times(seconds_, comparison.baseline);
        if (measured.empty() || baseline.empty())
            continue;
        const auto [fastest, middle] = ratios(measured, baseline);
        const auto [cpuFastest, cpuMiddle] =
            ratios(times(cpuSeconds_, comparison.measured), times(cpuSeconds_, comparison.baseline));
        out << comparison.label << ": " << std::fixed << std::setprecision(2) << "min " << fastest << "x, median "
            << middle << "x, CPU min " << cpuFastest << "x, median " << cpuMiddle << "x (goal <= "
            << std::setprecision(1) << comparison.goal << "x, " << measured.size() << " runs)\n";
    }
}

}  // namespace bench
