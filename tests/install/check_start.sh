#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed program the way the desktop's menu does (Exec= in the folder named by
# Path=) and watches for its main window, "Lumitrame". The program takes no command line and
# reports nothing on its output, so it runs on a virtual X server, where another process can
# see its windows: the main window coming up while no window carries the caption of the error
# report ("flexalia") means the list was read. As a control, the same program started in an
# empty folder must show the error report and no main window.
#   check_start.sh CMAKE BUILD_DIR BINDIR DATADIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
CMAKE=$1 build=$2 bindir=$3 datadir=$4

need Xvfb xvfb
need xwininfo x11-utils
make_work_dir start

prefix=/usr
dest="$WORK/dest"
install_into "$build" "$dest" "$prefix"
entry="$dest$prefix/$datadir/applications/$APP_ID.desktop"
[[ -f "$entry" ]] || fail "no desktop entry installed"
folder="$dest$(desktop_key "$entry" Path)"
command=$(desktop_key "$entry" Exec)
[[ -f "$folder/adjectifs.txt" ]] || fail "the folder of Path= ($folder) holds no adjectifs.txt"

# Polls at most this many times, a fifth of a second apart: only a limit for a hung start.
tries=300

# -displayfd lets the server pick a free display, so parallel runs never collide.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
CLEANUP_PIDS+=($!)
for ((i = 0; i < tries; i++)); do
    [[ -s "$WORK/display" ]] && break
    kill -0 "${CLEANUP_PIDS[0]}" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.2
done
[[ -s "$WORK/display" ]] || fail "Xvfb gave no display"
export DISPLAY=":$(head -n 1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb
export PATH="$dest$prefix/$bindir:$PATH"

# viewable NAME: true when a window captioned exactly NAME is mapped and visible.
viewable() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null |
        awk -v name="\"$1\":" '$2 == name { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}

# start_in FOLDER LOG: starts the desktop entry's command in FOLDER, sets STARTED to its pid.
start_in() {
    (cd "$1" && exec $command) >"$2" 2>&1 &
    STARTED=$!
    CLEANUP_PIDS+=("$STARTED")
}

# wait_for WANTED UNWANTED PID LOG: waits until a window WANTED is viewable, and checks that
# no window UNWANTED is, then or before; fails as soon as the program ends.
wait_for() {
    for ((i = 0; i < tries; i++)); do
        ! viewable "$2" || fail "a window \"$2\" is shown, where \"$1\" was expected"
        viewable "$1" && ! viewable "$2" && return 0
        kill -0 "$3" 2>/dev/null || { cat "$4" >&2; fail "the program ended before showing \"$1\""; }
        sleep 0.2
    done
    fail "no window \"$1\" appeared"
}

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

start_in "$folder" "$WORK/program.log"
wait_for Lumitrame flexalia "$STARTED" "$WORK/program.log"
stop "$STARTED"
echo "started in $(desktop_key "$entry" Path): the main window came up without an error report"

mkdir "$WORK/empty"
start_in "$WORK/empty" "$WORK/control.log"
wait_for flexalia Lumitrame "$STARTED" "$WORK/control.log"
stop "$STARTED"
echo "control, started in an empty folder: the error report came up, no main window"
