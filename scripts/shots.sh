#!/usr/bin/env bash
# Shows what a user sees: builds, then draws every window and control state under Xvfb, at device
# pixel ratio 1 and 2, into build/shots/x1/ and build/shots/x2/ (one PNG each). Nothing is written
# outside build/: the programs run with a throw-away home folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null

out="$PWD/build/shots"
rm -rf "$out"
. scripts/lib/throwaway-home.sh
throwaway_home "$PWD/build"
# A common desktop locale, so that dates and times read as a user sees them.
export LANG=en_US.UTF-8
unset LC_ALL

for ratio in 1 2; do
    mkdir -p "$out/x$ratio"
    QT_SCALE_FACTOR=$ratio xvfb-run -a -s "-screen 0 3840x2400x24" \
        build/tests/control_gallery "$out/x$ratio"
done
echo "Pictures in $out"
