# Sourced by the benchmark scripts, which measure and end only the processes they started. Another
# run of the same program (a second benchmark, the user's own instance of this build, a CI job beside
# this one) has the same name and path; it is told apart by whose child it is, never by its name.

# children_running <parent> <program>: the pids of the children of <parent> whose executable is
# <program>, one a line.
children_running() {
    local program child exe
    program=$(realpath "$2")
    for child in $(pgrep -P "$1" || true); do
        exe=$(readlink "/proc/$child/exe" 2>/dev/null) || continue
        if [[ $exe == "$program" ]]; then
            echo "$child"
        fi
    done
}

# own_child <launched> <program>: the pid of the one child of <launched> (a process this script
# started, such as dbus-run-session) that runs <program>; without one, it says so, ends the
# children of <launched> and fails.
own_child() {
    local found
    mapfile -t found < <(children_running "$1" "$2")
    if ((${#found[@]} != 1)); then
        echo "cannot find $2 among the children of process $1 that this script started" \
            "(found ${#found[@]}); stopping" >&2
        pkill -P "$1" || true
        return 1
    fi
    echo "${found[0]}"
}

# still_own_child <pid> <program> [parent]: fails, saying so, unless <pid> is still a child of
# <parent> (by default this shell) that runs <program>: it may have ended, and its number may since
# belong to another process.
still_own_child() {
    local child
    for child in $(children_running "${3:-$$}" "$2"); do
        if [[ $child == "$1" ]]; then
            return 0
        fi
    done
    echo "$2 (process $1), started by this script, no longer runs; stopping" >&2
    return 1
}

# own_xvfb <screen>: starts an X server of this script's own (screen as Xvfb's -screen 0 takes it),
# on a display the server picks itself: a number chosen here could be taken by another server
# meanwhile, and the programs would then run on another run's display. Sets xvfb (its pid) and
# display (":N"); the caller ends it.
own_xvfb() {
    local answer
    answer=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "$1" -nolisten tcp >"$answer" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do
        [[ -s $answer ]] && break
        sleep 0.05
    done
    display=:$(head -n 1 "$answer")
    rm -f "$answer"
    if ! xwininfo -display "$display" -root >/dev/null 2>&1; then
        echo "Xvfb did not start" >&2
        return 1
    fi
}
