#!/usr/bin/env bash
# Builds Tarvex Timer and runs every test, headless; then builds and runs the same suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), with the fuzz targets replaying
# their seed corpora and every input that once found a fault (fuzz/). TARVEX_SKIP_SANITIZERS=1 runs
# the first part only.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/stage.sh
stage setup
# A build folder made here (a fresh clone, as in CI) compiles the test programs in batches of
# sources, which saves a third of the build; an existing one keeps its configuration.
if [ ! -f build/build.ninja ]; then
    ./scripts/setup-debian.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_UNITY_BUILD=ON >/dev/null
fi
./scripts/build.sh
stage plain-tests
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Europe/Berlin
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

if [ "${TARVEX_SKIP_SANITIZERS:-0}" = 1 ]; then
    exit 0
fi
stage sanitizer-build
# Any finding stops the program that made it: undefined behaviour is not reported and passed over.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# -O1, the usual level for AddressSanitizer, compiles much faster than -O2 and keeps the stacks
# readable; -g1 keeps the line tables, all that the reports need for file and line.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTARVEX_BUILD_BENCHMARKS=OFF -DTARVEX_FUZZ_REPLAY=ON -DTARVEX_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
stage sanitizer-tests
# Qt and the desktop libraries keep allocations for the life of the process, which the leak
# checker would report at every exit: leaks are not checked, every other error is.
export ASAN_OPTIONS="detect_leaks=0:strict_string_checks=1:check_initialization_order=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600
