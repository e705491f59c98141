#!/usr/bin/env bash
# The time from a click on a sound row to the row's highlight on the screen, in the real program:
# under Xvfb (xcb platform) with openbox, in a fresh account each run (HOME and the XDG folders,
# the multimedia cache among them, in an empty temporary folder), with a private PulseAudio server
# (a null output on a socket of its own, as the tests' PrivatePulseServer) and without any server.
# Each run starts the program, picks the count-down, opens its action's Edit… (the system-sound
# page of the action setup sheet) and clicks two rows of the sound list one after the other.
#
#   bench/sound-row-click.sh [build folder] [runs]
#
# The helper bench/screen-probe.c (compiled here) clicks through the XTest extension, as xdotool
# does, and reads the row's pixels from the X server until they change: one read of the box takes
# 0.05 to 0.1 ms, so the figures resolve well under a millisecond (the first change seen, after
# the X server has the program's drawing). Prints each run's milliseconds and the median, minimum
# and maximum of the first and of the second click, for each case. When the build has the benchmark
# warm_up_stall (not the builds from before the warm-up), each case also runs it once a run in a
# fresh account: how long the media backend's warm-up holds the event loop.
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
app="$build/bundle/tarvex-timer"
[[ -x $app ]] || { echo "build the target tarvex-timer first (missing $app)" >&2; exit 2; }

# What the script needs (scripts/setup-debian.sh installs most; see the README's Benchmarks).
missing=()
for tool in Xvfb openbox xdotool xwininfo cc pulseaudio dbus-run-session; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -f /usr/include/X11/Xlib.h ]] || missing+=("the Xlib headers")
((${#missing[@]} == 0)) || {
    echo "missing: ${missing[*]}" >&2
    echo "on Debian: apt-get install xvfb openbox xdotool x11-utils build-essential pulseaudio dbus libx11-dev libxtst6" >&2
    exit 2
}

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../scripts/lib/own-processes.sh"
. "$here/../scripts/lib/private-pulse.sh"
work=$(mktemp -d)
pulse=""
program_launch=""
# Ends what this script started and still runs: the program (found as its launcher's child), the
# sound server, the window manager and the X server.
cleanup() {
    if [[ -n $program_launch ]]; then
        local program
        program=$(children_running "$program_launch" "$app" | head -n 1)
        kill $program "$program_launch" 2>/dev/null || true
    fi
    kill ${pulse:-} ${wm:-} ${xvfb:-} 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
probe="$work/screen-probe"
cc -O2 -o "$probe" "$here/screen-probe.c" -lX11 -ldl

own_xvfb 1280x1024x24
export DISPLAY=$display
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

stop_pulse() {
    if [[ -n $pulse ]]; then
        kill "$pulse"
        wait "$pulse" 2>/dev/null || true
        pulse=""
    fi
}

# An empty account (sets home) and the sound server's address for it (sets pulse_server): a
# private server's with "with", an address that leads nowhere with "without".
fresh_account() {
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
    chmod 700 "$home/runtime"
    pulse_server="unix:$home/no-server"
    if [[ $1 == with ]]; then
        start_pulse "$work/pulse" || return 1
        pulse_server="unix:$pulse_socket"
    fi
}

# The absolute position of the client area of the first window named $1: "x y".
window_origin() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || return 1
    [[ -n $id ]] || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

wait_for() { # wait_for <seconds> <command...>
    local limit=$1
    shift
    for _ in $(seq $((limit * 50))); do
        "$@" && return 0
        sleep 0.02
    done
    return 1
}

# The list's stripe colour (its odd rows), which nothing else on the sheet shows.
stripe="237 243 254"
row_height=16

# Says what failed, with a picture of the screen to look at.
failed() {
    local shot="${TMPDIR:-/tmp}/sound-row-click-failure.ppm" log="${TMPDIR:-/tmp}/sound-row-click-failure.log"
    "$probe" shot "$shot" || true
    cp "$home/program.log" "$log" 2>/dev/null || true
    local still="the program still runs"
    if [[ -z $(children_running "$program_launch" "$app") ]]; then
        local status=0
        wait "$program_launch" || status=$?
        program_launch=""
        still="the program ended with status $status"
    fi
    echo "$1 ($still); the screen then: $shot, the program's output: $log" >&2
}

# One run: sets first_ms and second_ms (run in this shell, so that what it starts is ended on exit).
run_once() {
    fresh_account "$1" || return 1
    env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
        TARVEX_INPUT_DIR="$home/no-input-devices" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
        PULSE_SERVER="$pulse_server" \
        dbus-run-session -- "$app" >"$home/program.log" 2>&1 &
    program_launch=$!
    local origin
    wait_for 20 window_origin "^Tarvex Timer" >/dev/null || { failed "no timer window"; return 1; }
    sleep 1.5 # the window settled: its first paints done, the program idle
    origin=$(window_origin "^Tarvex Timer")
    read -r wx wy <<<"$origin"
    # The count-down's button in the timer bar, then the action's Edit… (places in the window's
    # client area, under its menu bar, at scale 1); again if no sheet came (a busy machine).
    local try
    for try in 1 2 3; do
        xdotool mousemove $((wx + 196)) $((wy + 44)) click 1
        sleep 0.5
        xdotool mousemove $((wx + 593)) $((wy + 155)) click 1
        wait_for 5 window_origin "^Action Setting" >/dev/null && break
    done
    window_origin "^Action Setting" >/dev/null || { failed "the action setup sheet did not show"; return 1; }
    # The list where it stays: the same place twice, half a second apart.
    local list="" previous=""
    for try in $(seq 20); do
        sleep 0.5
        previous=$list
        list=$("$probe" find $stripe) || list=""
        [[ -n $list && $list == "$previous" ]] && break
    done
    [[ -n $list && $list == "$previous" ]] || { failed "the sound list did not show"; return 1; }
    read -r lx ly lw lh <<<"$list"
    # The list's whole odd rows, down its middle: the first one and the next one are rows that are
    # not selected, each clicked in turn; the box watched is the right part of the row clicked,
    # which the highlight turns from the stripe's colour to the selection's.
    local rows
    mapfile -t rows < <("$probe" runs $stripe $((lx + lw / 2)) | awk -v h=$row_height '$2 == h {print $1}')
    ((${#rows[@]} >= 2)) || { failed "no two whole rows in the sound list"; return 1; }
    local first second
    first=$("$probe" click-wait $((lx + 20)) $((rows[0] + 8)) $((lx + lw * 6 / 10)) $((rows[0] + 3)) \
        $((lw * 3 / 10)) 10) || { failed "the first click showed nothing ($first)"; return 1; }
    sleep 0.5
    second=$("$probe" click-wait $((lx + 20)) $((rows[1] + 8)) $((lx + lw * 6 / 10)) $((rows[1] + 3)) \
        $((lw * 3 / 10)) 10) || { failed "the second click showed nothing ($second)"; return 1; }
    local program
    program=$(own_child "$program_launch" "$app") || return 1
    kill "$program"
    wait "$program_launch" 2>/dev/null || true
    program_launch=""
    stop_pulse
    first_ms=${first%% *}
    second_ms=${second%% *}
}

# The warm-up's hold of the event loop, in a fresh account: warm_up_stall's line.
stall_once() {
    fresh_account "$1" || return 1
    env -i PATH="$PATH" HOME="$home" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 PULSE_SERVER="$pulse_server" "$build/bench/warm_up_stall" 2>/dev/null || true
    stop_pulse
}

stats() { sort -g | awk '{a[NR]=$1} END {printf "median %7.1f  min %7.1f  max %7.1f", a[int((NR+1)/2)], a[1], a[NR]}'; }

for server in with without; do
    firsts=()
    seconds=()
    for run in $(seq "$runs"); do
        run_once "$server"
        echo "sound server $server, run $run: first click $first_ms ms, second click $second_ms ms"
        firsts+=("$first_ms")
        seconds+=("$second_ms")
        if [[ -x $build/bench/warm_up_stall ]]; then
            echo -n "sound server $server, run $run: "
            stall_once "$server"
        fi
    done
    echo "sound server $server: first click  ms $(printf '%s\n' "${firsts[@]}" | stats)"
    echo "sound server $server: second click ms $(printf '%s\n' "${seconds[@]}" | stats)"
done
