/*
 * Turns the timings of each comparison into a row of ratios and prints the rows as an aligned
 * table. summaryRow derives the fastest and median ratios for wall and CPU time through
 * sideRatios, and hands the wall times to judgePairs for the verdict. printSummary then counts the
 * rows whose pairs meet their goal; the other ratios are printed but do not affect that count.
 */
#include "summary_table.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <tuple>
#include <utility>

namespace bench {

namespace {

// The ratio of the two sides' fastest repetitions and of their medians.
std::pair<double, double> sideRatios(const std::vector<double>& measured, const std::vector<double>& baseline)
{
    // A side without repetitions gives 0 for both ratios, as min_element would otherwise return an
    // end iterator to dereference.
    if (measured.empty() || baseline.empty())
        return {0, 0};
    // With measured times 3, 2, 4 and baseline times 2, 1, 4, the fastest give 2 / 1 = 2 and the
    // medians 3 / 2 = 1.5.
    return {*std::min_element(measured.begin(), measured.end()) / *std::min_element(baseline.begin(), baseline.end()),
            median(measured) / median(baseline)};
}

}  // namespace

std::string ratioText(double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value << "x";
    return text.str();
}

SummaryRow summaryRow(const std::string& label, double goal, const SideTimes& measured, const SideTimes& baseline)
{
    SummaryRow row;
    row.label = label;
    row.goal = goal;
    std::tie(row.fastest, row.middle) = sideRatios(measured.wall, baseline.wall);
    std::tie(row.cpuFastest, row.cpuMiddle) = sideRatios(measured.cpu, baseline.cpu);
    row.pairs = judgePairs(measured.wall, baseline.wall);
    return row;
}

void printSummary(std::ostream& out, const std::vector<SummaryRow>& rows)
{
    // Starts from the heading's own width, so the columns line up even when every label is
    // shorter.
    std::size_t labelWidth = std::string("comparison").size();
    for (const SummaryRow& row : rows)
        labelWidth = std::max(labelWidth, row.label.size());
    // setw applies to the next output only and is repeated for each cell. It pads but does not
    // cut, so a longer cell pushes its line to the right.
    const auto line = [&](const std::string& label, const std::vector<std::string>& cells) {
        out << std::left << std::setw(int(labelWidth)) << label;
        for (const std::string& cell : cells)
            out << "  " << std::right << std::setw(10) << cell;
        out << "\n";
    };
    out << "\nSummary (met: the median of the pairs' wall ratios within its goal; min, median and CPU: the ratios of"
           " the two sides' fastest and median repetitions)\n";
    line("comparison",
         {"min", "median", "CPU min", "CPU median", "pair low", "pair med", "pair high", "goal", "pairs", "met"});
    std::size_t met = 0;
    bool trial = false;
    for (const SummaryRow& row : rows) {
        const bool within = row.pairs.meets(row.goal);
        met += within;
        // One row with too few pairs is enough to mark the whole run as a trial.
        trial = trial || row.pairs.ratios.size() < kMinimumPairs;
        std::ostringstream goal;
        // Rounded for display only: a goal of 1.54 prints as 1.5, while the verdict above uses the
        // full value.
        goal << "<= " << std::fixed << std::setprecision(1) << row.goal << "x";
        line(row.label, {ratioText(row.fastest), ratioText(row.middle), ratioText(row.cpuFastest),
                         ratioText(row.cpuMiddle), ratioText(row.pairs.lowest), ratioText(row.pairs.median),
                         ratioText(row.pairs.highest), goal.str(), std::to_string(row.pairs.ratios.size()),
                         within ? "yes" : "NO"});
    }
    out << met << " of " << rows.size() << " goals met\n";
    if (trial)
        out << "(fewer than " << kMinimumPairs << " pairs in some rows: a trial, not a verdict)\n";
}

}  // namespace bench
