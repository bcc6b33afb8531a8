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
// a shared machine): "db::Query / raw SQLite: min 1.21x, median 1.23x,
// CPU min 1.19x, median 1.20x (goal <= 1.5x, 5 runs)".
struct Comparison {
    std::string label;
    std::string measured;  // benchmark names
    std::string baseline;
    double goal = 1.0;
};

// For use at namespace scope, beside BENCHMARK(): returns true.
bool addComparison(const Comparison& comparison);

// Every benchmark runs this many times unless the command line says
// otherwise (--benchmark_repetitions).
constexpr int kRepetitions = 5;

// The console report, remembering each repetition's time per iteration.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per comparison whose two benchmarks both ran.
    void printComparisons(std::ostream& out) const;

private:
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, std::vector<double>> cpuSeconds_;
};

}  // namespace bench
