#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs speak_exercise.py: the program and Orca on an X display of their own (Xvfb), in a D-Bus
# session with the accessibility bus (../wayland/screen_reader_session.sh), under a French
# locale. Orca refuses to start while another Orca of the same user runs, so the whole run gets
# a process namespace of its own where it is the only one; the namespace also ends every
# process of the run with it. Exits 77 (skipped) with the reason when something is missing.
#   orca_session.sh PROGRAM SHARE_DIR [--record]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

skip() {
    echo "skipped: $*"
    exit 77
}
# Debian's own Python, the one Orca runs on, with its accessibility bindings (a python3 of
# another origin may come first in PATH).
python=/usr/bin/python3
for need in orca:orca speech-dispatcher:speech-dispatcher Xvfb:xvfb xdotool:xdotool \
    $python:python3 unshare:util-linux; do
    command -v "${need%%:*}" >/dev/null 2>&1 ||
        skip "${need%%:*} is not installed (Debian package ${need#*:})"
done
$python -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "the accessibility library for Python is missing (Debian package gir1.2-atspi-2.0)"
locale -a 2>/dev/null | grep -qx 'fr_FR.utf8' ||
    skip "the French locale fr_FR.UTF-8 is not generated (scripts/install-packages.sh test)"

inner=(bash "$here/../wayland/screen_reader_session.sh" "$python" "$here/speak_exercise.py" "$@")
if [[ $(id -u) -eq 0 ]]; then
    exec unshare --pid --fork --mount-proc "${inner[@]}"
fi
# An unprivileged user needs a user namespace for the process namespace.
if unshare --user --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --user --map-current-user --pid --fork --mount-proc "${inner[@]}"
fi
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    skip "another Orca runs for this user and no process namespace can be made"
fi
exec "${inner[@]}"
