#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of it: the program, its
# bundle where the program looks for it (with the remote tool, runnable), the desktop file, the
# metainfo and the icon, named after the application identifier, and both descriptions valid.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/tarvex-timer \
    share/tarvex-timer/Resources/iremoted \
    share/tarvex-timer/Resources/en.lproj/localizable.strings \
    share/tarvex-timer/Frameworks/Sparkle.framework/Sparkle \
    share/tarvex-timer/Frameworks/Sparkle.framework/Info.plist \
    share/applications/org.tarvex.Timer.desktop \
    share/metainfo/org.tarvex.Timer.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.tarvex.Timer.svg \
    share/polkit-1/actions/org.tarvex.Timer.policy; do
    if [ ! -e "$prefix/$file" ]; then
        echo "missing from the installed tree: $file"
        exit 1
    fi
done
if [ ! -x "$prefix/share/tarvex-timer/Resources/iremoted" ]; then
    echo "the remote tool is not installed as a program: share/tarvex-timer/Resources/iremoted"
    exit 1
fi
desktop-file-validate "$prefix/share/applications/org.tarvex.Timer.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tarvex.Timer.metainfo.xml" >/dev/null
grep -q '^Exec=tarvex-timer %F$' "$prefix/share/applications/org.tarvex.Timer.desktop"
echo "installed tree complete"
