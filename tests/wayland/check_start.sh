#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program in its data folder, as the menu does, on the Wayland display it is given
# (on_weston.sh), and checks that its main window comes up and that the program then ends by
# itself with status 0. The copy it starts carries the start-up benchmark's marker: once the
# main window has painted itself, the marker writes one line to descriptor 3 and closes the
# program as though the learner had closed the window.
#   check_start.sh PROGRAM DATA_FOLDER
set -euo pipefail
program=$(realpath "$1") folder=$2

marker=$(mktemp)
trap 'rm -f "$marker"' EXIT
status=0
# The limit only stops a start that hangs; it measures nothing.
(cd "$folder" && FLEXALIA_STARTUP_PROBE_FD=3 timeout 60 "$program" 3>"$marker") || status=$?
if [[ $status -ne 0 ]]; then
    echo "error: the program ended with status $status" >&2
    exit 1
fi
if ! grep -q '^shown ' "$marker"; then
    echo "error: the program ended without showing its main window" >&2
    exit 1
fi
echo "on the Wayland display $WAYLAND_DISPLAY, with no X display: the main window came up, then the program ended with status 0"
