#pragma once

#include "paired_verdict.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

// The times of a comparison's two sides, repetition k of each from pair k,
// in seconds per iteration.
struct SideTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// One comparison's row of the summary: the verdict of its pairs, and as
// information the ratios of the two sides' fastest and median repetitions,
// of wall time and of the measuring thread's CPU time.
struct SummaryRow {
    std::string label;
    double fastest = 0;
    double middle = 0;
    double cpuFastest = 0;
    double cpuMiddle = 0;
    PairedVerdict pairs;
    double goal = 1.0;
};

// A ratio as the summary prints it: "1.25x".
std::string ratioText(double value);

SummaryRow summaryRow(const std::string& label, double goal, const SideTimes& measured, const SideTimes& baseline);

// The table that ends a run: one row per comparison, met when the median
// of its pairs' wall ratios is within the goal, then how many goals are met.
void printSummary(std::ostream& out, const std::vector<SummaryRow>& rows);

}  // namespace bench
