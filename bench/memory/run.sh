#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release preset and prints the program's memory over a long session of exercises,
# on a private Xvfb server, where the buttons of a message box carry their icons as on a desktop.
#   bench/memory/run.sh [EXERCISES]   (default 5000, about a minute and a half)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/scripts/build.sh" release >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    "$top/build/release/bench/bench_exercises" "$@"
