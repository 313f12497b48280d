#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice as Debian builds it (scripts/build-deb.sh), in the tree the
# lintian check uses: once as that tree stands (nothing to do after that check), then again from
# nothing, and checks that the two packages are the same bytes. Where they differ, the files
# that differ are named.
#   check_reproducible.sh SOURCE_DIR BUILD_TREE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source_dir=$1 tree=$2

need dpkg-deb dpkg
make_work_dir reproducible

# build NAME: builds the package into the tree and copies it to $WORK/NAME.deb.
build() {
    "$source_dir/scripts/build-deb.sh" "$tree" >"$WORK/build-$1.log" 2>&1 ||
        { tail -n 40 "$WORK/build-$1.log" >&2; fail "scripts/build-deb.sh failed ($1 build)"; }
    local debs
    shopt -s nullglob
    debs=("$tree"/package/*.deb)
    shopt -u nullglob
    [[ ${#debs[@]} -eq 1 ]] || fail "scripts/build-deb.sh made ${#debs[@]} packages, not one"
    cp "${debs[0]}" "$WORK/$1.deb"
}

build first
rm -rf "$tree"
build second

if cmp -s "$WORK/first.deb" "$WORK/second.deb"; then
    echo "$(basename "$(ls "$tree"/package/*.deb)"): two builds, the same $(stat -c %s "$WORK/first.deb") bytes"
    exit 0
fi
# Where they differ: the listings (names, modes, owners, times), the control files, the files.
for name in first second; do
    dpkg-deb --contents "$WORK/$name.deb" >"$WORK/$name.contents"
    dpkg-deb --raw-extract "$WORK/$name.deb" "$WORK/$name"
done
diff -u "$WORK/first.contents" "$WORK/second.contents" >&2 || true
diff -r --brief "$WORK/first" "$WORK/second" >&2 || true
fail "two builds of the package differ"
