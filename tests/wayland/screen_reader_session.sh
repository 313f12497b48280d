#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a D-Bus session of its own whose accessibility bus is switched on, as on
# the desktop of a learner with a screen reader: Qt's accessibility bridge then goes live and
# hands the windows' events to that bus. FLEXALIA_SCREEN_READER_BUS=1 tells the command so.
# Nothing is written to the home folder: the switch is kept in memory, not in the user's
# settings, and the bus's socket goes into XDG_RUNTIME_DIR (on_weston.sh makes a private one).
# Exits with the command's status, or 77 (skipped) when what it needs is not installed.
#   screen_reader_session.sh COMMAND [ARGS...]
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
    for tool in dbus-run-session gdbus; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed (Debian packages dbus-daemon, libglib2.0-bin)"
            exit 77
        fi
    done
    if [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
        echo "skipped: the accessibility bus is not installed (Debian package at-spi2-core)"
        exit 77
    fi
    GSETTINGS_BACKEND=memory exec dbus-run-session -- bash "$0" --inside "$@"
fi
shift

# Starts the accessibility bus (by D-Bus activation) and switches it on.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
FLEXALIA_SCREEN_READER_BUS=1 "$@"
