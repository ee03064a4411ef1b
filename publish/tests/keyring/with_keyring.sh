#!/bin/sh
# Runs a test program on a D-Bus session of its own with gnome-keyring's Secret Service
# unlocked, in a temporary HOME, so that the user's own keyring is never touched.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home" XDG_DATA_HOME="$home/.local/share"
exec dbus-run-session -- sh -c 'printf kalvenna | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
