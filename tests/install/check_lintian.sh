#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds (scripts/build-deb.sh, the dpkg-buildflags flags)
# in a tree of its own and has lintian check it: no error and no warning. The tags of lower
# levels and the overrides are listed in the test's output.
#   check_lintian.sh SOURCE_DIR BUILD_TREE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source_dir=$1 tree=$2

need lintian lintian
make_work_dir lintian

"$source_dir/scripts/build-deb.sh" "$tree" >"$WORK/build.log" 2>&1 ||
    { tail -n 40 "$WORK/build.log" >&2; fail "scripts/build-deb.sh failed"; }
shopt -s nullglob
debs=("$tree"/package/*.deb)
[[ ${#debs[@]} -eq 1 ]] || fail "scripts/build-deb.sh made ${#debs[@]} packages, not one"

# lintian warns on stderr that it runs as root; its findings go to stdout. Its status tells of
# errors (also overridden ones, which are shown); warnings are looked for in what it prints.
status=0
lintian --display-info --show-overrides "${debs[0]}" >"$WORK/lintian.log" 2>"$WORK/lintian.err" ||
    status=$?
grep -E '^(compiler|linker) flags:' "$WORK/build.log"
echo "lintian $(basename "${debs[0]}"):"
sed 's/^/  /' "$WORK/lintian.log"
if [[ $status -ne 0 ]] || grep -qE '^[EW]: ' "$WORK/lintian.log"; then
    cat "$WORK/lintian.err" >&2
    fail "lintian finds errors or warnings"
fi
