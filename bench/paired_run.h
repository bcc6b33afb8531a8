#pragma once

#include <iosfwd>

namespace bench {

// Runs what the command line selects (Initialize has read it). Every
// comparison whose two sides are selected runs as pairs, one after another:
// each pair one repetition of either side, back to back, each repetition a
// run of its own, the order alternating, as many pairs as the command line's
// repetitions; the machine-speed loops run once after each comparison. Every
// other selected benchmark then runs as Google Benchmark runs it. Ends with
// the summary table, the machine-speed loops' spread and the load.
void runPaired(std::ostream& out);

}  // namespace bench
