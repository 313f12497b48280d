#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the scripts here (speak_exercise.py, speak_menus.py): the program and Orca on an
# X display of their own (Xvfb), in a D-Bus session with the accessibility bus
# (../wayland/screen_reader_session.sh), under a French locale. Exits 77 (skipped) with the
# reason when something is missing.
#   orca_session.sh SCRIPT PROGRAM SHARE_DIR [--record]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/$1
shift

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

# The accessibility bus puts its socket in XDG_RUNTIME_DIR, at a fixed name: a run of its own
# needs a folder of its own, or it would talk to the bus of another run.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
status=0
XDG_RUNTIME_DIR=$runtime bash "$here/../wayland/screen_reader_session.sh" "$python" \
    "$script" "$@" || status=$?
exit "$status"
