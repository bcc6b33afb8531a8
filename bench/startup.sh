#!/usr/bin/env bash
# Time from starting the program to the first window it shows (the splash;
# how long the splash then stays is its design, not a cost), against a bare
# Qt program that only opens a window: min / median / max of the runs and
# the ratio of the medians. Runs on a private Xvfb display with settings of
# its own (the first run's store and demo company go to a temporary folder,
# never to the build's). Usage: bench/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${KESTRIX_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'kill ${watcher:-} $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# A display number that no other Xvfb on the machine holds.
Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
until [ -s "$work/display" ]; do
    sleep 0.05
done
export DISPLAY=:$(head -n1 "$work/display")

export KESTRIX_MACHINE_CONFIG=$work/machine.ini KESTRIX_USER_CONFIG=$work/user.ini
export KESTRIX_PROTECTED_CONFIG=$work/protected.ini
printf '[SOFTWARE%%5CKestrix%%5CConfiguration]\nSharedData=%s/Database/\nReports=%s/bin/reports/\n' "$work" "$(realpath "$build")" >"$KESTRIX_MACHINE_CONFIG"

cat >"$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.show();
    return app.exec();
}
CPP
c++ -std=c++20 -O2 -fPIC "$work/bare.cpp" -o "$work/bare" $(pkg-config --cflags --libs Qt6Widgets)

# The X server's map events as they come, read by every run.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" &
watcher=$!
exec 3<"$work/events"
sleep 1 # xev selects its events before the first program starts

# Milliseconds until the program maps its first window.
time_to_window() {
    local line
    while read -r -t 0.3 line <&3; do :; done # what the last program left
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 &
    local program=$!
    while read -r -t 60 line <&3; do
        [[ $line == MapNotify* ]] && break
    done
    local end=$EPOCHREALTIME
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    echo $(((${end/./} - ${start/./}) / 1000))
}

# "min median max" of the numbers on standard input.
spread() { sort -n | awk '{ v[NR] = $1 } END { print v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# The first start sets the workstation up, done once its login window shows;
# it is not what is measured.
"$build/bin/kestrix" >/dev/null 2>&1 &
first=$!
until xwininfo -root -tree 2>/dev/null | grep -q '"Login"'; do
    sleep 0.1
done
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true

read -r bare_min bare_median bare_max < <(for _ in $(seq "$runs"); do time_to_window "$work/bare"; done | spread)
read -r kx_min kx_median kx_max < <(for _ in $(seq "$runs"); do time_to_window "$build/bin/kestrix"; done | spread)
echo "bare Qt window:      min ${bare_min} ms, median ${bare_median} ms, max ${bare_max} ms ($runs runs)"
echo "kestrix first window: min ${kx_min} ms, median ${kx_median} ms, max ${kx_max} ms ($runs runs)"
awk -v k="$kx_median" -v b="$bare_median" 'BEGIN { printf "kestrix start-up / bare Qt window: %.2fx (goal <= 1.5x)\n", k / b }'
