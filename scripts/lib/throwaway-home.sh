# A throw-away home for the program under Xvfb, so that nothing outside it is read or written: fresh
# HOME and XDG folders (removed on exit), the bundle of the build folder given as $1, no input devices
# of this machine for the remote helper, X11 only. Sourced by the scripts that run the program.
throwaway_home() {
    home="$(mktemp -d)"
    trap 'rm -rf "$home"' EXIT
    mkdir -p "$home/.config" "$home/.local/share" "$home/runtime"
    chmod 700 "$home/runtime"
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
    export XDG_RUNTIME_DIR="$home/runtime" TARVEX_BUNDLE_DIR="$1/bundle" QT_QPA_PLATFORM=xcb
    export TARVEX_INPUT_DIR="$home/no-input-devices"
    unset WAYLAND_DISPLAY
}
