#!/usr/bin/env bash
# Opening a timer document whose event log is one paragraph of words that each name a distinct font
# installed nowhere, under Xvfb with the xcb platform and fontconfig, as on a user's desktop: the
# window opens with its log shown, so the whole paragraph, every font in it, is laid out first.
# For 4 000, 8 000, 16 000 and 32 000 fonts, 1 MB of them (about 40 000: "{\fN FN;}" in the font
# table, "\fN x " in the text) and a plain log of 1 MB, it prints the seconds from launch until the
# document's window is shown (mapped) and until the program has settled (no CPU time for 0.3 s:
# the log is read, laid out and drawn), the median of the runs. Then, under the same X server, the
# in-process part: the reader benchmark's logs of many fonts, from the file to the drawn field.
# Run by hand, on a quiet machine; not a test.
#
#   bench/many-fonts.sh [build folder] [runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-3}"
app="$build/bundle/tarvex-timer"
reader="$build/bench/reader_bench"
for program in "$app" "$reader"; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done
app=$(realpath "$app")
reader=$(realpath "$reader")

. "$(dirname "$0")/../scripts/lib/throwaway-home.sh"
throwaway_home "$build"
documents="$home/documents"
mkdir -p "$documents"

# make_document <name> <fonts | size in KB followed by k> <distinct: 1 | 0 (one font for every run)>
# The log is one paragraph of one-letter words, each naming its own font (or all the first one).
make_document() {
    local folder="$documents/$1.tmr"
    mkdir -p "$folder"
    # The window opens with its log shown, as its user left it.
    printf '<?xml version="1.0"?>\n<WINDOW><TITLE VALUE="%s"/><EVTSHOW VALUE="True"/><HEIGHT VALUE="700"/></WINDOW>\n' \
        "$1" >"$folder/WDInfo.xml"
    awk -v n="$2" -v distinct="$3" 'BEGIN {
        limit = 0
        if (n ~ /k$/) { limit = substr(n, 1, length(n) - 1) * 1024; n = 1e9 }
        size = 40
        for (i = 0; i < n; i++) {
            entry[i] = (distinct || i == 0) ? sprintf("{\\f%d F%d;}", i, i) : ""
            run[i] = sprintf("\\f%d x ", distinct ? i : 0)
            if (limit && size + length(entry[i]) + length(run[i]) > limit) break
            size += length(entry[i]) + length(run[i])
        }
        printf "{\\rtf1\\ansi\\deff0{\\fonttbl"
        for (j = 0; j < i; j++) printf "%s", entry[j]
        printf "}\n"
        for (j = 0; j < i; j++) printf "%s", run[j]
        printf "}"
    }' >"$folder/Info.rtf"
}

cases=(fonts4000:4000:1 fonts8000:8000:1 fonts16000:16000:1 fonts32000:32000:1 fonts1MB:1024k:1
       plain1MB:1024k:0)
for entry in "${cases[@]}"; do
    IFS=: read -r name count distinct <<<"$entry"
    make_document "$name" "$count" "$distinct"
done

processes="$(dirname "$0")/../scripts/lib/own-processes.sh"
. "$processes"
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$home"' EXIT
own_xvfb 1280x1024x24
export DISPLAY=$display

bash -s "$processes" "$app" "$documents" "$runs" "${cases[@]}" <<'INNER'
set -euo pipefail
. "$1"
app=$2; documents=$3; runs=$4; shift 4
cpu() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo -1; }
now() { date +%s.%N; }

# One launch: prints "<seconds to the window shown> <seconds to settled>".
measure() {
    local name=$1 start shown pid program last idle settled
    start=$(now)
    dbus-run-session -- "$app" "$documents/$name.tmr" >"$documents/$name.log" 2>&1 &
    pid=$!
    until xwininfo -name "$name" 2>/dev/null | grep -q IsViewable; do
        kill -0 "$pid" 2>/dev/null || { echo "ended before its window showed:" >&2; cat "$documents/$name.log" >&2; return 1; }
        sleep 0.01
    done
    shown=$(now)
    # The program is this launch's own, not another run's of the same build.
    program=$(own_child "$pid" "$app") || return 1
    last=$(cpu "$program"); idle=0; settled=$shown
    while ((idle < 6)); do
        sleep 0.05
        local t
        t=$(cpu "$program")
        if [[ $t == "$last" ]]; then
            ((idle == 0)) && settled=$(now)
            idle=$((idle + 1))
        else
            idle=0; last=$t
        fi
    done
    still_own_child "$program" "$app" "$pid" || return 1
    kill -KILL "$program" # ended at once: a quit would save the document
    wait "$pid" 2>/dev/null || true
    echo "$(echo "$shown - $start" | bc -l) $(echo "$settled - $start" | bc -l)"
}
median() { sort -g | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]}'; }

printf '%-12s %8s %8s %10s %10s\n' "log" "fonts" "KB" "shown s" "settled s"
for entry in "$@"; do
    IFS=: read -r name count distinct <<<"$entry"
    shownTimes=(); settledTimes=()
    for _ in $(seq "$runs"); do
        times=$(measure "$name")
        read -r a b <<<"$times"
        shownTimes+=("$a"); settledTimes+=("$b")
    done
    kb=$(( $(stat -c %s "$documents/$name.tmr/Info.rtf") / 1024 ))
    fonts=$(grep -o '{\\f[0-9]' "$documents/$name.tmr/Info.rtf" | wc -l)
    printf '%-12s %8s %8s %10s %10s\n' "$name" "$fonts" "$kb" "$(printf '%s\n' "${shownTimes[@]}" | median)" \
        "$(printf '%s\n' "${settledTimes[@]}" | median)"
done
INNER

# The in-process part: the reader benchmark's logs, from the file to the drawn field, under xcb.
"$reader" --benchmark_filter='RtfToShownLog/many_fonts'
