#include "comparison.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <tuple>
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
    std::vector<SummaryRow> rows;
    for (const Comparison& comparison : comparisons()) {
        const std::vector<double> measured = times(seconds_, comparison.measured);
        const std::vector<double> baseline = times(seconds_, comparison.baseline);
        if (measured.empty() || baseline.empty())
            continue;
        SummaryRow row{comparison.label, 0, 0, 0, 0, comparison.goal, measured.size()};
        std::tie(row.fastest, row.middle) = ratios(measured, baseline);
        std::tie(row.cpuFastest, row.cpuMiddle) =
            ratios(times(cpuSeconds_, comparison.measured), times(cpuSeconds_, comparison.baseline));
        rows.push_back(row);
    }
    printSummary(out, rows);
}

void printSummary(std::ostream& out, const std::vector<SummaryRow>& rows)
{
    std::size_t labelWidth = std::string("comparison").size();
    for (const SummaryRow& row : rows)
        labelWidth = std::max(labelWidth, row.label.size());
    const auto ratio = [](double value) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(2) << value << "x";
        return text.str();
    };
    const auto line = [&](const std::string& label, const std::vector<std::string>& cells) {
        out << std::left << std::setw(int(labelWidth)) << label;
        for (const std::string& cell : cells)
            out << "  " << std::right << std::setw(10) << cell;
        out << "\n";
    };
    out << "\nSummary (met: the median wall ratio within its goal)\n";
    line("comparison", {"min", "median", "CPU min", "CPU median", "goal", "runs", "met"});
    int met = 0;
    for (const SummaryRow& row : rows) {
        const bool within = row.middle <= row.goal;
        met += within;
        std::ostringstream goal;
        goal << "<= " << std::fixed << std::setprecision(1) << row.goal << "x";
        line(row.label, {ratio(row.fastest), ratio(row.middle), ratio(row.cpuFastest), ratio(row.cpuMiddle), goal.str(),
                         std::to_string(row.runs), within ? "yes" : "NO"});
    }
    out << met << " of " << rows.size() << " goals met\n";
}

}  // namespace bench
