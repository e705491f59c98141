#!/usr/bin/env bash
# Builds Tarvex Timer and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Europe/Berlin
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
