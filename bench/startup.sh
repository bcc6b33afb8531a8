#!/usr/bin/env bash
# Time from starting the program to the first window it shows (the splash;
# how long the splash then stays is its design, not a cost) and to its login
# window (the first a user can act in), against a bare Qt program that only
# opens a window with one line edit: min / median / max of the runs and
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
# Real windows on that display, whatever the caller runs its benchmarks on.
export QT_QPA_PLATFORM=xcb

export KESTRIX_MACHINE_CONFIG=$work/machine.ini KESTRIX_USER_CONFIG=$work/user.ini
export KESTRIX_PROTECTED_CONFIG=$work/protected.ini
printf '[SOFTWARE%%5CKestrix%%5CConfiguration]\nSharedData=%s/Database/\nReports=%s/bin/reports/\n' "$work" "$(realpath "$build")" >"$KESTRIX_MACHINE_CONFIG"

cat >"$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.setCentralWidget(new QLineEdit);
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

# Milliseconds until the program maps a window named $1 (any window when
# empty); the rest is the program and its arguments.
time_to_window() {
    local name=$1 line
    shift
    while read -r -t 0.3 line <&3; do :; done # what the last program left
    local start=$EPOCHREALTIME end
    "$@" >/dev/null 2>&1 &
    local program=$!
    while read -r -t 60 line <&3; do
        [[ $line == MapNotify* ]] || continue
        end=$EPOCHREALTIME
        [[ -z $name ]] && break
        # The event's second line names the window mapped (its first, the
        # root window).
        read -r -t 1 line <&3 || continue
        local id=${line##*window }
        id=${id%%,*}
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q "\"$name\"" && break
    done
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
for _ in $(seq 600); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Login"' && break
    sleep 0.1
done
xwininfo -root -tree 2>/dev/null | grep -q '"Login"' || { echo "no login window within a minute" >&2; exit 1; }
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true

read -r bare_min bare_median bare_max < <(for _ in $(seq "$runs"); do time_to_window "" "$work/bare"; done | spread)
read -r kx_min kx_median kx_max < <(for _ in $(seq "$runs"); do time_to_window "" "$build/bin/kestrix"; done | spread)
read -r login_min login_median login_max < <(for _ in $(seq "$runs"); do time_to_window Login "$build/bin/kestrix"; done | spread)
echo "bare Qt window:       min ${bare_min} ms, median ${bare_median} ms, max ${bare_max} ms ($runs runs)"
echo "kestrix first window: min ${kx_min} ms, median ${kx_median} ms, max ${kx_max} ms ($runs runs)"
echo "kestrix login window: min ${login_min} ms, median ${login_median} ms, max ${login_max} ms ($runs runs)"
awk -v k="$kx_median" -v b="$bare_median" 'BEGIN { printf "kestrix start-up / bare Qt window: %.2fx (goal <= 1.5x)\n", k / b }'
awk -v k="$login_median" -v b="$bare_median" 'BEGIN { printf "kestrix login window / bare Qt window: %.2fx (goal <= 1.5x)\n", k / b }'
# The splash stays its designed time (ticks of its progress bar) before the
# login window: the same ratio with that time left out.
splash_ms=$(awk '/kTicks =/ { t = $NF } /kTickMilliseconds =/ { m = $NF } END { gsub(";", "", t); gsub(";", "", m); print t * m }' src/shell/splash_window.h)
awk -v k="$login_median" -v s="$splash_ms" -v b="$bare_median" 'BEGIN { printf "kestrix login window less the splash'"'"'s %d ms / bare Qt window: %.2fx (goal <= 1.5x)\n", s, (k - s) / b }'
