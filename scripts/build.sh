#!/usr/bin/env bash
# Installs what is missing, then configures (once) and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/stage.sh
./scripts/setup-debian.sh
stage plain-build
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --parallel "$(nproc)"
