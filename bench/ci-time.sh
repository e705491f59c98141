#!/usr/bin/env bash
# How long CI takes on a machine of two cores: clones the committed HEAD of a repository (the one
# given, else the one this script sits in) into a fresh folder, runs the README's test command there
# as CI does (.ci/run) pinned to cores 0 and 1 with no compiler cache (a fresh clone in CI has none),
# and prints the minutes of each stage: setup, plain build, plain tests, sanitizer build, sanitizer
# tests, and the total.
#
#   bench/ci-time.sh [repository]
#
# The run's output goes to run.log in the work folder (a new temporary folder, or TARVEX_CI_WORK),
# the stage marks to stages.log there. The clone is removed afterwards unless TARVEX_CI_KEEP=1.
# TARVEX_CI_CORES changes the cores (a taskset list, "0,1" by default).
set -euo pipefail

source_repo="${1:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}"
cores="${TARVEX_CI_CORES:-0,1}"
work="${TARVEX_CI_WORK:-$(mktemp -d "${TMPDIR:-/tmp}/tarvex-ci-time.XXXXXX")}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
clone="$work/clone"
stages="$work/stages.log"
log="$work/run.log"
rm -rf "$clone"
: >"$stages"

git clone --quiet --no-local -- "$source_repo" "$clone"
commit="$(git -C "$clone" rev-parse --short HEAD)"
echo "Commit $commit on cores $cores; output in $log"

status=0
(cd "$clone" && env CCACHE_DISABLE=1 TARVEX_STAGE_LOG="$stages" taskset -c "$cores" ./.ci/run) >"$log" 2>&1 ||
    status=$?
printf 'end %s\n' "$(date +%s.%N)" >>"$stages"

# Each stage lasts from its mark to the next one.
awk '
    { name[NR] = $1; at[NR] = $2 }
    END {
        for (i = 1; i < NR; ++i) {
            printf "%-16s %6.1f min\n", name[i], (at[i + 1] - at[i]) / 60
        }
        if (NR > 1) {
            printf "%-16s %6.1f min\n", "total", (at[NR] - at[1]) / 60
        }
    }' "$stages"

if [ "$status" -ne 0 ]; then
    echo "The test command failed (exit $status); see $log" >&2
fi
if [ "${TARVEX_CI_KEEP:-0}" != 1 ]; then
    rm -rf "$clone"
fi
exit "$status"
