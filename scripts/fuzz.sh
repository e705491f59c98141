#!/usr/bin/env bash
# Builds the libFuzzer programs of the file readers with Debian's clang (into build-fuzz/) and runs
# each for a chosen time, a few at once.
#
#   scripts/fuzz.sh [seconds per target] [targets at once] [target ...]
#
# Defaults: 600 seconds, 3 at once, every target (propertylist objectpropertylist timersettings
# action previouspreferences stringstable binarystream documentpackage rtf). Each target starts from its
# seeds in fuzz/corpus/<Target>/ and keeps what it finds new in build-fuzz/corpus/<target>/; inputs
# that crash, leak past the limits or hang are written to build-fuzz/findings/<target>/. Once fixed,
# such an input goes to fuzz/regressions/<Target>/, where the test suite replays it on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
parallel="${2:-3}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(propertylist objectpropertylist timersettings action previouspreferences stringstable binarystream
             documentpackage rtf)
fi

if ! command -v clang++-14 >/dev/null; then
    echo "Installing clang-14 (libFuzzer)"
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-14
fi
if [ ! -f build-fuzz/build.ninja ]; then
    flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DTARVEX_BUILD_TESTS=OFF -DTARVEX_BUILD_BENCHMARKS=OFF -DTARVEX_BUILD_FUZZERS=ON
fi
cmake --build build-fuzz --parallel "${TARVEX_FUZZ_BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

# Qt keeps some allocations for the life of the process; leak reports would only show those.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
# The targets write their files in a temporary folder: in memory where there is one, since every
# save is synced to disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

seed_folder() { # the seed folder of a lower-case target name
    for folder in fuzz/corpus/*/; do
        name="$(basename "$folder")"
        if [ "${name,,}" = "$1" ]; then echo "$folder"; return; fi
    done
}

run() {
    local target="$1" status
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=32768 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target/" \
        "build-fuzz/corpus/$target" "$(seed_folder "$target")" >"build-fuzz/findings/$target.log" 2>&1 &&
        status=0 || status=$?
    echo "$target: exit $status, $(grep -E '^stat::number_of_executed_units' "build-fuzz/findings/$target.log" | awk '{print $2}') runs, $(ls "build-fuzz/findings/$target" | wc -l) findings"
}

running=0
failed=0
for target in "${targets[@]}"; do
    run "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
