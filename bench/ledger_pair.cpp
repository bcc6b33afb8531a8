/*
 * Registers two benchmarks, the measured work and its bare baseline, for each ledger size and back
 * end, and ties them into one comparison by name.
 */
#include "ledger_pair.h"

#include "bench_database.h"
#include "comparison.h"

namespace bench {

void addLedgerPair(const char* sizesVariable, const char* measured, LedgerBench measuredBench, const char* baseline,
                   LedgerBench baselineBench, const std::string& label, double goal)
{
    for (const int lines : sizesFromEnvironment(sizesVariable, {100000})) {
        for (const db::Backend backend : backends()) {
            // The suffix keeps names distinct across sizes and back ends: a measured "X" over
            // 100000 lines on SQLite becomes "X/SQLite/100000".
            const std::string at = std::string("/") + backendName(backend) + "/" + std::to_string(lines);
            const std::string of =
                std::string(" (") + backendName(backend) + ", " + std::to_string(lines) + " ledger lines)";
            benchmark::RegisterBenchmark((measured + at).c_str(), measuredBench, backend, lines)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((baseline + at).c_str(), baselineBench, backend, lines)
                ->Unit(benchmark::kMillisecond);
            // These names must equal the registered ones, suffix included.
            addComparison({label + of, measured + at, baseline + at, goal});
        }
    }
}

}  // namespace bench
