#!/usr/bin/env bash
# CPU of the full-screen window showing a running stopwatch against the timer window alone with the
# same stopwatch, both under the same Xvfb, side by side, over 20 s; and how often each draws the
# time. The full screen may take at most twice the CPU of the window alone.
#   bench/fullscreen-load.sh [build folder] [seconds]
set -euo pipefail
build="${1:-build}"
seconds="${2:-20}"
program="$build/bench/fullscreen_load"
[ -x "$program" ] || { echo "build the target fullscreen_load first" >&2; exit 2; }

. "$(dirname "$0")/../scripts/lib/throwaway-home.sh"
throwaway_home "$build"
processes="$(dirname "$0")/../scripts/lib/own-processes.sh"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -s "$processes" "$program" "$seconds" <<'INNER'
set -euo pipefail
. "$1"
program="$2"; seconds="$3"; settle=3
ticks=$(getconf CLK_TCK)
# Only while the process is still the one this script started.
cpu() { still_own_child "$1" "$program" && awk '{print $14 + $15}' "/proc/$1/stat"; }
"$program" window $settle $seconds > "$HOME/window.out" & window=$!
"$program" fullscreen $settle $seconds > "$HOME/fullscreen.out" & full=$!
sleep $settle
w0=$(cpu $window); f0=$(cpu $full)
sleep "$seconds"
w1=$(cpu $window); f1=$(cpu $full)
sleep 2 # both have written their paint counts
still_own_child $window "$program" && still_own_child $full "$program"
kill $window $full
wait $window $full 2>/dev/null || true
cat "$HOME/window.out" "$HOME/fullscreen.out"
rm -f "$HOME/window.out" "$HOME/fullscreen.out"
awk -v w=$((w1 - w0)) -v f=$((f1 - f0)) -v t="$ticks" -v s="$seconds" 'BEGIN {
    wc = 100 * w / t / s; fc = 100 * f / t / s;
    printf "%-32s %8s\n", "", "CPU %";
    printf "%-32s %8.2f\n", "timer window alone, stopwatch", wc;
    printf "%-32s %8.2f\n", "full-screen window, stopwatch", fc;
    if (wc > 0) {
        printf "ratio %.2f x (at most 2)\n", fc / wc;
        exit (fc / wc <= 2) ? 0 : 1;
    }
}'
INNER
