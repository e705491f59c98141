#!/usr/bin/env bash
# Shows what a user sees: builds, then draws every window and control state under Xvfb, at device
# pixel ratio 1 and 2, into build/shots/x1/ and build/shots/x2/ (one PNG each). Nothing is written
# outside build/: the programs run with a throw-away home folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null

out="$PWD/build/shots"
rm -rf "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/.local/share" "$home/runtime"
chmod 700 "$home/runtime"

export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/runtime" TARVEX_BUNDLE_DIR="$PWD/build/bundle"
# The timer windows start the remote helper: it reads no input device of this machine.
export TARVEX_INPUT_DIR="$home/no-input-devices"
# A common desktop locale, so that dates and times read as a user sees them.
export LANG=en_US.UTF-8 QT_QPA_PLATFORM=xcb
unset LC_ALL
unset WAYLAND_DISPLAY

for ratio in 1 2; do
    mkdir -p "$out/x$ratio"
    QT_SCALE_FACTOR=$ratio xvfb-run -a -s "-screen 0 3840x2400x24" \
        build/tests/control_gallery "$out/x$ratio"
done
echo "Pictures in $out"
