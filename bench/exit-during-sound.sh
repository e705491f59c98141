#!/usr/bin/env bash
# How the real program ends when SIGTERM comes while a timer's combined action waits: the action
# plays a sound, then waits for a music player that never comes onto the bus; meanwhile a second
# launch hands over to the running program. The end asked for is a quit without questions with exit
# status 0; what matters is how often it is something else (134: an abort, such as an assertion of
# the sound server's client library while the sound parts end).
#
#   bench/exit-during-sound.sh [build folder] [runs]      (runs: 300 by default)
#
# Each run: a fresh account (HOME and the XDG folders in an empty temporary folder) holding a copy
# of a template made once at the start (the preferences, without update checks; the default timer
# document, whose count-down of 1 s fires the combined action; GStreamer's registry cache, so that a
# run stays short), a private session bus (dbus-run-session), the program under Xvfb (xcb) with a
# private PulseAudio server (a null output on a socket of its own, as the tests' PrivatePulseServer).
# The run starts the program, starts the count-down over the bus as a script would, waits until the
# player was launched (the action then waits), launches the program a second time, sends SIGTERM and
# records the exit status. Prints each status that was not 0 as it comes, then the counts of 0, 134
# and the others (and of the runs interrupted from outside, which have none); the output of every
# run that did not end with 0 is kept (and, where gdb is installed and the run left a core dump, the
# back traces of its threads).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

# One run, on the private bus that dbus-run-session made for it: run_on_bus <app> <home> <player pid
# file>. Writes the program's exit status (or "hung") to <home>/status.
if [[ ${1:-} == --run-on-bus ]]; then
    app=$2
    home=$3
    player_pid_file=$4
    launch_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" TARVEX_INPUT_DIR="$home/no-input-devices"
        QT_QPA_PLATFORM=xcb LANG=C.UTF-8)
    call() {
        dbus-send --session --print-reply --dest=org.tarvex.Timer /org/tarvex/Timer "org.tarvex.Timer.$1" \
            "${@:2}" >/dev/null
    }
    owned() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.tarvex.Timer 2>/dev/null | grep -q true
    }
    # A core dump of an abort lands in the program's working folder, the account.
    ulimit -c unlimited 2>/dev/null || true
    cd "$home"
    "${launch_env[@]}" "$app" >"$home/program.log" 2>&1 &
    program=$!
    for _ in $(seq 400); do
        owned && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.05
    done
    if owned; then
        call SLTM int32:1 && call SSTP int32:1 && call RUNT || echo "the count-down did not start" >>"$home/program.log"
        # The count-down fires after 1 s: the sound plays, then the player is launched and waited for.
        for _ in $(seq 200); do
            [[ -s $player_pid_file ]] && break
            kill -0 "$program" 2>/dev/null || break
            sleep 0.05
        done
        [[ -s $player_pid_file ]] || echo "the music player was never launched" >>"$home/program.log"
        sleep 0.3
        # The second launch hands over to the first and ends.
        second=0
        timeout 20 "${launch_env[@]}" "$app" >"$home/second.log" 2>&1 || second=$?
        ((second == 0)) || echo "the second launch ended with status $second" >>"$home/program.log"
    else
        echo "the program never owned its name on the bus" >>"$home/program.log"
    fi
    kill -TERM "$program" 2>/dev/null || true
    # A quit that hangs is ended after a while and counts as "hung".
    for _ in $(seq 600); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$program" 2>/dev/null; then
        kill -KILL "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        echo hung >"$home/status"
    else
        status=0
        wait "$program" || status=$?
        echo "$status" >"$home/status"
    fi
    exit 0
fi

build="${1:-build}"
runs="${2:-300}"
app="$(realpath "$build")/bundle/tarvex-timer"
[[ -x $app ]] || { echo "build the target tarvex-timer first (missing $app)" >&2; exit 2; }

missing=()
for tool in Xvfb xwininfo pulseaudio dbus-run-session dbus-send timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
((${#missing[@]} == 0)) || {
    echo "missing: ${missing[*]}" >&2
    echo "on Debian: apt-get install xvfb x11-utils pulseaudio dbus coreutils" >&2
    exit 2
}
sound=/usr/share/sounds/freedesktop/stereo/complete.oga
[[ -f $sound ]] || { echo "missing the sound $sound (sound-theme-freedesktop)" >&2; exit 2; }

. "$here/../scripts/lib/own-processes.sh"
. "$here/../scripts/lib/private-pulse.sh"
work=$(mktemp -d)
kept=$(mktemp -d "${TMPDIR:-/tmp}/exit-during-sound-XXXXXX")
pulse=""
player_pid_file=""
# Ends what this script started and still runs: a music player left waiting, the sound server and
# the X server.
end_player() {
    if [[ -n $player_pid_file && -s $player_pid_file ]]; then
        kill "$(cat "$player_pid_file")" 2>/dev/null || true
    fi
}
cleanup() {
    end_player
    kill ${pulse:-} ${xvfb:-} 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

own_xvfb 1280x1024x24
export DISPLAY=$display

# One sound server for all the runs, started again should it end.
start_pulse "$work/pulse"

# The music player: a program that writes its pid where the script finds it and sleeps, never
# taking a name on the bus.
player=$work/silent-player
player_pid_file=$work/player.pid
cat >"$player" <<EOF
#!/bin/sh
echo \$\$ >"$player_pid_file"
exec sleep 120
EOF
chmod +x "$player"
desktop=$work/silent-player.desktop
printf '[Desktop Entry]\nType=Application\nName=Silent Player\nExec=%s %%U\n' "$player" >"$desktop"

# The template account: the program's own first run (offscreen, no sound server) writes the
# preferences and the default document with a count-down of 1 s; then update checks go off and the
# count-down's action becomes the combined action.
template=$work/template
mkdir -p "$template/.config" "$template/.local/share" "$template/.cache" "$template/runtime"
chmod 700 "$template/runtime"
cat >"$work/make-template.sh" <<EOF
#!/usr/bin/env bash
env HOME="$template" XDG_CONFIG_HOME="$template/.config" XDG_DATA_HOME="$template/.local/share" \
    XDG_CACHE_HOME="$template/.cache" XDG_RUNTIME_DIR="$template/runtime" QT_QPA_PLATFORM=offscreen \
    LANG=C.UTF-8 PULSE_SERVER="unix:$template/no-server" "$app" >"$work/template.log" 2>&1 &
program=\$!
for _ in \$(seq 400); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.tarvex.Timer 2>/dev/null | grep -q true && break
    sleep 0.05
done
for call in "SLTM int32:1" "SSTP int32:1"; do
    dbus-send --session --print-reply --dest=org.tarvex.Timer /org/tarvex/Timer org.tarvex.Timer.\$call >/dev/null
done
kill -TERM \$program
wait \$program
EOF
chmod +x "$work/make-template.sh"
dbus-run-session -- "$work/make-template.sh" 2>/dev/null || {
    echo "the template account could not be made:" >&2
    cat "$work/template.log" >&2
    exit 1
}
preferences="$template/.config/org.tarvex.Timer.plist"
count_down="$template/.local/share/Tarvex/Timer/TimerInfo.tmr/CountDown.xml"
[[ -f $preferences && -f $count_down ]] || { echo "the first run wrote no preferences or no document" >&2; exit 1; }
awk '{ print } /<key>checkvrs<\/key>/ { getline; sub(/<true\/>/, "<false/>"); print }' "$preferences" >"$work/p" &&
    mv "$work/p" "$preferences"
awk -v sound="$sound" -v desktop="$desktop" '
    /<ACTION / { skipping = 1
        print "    <ACTION NAME=\"CombinedAction\">"
        print "      <URL>"
        print "        <Action_001 NAME=\"PlaySystemSound\"><URL>" sound "</URL><NTMS>1</NTMS></Action_001>"
        print "        <Action_002 NAME=\"iTunesActionPlay\"><URL>" desktop "</URL></Action_002>"
        print "      </URL>"
        print "      <TIME>1</TIME>"
        print "    </ACTION>"
    }
    !skipping { print }
    /<\/ACTION>/ { skipping = 0 }' "$count_down" >"$work/c" && mv "$work/c" "$count_down"
grep -q CombinedAction "$count_down" || { echo "the count-down's action could not be set" >&2; exit 1; }

# A run whose private bus session was ended from outside before the program did has no exit status
# of the program: it is counted apart.
declare -A counts=([0]=0 [134]=0 [other]=0 [interrupted]=0)
for run in $(seq "$runs"); do
    kill -0 "$pulse" 2>/dev/null || start_pulse "$work/pulse"
    home=$(mktemp -d "$work/home-XXXXXX")
    cp -a "$template/." "$home/"
    rm -f "$player_pid_file"
    PULSE_SERVER="unix:$pulse_socket" dbus-run-session -- "$here/exit-during-sound.sh" --run-on-bus "$app" \
        "$home" "$player_pid_file" 2>/dev/null || true
    end_player
    status=$(cat "$home/status" 2>/dev/null || echo "interrupted")
    case $status in
    0 | 134 | interrupted) counts[$status]=$((counts[$status] + 1)) ;;
    *) counts[other]=$((counts[other] + 1)) ;;
    esac
    if [[ $status != 0 ]]; then
        cp "$home/program.log" "$kept/run-$run.log" 2>/dev/null || true
        core=$(ls "$home"/core* 2>/dev/null | head -n 1 || true)
        if [[ -n $core ]] && command -v gdb >/dev/null; then
            gdb -batch -ex "thread apply all bt" "$app" "$core" >"$kept/run-$run.backtrace" 2>&1 || true
        fi
        echo "run $run: exit status $status (output kept in $kept/run-$run.log)"
    fi
    rm -rf "$home"
done
echo "runs $runs: status 0: ${counts[0]}, status 134: ${counts[134]}, other: ${counts[other]}," \
    "interrupted without a status: ${counts[interrupted]}"
if ((counts[134] + counts[other] + counts[interrupted] == 0)); then
    rmdir "$kept"
else
    echo "the output of the runs that did not end with 0: $kept"
fi
