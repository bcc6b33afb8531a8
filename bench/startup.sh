#!/usr/bin/env bash
# Time from starting the program to its login window on the screen, against
# a bare Qt program that only opens a window. Runs on a private Xvfb display
# with settings of its own (the first run's store and demo company go to a
# temporary folder, never to the build's). Usage: bench/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${KESTRIX_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 0.5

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

# Milliseconds until a window of that title is mapped.
time_to_window() {
    local title=$1
    shift
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    local program=$!
    until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The first start sets the workstation up; it is not what is measured.
time_to_window Login "$build/bin/kestrix" >/dev/null

bare=$(for _ in $(seq "$runs"); do time_to_window Bare "$work/bare"; done | median)
kestrix=$(for _ in $(seq "$runs"); do time_to_window Login "$build/bin/kestrix"; done | median)
echo "bare Qt window:       ${bare} ms (median of $runs)"
echo "kestrix login window: ${kestrix} ms (median of $runs)"
