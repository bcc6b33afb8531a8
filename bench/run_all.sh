#!/usr/bin/env bash
# Runs every benchmark at 100,000 and 1,000,000 lines on SQLite and on a
# PostgreSQL server of its own (started here, stopped at the end): every
# comparison as 7 pairs of its two sides back to back, then the start-up
# comparison. SQLite and PostgreSQL run side by side, a process each: a
# pair's two sides share whatever the other process does to the machine, and
# the whole run takes half the time. Each process ends with its summary
# table; the run ends with how many goals both met. The full output goes to
# bench-results.txt (or the file named by KESTRIX_BENCH_OUTPUT), each
# process's own to that name with .SQLite or .PostgreSQL after it while it
# runs. Usage: bench/run_all.sh [sizes]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KESTRIX_BUILD_DIR:-build}
sizes=${1:-100000,1000000}
output=${KESTRIX_BENCH_OUTPUT:-bench-results.txt}
cmake --build "$build" --target kestrix_bench kestrix >/dev/null

pgdir=$(mktemp -d)
trap 'scripts/postgres stop "$pgdir" >/dev/null 2>&1 || true; rm -rf "$pgdir"' EXIT
server=$(scripts/postgres start "$pgdir")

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
echo "started $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg)" | tee "$output"

# Each repetition of a pair is a run of its own and finds its own iteration
# count, chosen by the measuring thread's CPU time, which on PostgreSQL is
# the client's share only: at the default half second a server benchmark
# ran for tens of seconds a repetition. A tenth of a second (at most half a
# second of wall time) keeps every run long against the clock's grain. The
# benchmarks in no comparison run after the pairs, interleaved.
arguments=(--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1)
sqliteOutput=$output.SQLite postgresOutput=$output.PostgreSQL
env -u KESTRIX_TEST_PG "$build/bin/kestrix_bench" "${arguments[@]}" >"$sqliteOutput" 2>&1 &
sqlite=$!
KESTRIX_TEST_PG=$server "$build/bin/kestrix_bench" "${arguments[@]}" --benchmark_filter='/PostgreSQL|^MachineSpeed|^FirstPageBudget' \
    >"$postgresOutput" 2>&1 &
postgres=$!
status=0
wait $sqlite || status=$?
wait $postgres || status=$?
read -r busyAfter stealAfter < <(cpuTicks)
cat "$sqliteOutput" "$postgresOutput" >>"$output"
{
    echo "finished $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"
    grep -h ' goals met$' "$sqliteOutput" "$postgresOutput" | awk '{ met += $1; all += $3 }
        END { printf "both back ends: %d of %d goals met\n", met, all }'
    steal=$((stealAfter - stealBefore)) busy=$((busyAfter - busyBefore))
    awk -v steal="$steal" -v busy="$busy" -v hz="$(getconf CLK_TCK)" 'BEGIN {
        printf "host steal: %.0f s, %.1f %% of the processors'"'"' busy time (%.0f s)\n", steal / hz,
            (busy + steal > 0 ? 100 * steal / (busy + steal) : 0), busy / hz }'
    echo
} | tee -a "$output"
rm -f "$sqliteOutput" "$postgresOutput"
bench/startup.sh 7 | tee -a "$output"
exit $status
