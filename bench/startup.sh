#!/usr/bin/env bash
# Start-up benchmark (run by hand, not a test): under Xvfb, the time from launch until the first
# window with the given title is mapped, and the resident memory once it shows, for the
# application and for a bare Qt Widgets program with one label, side by side in one run.
#
#   bench/startup.sh <build folder> [runs]
#
# Each run uses a fresh HOME (a first launch) and its own session bus, so no running instance
# takes the launch over. Prints the median, minimum and maximum of each figure.
set -euo pipefail
build=${1:?build folder}
runs=${2:-7}
app="$build/bundle/tarvex-timer"
bare="$build/bench/bare_window"
for program in "$app" "$bare"; do
    [[ -x $program ]] || { echo "missing $program" >&2; exit 2; }
done

. "$(dirname "$0")/../scripts/lib/own-processes.sh"
trap 'kill ${xvfb:-} 2>/dev/null || true' EXIT
own_xvfb 1280x1024x24

# One launch: prints "<seconds to the window> <resident kB>".
measure() {
    local title=$1
    shift
    local home
    home=$(mktemp -d)
    local start end pid rss
    start=$(date +%s.%N)
    env -i PATH="$PATH" DISPLAY="$display" HOME="$home" QT_QPA_PLATFORM=xcb \
        dbus-run-session -- "$@" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -display "$display" -root -tree 2>/dev/null | grep -q "\"$title"; do
        if ! kill -0 "$pid" 2>/dev/null; then echo "ended before its window showed" >&2; return 1; fi
        sleep 0.002
    done
    end=$(date +%s.%N)
    sleep 0.3 # let the first paint settle before reading the memory
    # The program is this launch's own, not another run's of the same build.
    local program
    program=$(own_child "$pid" "$1") || return 1
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$program/status")
    still_own_child "$program" "$1" "$pid" || return 1
    kill "$program"
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$(echo "$end - $start" | bc -l) $rss"
}

stats() { sort -g | awk '{a[NR]=$1} END {printf "median %.3f  min %.3f  max %.3f", a[int((NR+1)/2)], a[1], a[NR]}'; }

declare -a appTimes appRss bareTimes bareRss
measure "Tarvex Timer" "$app" >/dev/null # warm-up
measure "Bare Window" "$bare" >/dev/null
for _ in $(seq "$runs"); do
    figures=$(measure "Tarvex Timer" "$app")
    read -r t r <<<"$figures"; appTimes+=("$t"); appRss+=("$r")
    figures=$(measure "Bare Window" "$bare")
    read -r t r <<<"$figures"; bareTimes+=("$t"); bareRss+=("$r")
done
echo "application  first window s: $(printf '%s\n' "${appTimes[@]}" | stats)"
echo "bare program first window s: $(printf '%s\n' "${bareTimes[@]}" | stats)"
echo "application  resident MB:     $(printf '%s\n' "${appRss[@]}" | awk '{print $1/1024}' | stats)"
echo "bare program resident MB:     $(printf '%s\n' "${bareRss[@]}" | awk '{print $1/1024}' | stats)"
