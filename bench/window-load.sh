#!/usr/bin/env bash
# CPU and resident memory of one timer window with a running stopwatch against a bare Qt program
# updating one 48 px label every 100 ms, both under the same Xvfb, side by side, over 20 s.
#   bench/window-load.sh [build folder] [seconds]
set -euo pipefail
build="${1:-build}"
seconds="${2:-20}"
program="$build/bench/window_load"
[ -x "$program" ] || { echo "build the target window_load first" >&2; exit 2; }

. "$(dirname "$0")/../scripts/lib/throwaway-home.sh"
throwaway_home "$build"
processes="$(dirname "$0")/../scripts/lib/own-processes.sh"

xvfb-run -a -s "-screen 0 1920x1200x24" bash -s "$processes" "$program" "$seconds" <<'INNER'
set -euo pipefail
. "$1"
program="$2"; seconds="$3"
ticks=$(getconf CLK_TCK)
# Only while the process is still the one this script started.
cpu() { still_own_child "$1" "$program" && awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
"$program" window & window=$!
"$program" bare & bare=$!
sleep 3 # both started and settled
w0=$(cpu $window); b0=$(cpu $bare)
sleep "$seconds"
w1=$(cpu $window); b1=$(cpu $bare)
wr=$(rss $window); br=$(rss $bare)
still_own_child $window "$program" && still_own_child $bare "$program"
kill $window $bare
wait $window $bare 2>/dev/null || true
awk -v w=$((w1 - w0)) -v b=$((b1 - b0)) -v t="$ticks" -v s="$seconds" -v wr="$wr" -v br="$br" 'BEGIN {
    wc = 100 * w / t / s; bc = 100 * b / t / s;
    printf "%-28s %8s %8s\n", "", "CPU %", "RSS MB";
    printf "%-28s %8.2f %8.1f\n", "timer window, stopwatch", wc, wr / 1024;
    printf "%-28s %8.2f %8.1f\n", "bare Qt label, 100 ms", bc, br / 1024;
    if (bc > 0) printf "ratio CPU %.2f x, RSS %.2f x\n", wc / bc, wr / br;
}'
INNER
