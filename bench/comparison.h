#pragma once

#include <benchmark/benchmark.h>

#include <iosfwd>
#include <map>
#include <string>

namespace bench {

// Two benchmarks doing the same work, whose time ratio the run prints at
// the end against a goal: "db::Query / raw SQLite: 1.23x (goal <= 1.5x)".
struct Comparison {
    std::string label;
    std::string measured;  // benchmark function names
    std::string baseline;
    double goal = 1.0;
};

// For use at namespace scope, beside BENCHMARK(): returns true.
bool addComparison(const Comparison& comparison);

// The console report, remembering each benchmark's mean time per iteration.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per comparison whose two benchmarks both ran.
    void printComparisons(std::ostream& out) const;

private:
    struct Total {
        double time = 0;
        int runs = 0;
    };
    std::map<std::string, Total> totals_;
};

}  // namespace bench
