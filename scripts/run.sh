#!/usr/bin/env bash
# Builds Tarvex Timer (the program and its bundle, no tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh tarvex-timer
exec build/bundle/tarvex-timer "$@"
