#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the sources in a tree of their own with the settings given, as a
# packager or a user would (no preset, CMake's default generator), and runs the programs that
# come out. The tree is kept, so that a second run builds only what changed. Warnings do not
# fail such a build; their number is shown.
#   check_build.sh SOURCE_DIR BUILD_TREE JOBS [CMAKE_ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source_dir=$1 tree=$2 jobs=$3
shift 3
make_work_dir build

# CMake's defaults, not those that this run's environment (ctest's, a preset's) would pass on.
unset CMAKE_GENERATOR CMAKE_BUILD_TYPE CXX CXXFLAGS LDFLAGS
cmake -S "$source_dir" -B "$tree" "$@" >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log" >&2; fail "configuring with '$*' failed"; }
cmake --build "$tree" -j "$jobs" >"$WORK/build.log" 2>&1 ||
    { grep -E -B2 -A8 'error|Error' "$WORK/build.log" | head -n 80 >&2; fail "building with '$*' failed"; }

program=$tree/src/ui/flexalia list=$tree/src/tools/flexalia-list
[[ -x "$program" && -x "$list" ]] || fail "the build with '$*' made no flexalia or no flexalia-list"
"$program" --version >/dev/null || fail "flexalia --version fails in the build with '$*'"
(cd "$source_dir/share" && "$list" >/dev/null) ||
    fail "flexalia-list finds faults in the delivered list in the build with '$*'"

echo "built with '$*': $(grep -c 'warning:' "$WORK/build.log" || true) warnings in what this run compiled"
# Where they are: the warning itself, and for one raised in a library header, the lines of
# ours it was inlined from.
grep -E "warning:|at $source_dir/[^ ]+:[0-9]+:[0-9]+:\$" "$WORK/build.log" | sed 's/^ */  /' || true
