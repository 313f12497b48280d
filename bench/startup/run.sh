#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release preset and measures the start-up of flexalia against the bare Qt window and
# the window with one label: the delivered list and a generated long list, offscreen and on a
# private Xvfb server when Xvfb is installed. Options go to the driver, for instance --runs 31,
# --platform xcb or --baseline OTHER_BUILD/bench/startup/flexalia_probed.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/scripts/build.sh" release >/dev/null
exec "$top/build/release/bench/startup/bench_startup" "$@"
