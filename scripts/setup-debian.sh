#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tarvex Timer need, when any
# of them is missing. Safe to run again: with everything present it only checks.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build ccache pkg-config clang-format
    # Qt 6: Core, Gui, Widgets, Xml, DBus, Network, PrintSupport, Multimedia, TextToSpeech
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev
    libgl-dev
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # headless runs (tests, screenshots) and the session bus
    xvfb xauth dbus
    # the desktop's alert sounds
    sound-theme-freedesktop
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
