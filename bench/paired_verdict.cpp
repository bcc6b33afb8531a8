/*
 * Turns the times of two sides into one ratio per pair and takes their median, which a single
 * disturbed pair moves little; it also decides which side of a pair goes first.
 */
#include "paired_verdict.h"

#include <algorithm>

namespace bench {

bool measuredRunsFirst(std::size_t pair)
{
    return pair % 2 == 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // {1, 2, 4, 9} has middle 2 and gives (2 + 4) / 2 = 3; {1, 2, 9} gives 2.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

PairedVerdict judgePairs(const std::vector<double>& measured, const std::vector<double>& baseline)
{
    PairedVerdict verdict;
    const std::size_t pairs = std::min(measured.size(), baseline.size());
    for (std::size_t k = 0; k < pairs; ++k)
        verdict.ratios.push_back(measured[k] / baseline[k]);
    if (verdict.ratios.empty())
        return verdict;
    verdict.median = median(verdict.ratios);
    const auto [lowest, highest] = std::minmax_element(verdict.ratios.begin(), verdict.ratios.end());
    verdict.lowest = *lowest;
    verdict.highest = *highest;
    return verdict;
}

}  // namespace bench
