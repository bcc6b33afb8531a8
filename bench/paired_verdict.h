#pragma once

#include <cstddef>
#include <vector>

namespace bench {

// A verdict needs at least this many pairs; fewer make a trial run.
constexpr std::size_t kMinimumPairs = 7;

// Which side of pair `pair` runs first: the suite's in even pairs, the bare
// one in odd pairs (A B, B A, A B, ...), so that neither side always runs on
// the machine state the other one leaves.
bool measuredRunsFirst(std::size_t pair);

// A comparison judged by its pairs: repetition k of the suite's side over
// repetition k of the bare side, the two run back to back so that both see
// the same state of the machine. The verdict is the median of those ratios;
// the lowest and highest show how far the pairs spread.
struct PairedVerdict {
    std::vector<double> ratios;  // in the order the pairs ran
    double median = 0;
    double lowest = 0;
    double highest = 0;

    bool meets(double goal) const { return !ratios.empty() && median <= goal; }
};

// Pairs measured[k] with baseline[k]; a repetition whose partner is
// missing (a side that stopped early) makes no pair.
PairedVerdict judgePairs(const std::vector<double>& measured, const std::vector<double>& baseline);

// The middle value, or the mean of the two middle ones; 0 when empty.
double median(std::vector<double> values);

}  // namespace bench
