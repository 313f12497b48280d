#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into a temporary DESTDIR with a prefix of its own and checks the tree: exactly the
# expected files, the delivered data unchanged, a desktop entry whose Path= names this
# install's data folder, icons of the sizes they claim, programs with no RPATH or RUNPATH, and
# a tree AppStream accepts.
#   check_tree.sh CMAKE BUILD_DIR SOURCE_SHARE_DIR BINDIR DATADIR PROGRAM...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
CMAKE=$1 build=$2 share=$3 bindir=$4 datadir=$5
shift 5
programs=("$@")

need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need file file
make_work_dir tree

# Not the configured prefix: the entry must follow the prefix given to the install itself.
prefix=/opt/flexalia-check
dest="$WORK/dest"
install_into "$build" "$dest" "$prefix"

expected_files "$prefix" "$bindir" "$datadir" "${programs[@]}" >"$WORK/expected"
files_under "$dest" >"$WORK/actual"
same_lists "the installed tree" "$WORK/expected" "$WORK/actual"

root="$dest$prefix"
for program in "${programs[@]}"; do
    [[ -x "$root/$bindir/$program" ]] || fail "$bindir/$program is not executable"
done
no_search_path "${programs[@]/#/$root/$bindir/}"
for data in adjectifs.txt help1.txt help2.txt; do
    cmp -s "$share/$data" "$root/$datadir/flexalia/$data" ||
        fail "the installed $data differs from the delivered one"
done

entry="$root/$datadir/applications/$APP_ID.desktop"
desktop-file-validate "$entry" >"$WORK/validate.log" 2>&1 ||
    { cat "$WORK/validate.log" >&2; fail "the installed desktop entry does not validate"; }
[[ ! -s "$WORK/validate.log" ]] || { cat "$WORK/validate.log" >&2; fail "the validator has remarks"; }
path=$(desktop_key "$entry" Path)
[[ "$path" == "$prefix/$datadir/flexalia" ]] ||
    fail "Path= of the installed entry is '$path', not the installed data folder $prefix/$datadir/flexalia"
[[ "$(desktop_key "$entry" Exec)" == flexalia ]] || fail "Exec= does not start flexalia"
[[ "$(desktop_key "$entry" Icon)" == "$APP_ID" ]] || fail "Icon= is not the application id"

for size in "${ICON_SIZES[@]}"; do
    png="$root/$datadir/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    kind=$(file -b "$png")
    [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "${size}x${size} icon is: $kind"
done

# The catalogue's view of the install: metainfo, the desktop entry it launches and the icon.
appstreamcli validate-tree "$root" >"$WORK/tree.log" 2>&1 ||
    { cat "$WORK/tree.log" >&2; fail "appstreamcli does not accept the installed tree"; }

echo "installed tree under $prefix: $(wc -l <"$WORK/actual") files, as expected"
