#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills `flexalia-list init --from LIST classe` with SIGKILL at a random moment of its run, again
# and again, and counts what each kill left: hidden names of the tool beside the class folder,
# in it and in the applications folder, and class folders that stand but lack a file. After each
# kill init runs again on the same folder (with --force, since the killed run may have made it
# whole), and what is left after that run is counted too. Prints figures, never fails on them.
#   bench/writes/kill_init.sh [RUNS] [MEGABYTES] [TOOL]
#   (default 400 runs, a list of 4 MB, the release build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-400} megabytes=${2:-4}
tool=${3:-}
if [[ -z "$tool" ]]; then
    "$top/scripts/build.sh" release >/dev/null
    tool=$top/build/release/src/tools/flexalia-list
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/flexalia-kill-init.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=

# A list long enough for init to take a while to read and write it.
awk -v n="$((megabytes * 1000 * 1000 / 24))" \
    'BEGIN { for (i = 0; i < n; ++i) print "bon                 - -" }' >"$work/list.txt"
applications=$HOME/.local/share/applications

now() { echo $(($(date +%s%N) / 1000000)); }

# hidden: the number of the tool's hidden names in the three folders init writes in.
hidden() {
    find "$work/top" "$applications" -maxdepth 2 -name '.flexalia-*' 2>/dev/null | wc -l
}

# incomplete: 1 when the class folder stands without all its files, else 0.
incomplete() {
    [[ -d "$work/top/classe" ]] || { echo 0; return; }
    local name
    for name in adjectifs.txt help1.txt help2.txt; do
        [[ -f "$work/top/classe/$name" ]] || { echo 1; return; }
    done
    cmp -s "$work/top/classe/adjectifs.txt" "$work/list.txt" || { echo 1; return; }
    echo 0
}

fresh() {
    rm -rf "$work/top" "$HOME"
    mkdir -p "$work/top" "$applications"
}

fresh
start=$(now)
"$tool" init --from "$work/list.txt" "$work/top/classe" >/dev/null
whole=$(($(now) - start))

ended=0 left=0 partial=0 made=0 leftAfter=0 partialAfter=0
for ((run = 1; run <= runs; ++run)); do
    fresh
    delay=$((RANDOM % (whole + 1)))
    "$tool" init --from "$work/list.txt" "$work/top/classe" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
    if kill -9 "$pid" 2>/dev/null; then :; else ended=$((ended + 1)); fi
    wait "$pid" 2>/dev/null || true
    left=$((left + $(hidden)))
    partial=$((partial + $(incomplete)))
    [[ -d "$work/top/classe" ]] && made=$((made + 1))
    "$tool" init --force --from "$work/list.txt" "$work/top/classe" >/dev/null 2>&1 || true
    leftAfter=$((leftAfter + $(hidden)))
    partialAfter=$((partialAfter + $(incomplete)))
done

echo "init --from a list of $(stat -c %s "$work/list.txt") bytes, $whole ms a run"
echo "$runs runs killed with SIGKILL 0 to $whole ms into the run ($ended had ended before the kill)"
echo "  hidden names left:         $left"
echo "  class folders incomplete:  $partial"
echo "  class folders made whole:  $made"
echo "after the next init --force on the folder:"
echo "  hidden names left:         $leftAfter"
echo "  class folders incomplete:  $partialAfter"
