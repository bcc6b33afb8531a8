#!/usr/bin/env bash
# Runs every benchmark at 100,000 and 1,000,000 lines on SQLite and on a
# PostgreSQL server of its own (started here, stopped at the end), 7
# interleaved repetitions, then the start-up comparison; the run ends with
# kestrix_bench's summary table. The full output goes to bench-results.txt
# (or the file named by KESTRIX_BENCH_OUTPUT). Usage: bench/run_all.sh [sizes]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KESTRIX_BUILD_DIR:-build}
sizes=${1:-100000,1000000}
output=${KESTRIX_BENCH_OUTPUT:-bench-results.txt}
cmake --build "$build" --target kestrix_bench kestrix >/dev/null

pgdir=$(mktemp -d)
trap 'scripts/postgres stop "$pgdir" >/dev/null 2>&1 || true; rm -rf "$pgdir"' EXIT
export KESTRIX_TEST_PG=$(scripts/postgres start "$pgdir")

# Every size that counts lines or rows takes both sizes; counts of documents
# and customers keep their defaults.
for name in LEDGER_LINES GL_LINES COST_LINES POSTING_LINES RECEIPT_LINES SALE_LEDGER_LINES TRANSFER_LINES VOUCHER_LINES STOCK_ROWS \
    PURCHASE_LEDGER POS_STOCK_LINES REGISTER_LINES DUMP_ROWS; do
    export "KESTRIX_BENCH_$name=$sizes"
done
export QT_QPA_PLATFORM=offscreen

# What the host took from this machine's processors during the run: on a
# virtual machine the load inside says nothing of the other guests, and the
# same work then runs at two speeds. From the cpu line of /proc/stat:
# user nice system idle iowait irq softirq steal.
cpuTicks() { awk '/^cpu /{print $2 + $3 + $4 + $7 + $8, $9}' /proc/stat; }
read -r busyBefore stealBefore < <(cpuTicks)

# Repetitions after the first reuse its iteration count, and the count is
# chosen by the measuring thread's CPU time, which on PostgreSQL is the
# client's share only: at the default half second a server benchmark ran
# for tens of seconds a repetition. A tenth of a second (at most half a
# second of wall time) keeps every run long against the clock's grain.
"$build/bin/kestrix_bench" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.1 | tee "$output"
read -r busyAfter stealAfter < <(cpuTicks)
steal=$((stealAfter - stealBefore)) busy=$((busyAfter - busyBefore))
awk -v steal="$steal" -v busy="$busy" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    printf "host steal: %.0f s, %.1f %% of the processors'"'"' busy time (%.0f s)\n", steal / hz,
        (busy + steal > 0 ? 100 * steal / (busy + steal) : 0), busy / hz }' | tee -a "$output"
echo
bench/startup.sh 7 | tee -a "$output"
