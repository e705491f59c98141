#!/usr/bin/env bash
# The CPU a Music Player: Play action takes while it waits for a player that starts and never
# answers on the bus: the action's wait, the same wait asking the bus at every pass of the event
# loop (as it did before it slept), and an idle event loop; each over the given seconds, on a
# private session bus, offscreen.
#   bench/player-wait.sh [build folder] [seconds]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
program="$build/bench/player_wait"
[ -x "$program" ] || { echo "build the target player_wait first" >&2; exit 2; }
for mode in idle poll sleep; do
    QT_QPA_PLATFORM=offscreen dbus-run-session -- "$program" "$mode" "$seconds"
done
