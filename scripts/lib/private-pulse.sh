# Sourced by the benchmark scripts that play sound: a PulseAudio server of the script's own, with a
# null output on a socket of its own and no session or system bus (as the tests' PrivatePulseServer),
# so that nothing reaches the machine's sound.

# start_pulse <folder>: starts the server with its files in <folder> (made afresh) and waits until it
# takes clients. Sets pulse (its pid; the caller ends it) and pulse_socket.
start_pulse() {
    local folder=$1
    rm -rf "$folder"
    mkdir -p "$folder/runtime" "$folder/state" "$folder/config"
    chmod 700 "$folder/runtime"
    pulse_socket=$folder/native
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u PULSE_SERVER \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$folder/no-system-bus" HOME="$folder" \
        XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
        PULSE_RUNTIME_PATH="$folder/runtime/pulse" PULSE_STATE_PATH="$folder/state" \
        pulseaudio -n --daemonize=no --use-pid-file=no --system=false --exit-idle-time=-1 \
        --realtime=no --high-priority=no --log-target=stderr --log-level=info \
        --load=module-null-sink "--load=module-native-protocol-unix auth-anonymous=1 socket=$pulse_socket" \
        2>"$folder/log" &
    pulse=$!
    for _ in $(seq 200); do
        grep -q "Daemon startup complete" "$folder/log" && return 0
        sleep 0.05
    done
    echo "the private PulseAudio server did not start:" >&2
    tail -n 5 "$folder/log" >&2
    return 1
}
