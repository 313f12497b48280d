#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills `flexalia-list format -i` with SIGKILL at a random moment of its run, again and again,
# on a list of short misaligned lines, and counts what each kill left: files beside the list
# (temporary copies) and lists that are neither the old one nor the new one whole (truncated).
# With --while-writing the kills fall only in the part of the run that writes the new list,
# from the moment the tool has a file open beside the list; with --at-rename every run is killed
# by strace at its rename, the one step where the new list has a name of its own. After each
# kill the tool runs again on the folder, and what is left after that run is counted too.
# Prints figures, never fails on them.
#   bench/writes/kill_format.sh [--while-writing | --at-rename] [RUNS] [MEGABYTES] [TOOL]
#   (default 200 runs, 20 MB, the release build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
writing=false renaming=false
if [[ "${1:-}" == --while-writing ]]; then
    writing=true
    shift
elif [[ "${1:-}" == --at-rename ]]; then
    renaming=true
    shift
fi
runs=${1:-200} megabytes=${2:-20}
tool=${3:-}
if [[ -z "$tool" ]]; then
    "$top/scripts/build.sh" release >/dev/null
    tool=$top/build/release/src/tools/flexalia-list
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/flexalia-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT

# "bon - -" lines, which format lays out to 24 bytes each. Under strace, which stops the tool at
# each of its system calls, the list is laid out already but for its first line, so that the
# tool does not write a message a line.
lines=$((megabytes * 1000 * 1000 / 8))
misaligned=$lines
if $renaming; then
    lines=$((megabytes * 1000 * 1000 / 24)) misaligned=1
fi
awk -v n="$lines" -v m="$misaligned" \
    'BEGIN { for (i = 0; i < n; ++i) print i < m ? "bon - -" : "bon                 - -" }' \
    >"$work/old.txt"
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; ++i) print "bon                 - -" }' >"$work/new.txt"

now() { echo $(($(date +%s%N) / 1000000)); }

# writes_beside PID: whether the tool has a file open in the folder other than the list (the new
# list, named or not).
writes_beside() {
    local fd target
    for fd in /proc/"$1"/fd/*; do
        target=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$target" == "$work/list/"* && "$target" != "$work/list/adjectifs.txt" ]] && return 0
    done
    return 1
}

# wait_for_writing PID: returns once the tool writes the new list, or has ended.
wait_for_writing() {
    while kill -0 "$1" 2>/dev/null && ! writes_beside "$1"; do
        sleep 0.001
    done
}

# How long a whole run takes (or its writing part), so that the kills fall anywhere in it.
mkdir "$work/list"
cp "$work/old.txt" "$work/list/adjectifs.txt"
start=$(now)
"$tool" format -i "$work/list/adjectifs.txt" 2>/dev/null &
pid=$!
if $writing; then
    wait_for_writing "$pid"
    start=$(now)
fi
wait "$pid" || true
whole=$(($(now) - start))
cmp -s "$work/list/adjectifs.txt" "$work/new.txt" || { echo "format -i did not lay the list out" >&2; exit 1; }

# beside: the number of files beside the list, and their bytes, added to left and leftBytes.
beside() {
    local file
    for file in "$work/list"/* "$work/list"/.[!.]*; do
        [[ -e "$file" && "$file" != "$work/list/adjectifs.txt" ]] || continue
        left=$((left + 1))
        leftBytes=$((leftBytes + $(stat -c %s "$file")))
    done
}

left=0 leftBytes=0 truncated=0 old=0 new=0 ended=0 leftAfter=0 notLaidOut=0
for ((run = 1; run <= runs; ++run)); do
    rm -rf "$work/list"
    mkdir "$work/list"
    cp "$work/old.txt" "$work/list/adjectifs.txt"
    if $renaming; then
        if strace -f -o /dev/null -e inject=rename,renameat,renameat2:error=EINTR:signal=KILL \
            "$tool" format -i "$work/list/adjectifs.txt" 2>/dev/null; then
            ended=$((ended + 1))
        fi
    else
        delay=$((RANDOM % (whole + 1)))
        "$tool" format -i "$work/list/adjectifs.txt" 2>/dev/null &
        pid=$!
        if $writing; then
            wait_for_writing "$pid"
        fi
        sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
        if kill -9 "$pid" 2>/dev/null; then :; else ended=$((ended + 1)); fi
        wait "$pid" 2>/dev/null || true
    fi
    beside
    if cmp -s "$work/list/adjectifs.txt" "$work/old.txt"; then
        old=$((old + 1))
    elif cmp -s "$work/list/adjectifs.txt" "$work/new.txt"; then
        new=$((new + 1))
    else
        truncated=$((truncated + 1))
    fi
    # The next run, not killed.
    "$tool" format -i "$work/list/adjectifs.txt" 2>/dev/null || true
    before=$left beforeBytes=$leftBytes
    beside
    leftAfter=$((leftAfter + left - before))
    left=$before leftBytes=$beforeBytes
    cmp -s "$work/list/adjectifs.txt" "$work/new.txt" || notLaidOut=$((notLaidOut + 1))
done

part="a whole run"
$writing && part="the writing of the new list"
echo "format -i on a list of $(stat -c %s "$work/old.txt") bytes ($lines lines, $misaligned to lay" \
    "out), $whole ms $part"
if $renaming; then
    echo "$runs runs killed with SIGKILL by strace at the rename ($ended were not killed)"
else
    echo "$runs runs killed with SIGKILL 0 to $whole ms into $part ($ended had ended before the kill)"
fi
echo "  temporary files left:  $left ($leftBytes bytes)"
echo "  lists truncated:       $truncated"
echo "  lists as they were:    $old"
echo "  lists laid out whole:  $new"
echo "after the next run of format -i in the folder:"
echo "  files left beside:     $leftAfter"
echo "  lists not laid out:    $notLaidOut"
