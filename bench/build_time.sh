#!/usr/bin/env bash
# What CI spends on a machine with few cores: a cold build (ccache off) into
# a temporary build folder, then the whole test suite on both back ends, each
# with the same number of jobs. Prints both times and the compilers' CPU
# time, which a busy machine stretches less than the wall time.
#   bench/build_time.sh [jobs]     2 jobs by default
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
build=$(mktemp -d /tmp/kestrix-build-time.XXXXXX)
trap 'rm -rf "$build"' EXIT
export KESTRIX_BUILD_DIR=$build KESTRIX_JOBS=$jobs

# Runs one step with its output in the build folder, shown if it fails.
step() {
    local log=$build/$1.log
    shift
    "$@" >"$log" 2>&1 || { tail -n 40 "$log"; echo "failed: $*" >&2; exit 1; }
}

load=$(cut -d' ' -f1 /proc/loadavg)
start=$SECONDS
CCACHE_DISABLE=1 step build scripts/setup
build_seconds=$((SECONDS - start))
# CPU seconds (user + system) of the build's processes: times must run in
# this shell, not in a subshell, to see them.
times >"$build/times"
build_cpu=$(awk 'NR == 2 { split($1 " " $2, t, /[ms]/); print int(t[1] * 60 + t[2] + t[3] * 60 + t[4] + 0.5) }' "$build/times")

start=$SECONDS
step test scripts/test
test_seconds=$((SECONDS - start))

echo "cold build, $jobs jobs: ${build_seconds} s (CPU time ${build_cpu} s)"
echo "tests, $jobs jobs:      ${test_seconds} s"
echo "together:           $((build_seconds + test_seconds)) s (goal under 900 s; limit 1800 s)"
echo "on $(nproc) cores; load average $load before, $(cut -d' ' -f1 /proc/loadavg) after"
