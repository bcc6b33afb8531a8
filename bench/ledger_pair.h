#pragma once

#include "platform/db/backend.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// One benchmark over a ledger of `lines` lines on a back end.
using LedgerBench = void (*)(benchmark::State& state, db::Backend backend, int lines);

// A store's work beside its bare work over ledgers of the sizes that
// `sizesVariable` lists (100,000 when unset), on every back end, timed in
// ms and compared against `goal`: "<label> (SQLite, 100000 ledger lines)".
void addLedgerPair(const char* sizesVariable, const char* measured, LedgerBench measuredBench, const char* baseline,
                   LedgerBench baselineBench, const std::string& label, double goal);

}  // namespace bench
