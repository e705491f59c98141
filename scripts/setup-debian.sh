#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tarvex Timer need, when any
# of them is missing, and the application's polkit action. Safe to run again: with everything
# present it only checks.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build ccache pkg-config clang-format lld
    # Qt 6: Core, Gui, Widgets, Xml, DBus, Network, PrintSupport, Multimedia, TextToSpeech, Svg
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev
    qt6-svg-dev
    libgl-dev
    # tests and benchmarks (openssl makes the certificate of the update check's local feed server)
    googletest libgtest-dev libgmock-dev libbenchmark-dev openssl
    # headless runs (tests, screenshots) and the session bus; gdbus calls the scripting methods
    xvfb xauth dbus libglib2.0-bin
    # checks of the installed desktop file and metainfo
    desktop-file-utils appstream
    # the benchmarks' window checks under Xvfb
    x11-utils
    # the desktop's alert sounds and speech
    sound-theme-freedesktop qt6-speech-speechd-plugin
    # sound playback through Qt Multimedia's GStreamer backend: the elements its player builds on,
    # Ogg/Vorbis and WAV decoding (base, good) and the output to the sound server
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
    # programs the actions run: downloads, mail, ping
    curl bsd-mailx iputils-ping
    # the sound server's client library (output volume and mute) and administrator authentication
    libpulse-dev polkitd
    # the tests' own sound server (a null output on a private socket) and the client that changes it
    # beside ours
    pulseaudio pulseaudio-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The action that the administrator authentication asks polkit for (named after the application id).
policy_source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/polkit/org.tarvex.Timer.policy"
policy_target="/usr/share/polkit-1/actions/org.tarvex.Timer.policy"
if ! cmp -s "$policy_source" "$policy_target"; then
    echo "Installing the polkit action: $policy_target"
    $sudo install -D -m 0644 "$policy_source" "$policy_target"
fi
