#pragma once

#include <benchmark/benchmark.h>

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Two benchmarks doing the same work, whose time ratio the run prints at
// the end against a goal, from the fastest and the median repetition, of
// wall time and of the measuring thread's CPU time (the steadier figure on
// a shared machine), as a row of the summary table.
struct Comparison {
    std::string label;
    std::string measured;  // benchmark names
    std::string baseline;
    double goal = 1.0;
};

// For use at namespace scope, beside BENCHMARK(): returns true.
bool addComparison(const Comparison& comparison);

// One comparison's figures, as the summary table prints them.
struct SummaryRow {
    std::string label;
    double fastest = 0;  // ratio of the fastest runs
    double middle = 0;   // ratio of the median runs
    double cpuFastest = 0;
    double cpuMiddle = 0;
    double goal = 1.0;
    std::size_t runs = 0;
};

// The table that ends a run: one row per comparison, its ratios, goal and
// whether the median meets it, then how many goals are met.
void printSummary(std::ostream& out, const std::vector<SummaryRow>& rows);

// Every benchmark runs this many times unless the command line says
// otherwise (--benchmark_repetitions).
constexpr int kRepetitions = 5;

// The console report, remembering each repetition's time per iteration.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The summary table of every comparison whose two benchmarks both ran.
    void printComparisons(std::ostream& out) const;

private:
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, std::vector<double>> cpuSeconds_;
};

}  // namespace bench
