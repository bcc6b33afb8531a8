#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// Two benchmarks doing the same work, run in pairs (paired_run.h) and
// judged at the end against a goal by the median of the pairs' ratios.
struct Comparison {
    std::string label;
    std::string measured;  // benchmark names
    std::string baseline;
    double goal = 1.0;
};

// For use at namespace scope, beside BENCHMARK() (whose header this brings):
// returns true.
bool addComparison(const Comparison& comparison);

// Every comparison, in the order they were added.
const std::vector<Comparison>& comparisons();

}  // namespace bench
