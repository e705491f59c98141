#!/usr/bin/env bash
# Installs what is missing, then configures (once) and builds into build/: the targets named as
# arguments (with what they need), or everything without any.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/stage.sh
./scripts/setup-debian.sh
stage plain-build
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
