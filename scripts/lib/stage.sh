# Sourced by the build and test scripts. `stage NAME` marks where a stage begins: the stage's name
# and the time (seconds since 1970) as one line appended to the file that TARVEX_STAGE_LOG names, so
# that bench/ci-time.sh can tell how long each stage took. Without TARVEX_STAGE_LOG it does nothing.
stage() {
    if [ -n "${TARVEX_STAGE_LOG:-}" ]; then
        printf '%s %s\n' "$1" "$(date +%s.%N)" >>"$TARVEX_STAGE_LOG"
    fi
}
