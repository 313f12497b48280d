#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a client of its own headless Wayland compositor (weston), as a Wayland
# session starts programs: Qt is left to choose its platform (it takes Wayland where a Wayland
# display is set) and no X display is left to fall back on. The compositor
# listens on a socket in a private runtime folder, so parallel runs never meet and nothing of
# the desktop the tests are started from is used. Exits with the command's status, or 77
# (skipped) when weston is not installed.
#   on_weston.sh COMMAND [ARGS...]
set -euo pipefail

if ! command -v weston >/dev/null 2>&1; then
    echo "skipped: weston is not installed (Debian package weston; ./test installs it)"
    exit 77
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/flexalia-wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
    if [[ -n "$weston_pid" ]]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

socket=wayland-flexalia
# No weston.ini of the user's, no screen blanking: only a bare shell with one output.
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --no-config \
    --socket="$socket" --idle-time=0 --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
weston_pid=$!

# Polls at most this many times, a fifth of a second apart: only a limit for a hung start.
for ((i = 0; i < 150; i++)); do
    [[ -S "$runtime/$socket" ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$runtime/weston.log" >&2
        echo "error: weston ended before it listened on $socket" >&2
        exit 1
    fi
    sleep 0.2
done
if [[ ! -S "$runtime/$socket" ]]; then
    cat "$runtime/weston.log" >&2
    echo "error: weston did not listen on $socket" >&2
    exit 1
fi

status=0
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    XDG_SESSION_TYPE=wayland "$@" || status=$?
exit "$status"
