#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a bounded number of inputs and fails on any finding.
#   FUZZ_RUNS=N   inputs per target (default 300000; a long run: FUZZ_RUNS=-1 runs until stopped)
# Findings are written to build/fuzz/findings/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${FUZZ_RUNS:-300000}
bin="$top/build/fuzz/fuzz"
findings="$top/build/fuzz/findings"
mkdir -p "$findings"

shopt -s nullglob
targets=("$bin"/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "error: no fuzz target built in $bin" >&2
    exit 1
fi

failed=0
for target in "${targets[@]}"; do
    [[ -x "$target" && -f "$target" ]] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    if [[ -d "$top/fuzz/corpus/$name" ]]; then
        cp "$top/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    fi
    if "$target" -runs="$runs" -max_len=4096 -artifact_prefix="$findings/$name-" \
        "$corpus" >"$findings/$name.log" 2>&1; then
        echo "fuzz: $name: $(grep -Eo 'Done [0-9]+ runs.*' "$findings/$name.log" | tail -n 1)"
    else
        echo "fuzz: $name: FINDING (see $findings/$name.log)" >&2
        tail -n 40 "$findings/$name.log" >&2
        failed=1
    fi
    rm -rf "$corpus"
done
exit "$failed"
