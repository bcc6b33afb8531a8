/*
 * Collects the comparisons that benchmark files register during static initialisation.
 */
#include "comparison.h"

namespace bench {

namespace {

std::vector<Comparison>& added()
{
    // Built on first use, so initialisation order across files cannot matter.
    static std::vector<Comparison> all;
    return all;
}

}  // namespace

bool addComparison(const Comparison& comparison)
{
    added().push_back(comparison);
    return true;
}

const std::vector<Comparison>& comparisons()
{
    return added();
}

}  // namespace bench
