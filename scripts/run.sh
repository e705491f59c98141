#!/usr/bin/env bash
# Builds Tarvex Timer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec build/bundle/tarvex-timer "$@"
