#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition as a teacher installs it: the web build's install puts the page in
# share/flexalia/web/, beside what the program's install puts there, and
# `flexalia-list init --web` copies it into a class folder with the list and the help files.
#     check_install.sh CMAKE WEB_BUILD NATIVE_BUILD
set -euo pipefail
cmake=$1 web=$2 native=$3
if [[ ! -f "$web/site/flexalia-core.wasm" ]]; then
    echo "skipped: the web edition is not built in $web (scripts/build.sh web)"
    exit 77
fi
# Installed without --prefix, the page goes where the program goes, not into emscripten's own
# folders, where its toolchain would put it.
default=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$web/CMakeCache.txt")
[[ "$default" != /usr/share/emscripten* ]] || { echo "the web build installs into $default"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$native" --prefix "$prefix" >/dev/null
export XDG_DATA_HOME=$work/data
# Without the page installed, init --web says where it looked and makes nothing.
if "$prefix/bin/flexalia-list" init --web "$work/sans-page" 2>"$work/err"; then
    echo "init --web succeeded without the page installed"; exit 1
fi
grep -q "The web page is not in $prefix/share/flexalia/web" "$work/err" || { cat "$work/err"; exit 1; }
[[ ! -e "$work/sans-page" ]] || { echo "init --web left a folder behind"; exit 1; }

"$cmake" --install "$web" --prefix "$prefix" >/dev/null
# Every file of the site, as the build lists them for the workshop's published folder.
files=$(sed -n 's/^ *"\(.*\)",\{0,1\}$/\1/p' "$web/site/site-files.json")
[[ -n "$files" ]] || { echo "site-files.json lists no file"; exit 1; }
for file in $files; do
    cmp "$web/site/$file" "$prefix/share/flexalia/web/$file"
done
"$prefix/bin/flexalia-list" init --web "$work/classe" >"$work/out"
for file in adjectifs.txt help1.txt help2.txt $files; do
    [[ -f "$work/classe/$file" ]] || { echo "init --web did not make $file"; cat "$work/out"; exit 1; }
done
cmp "$web/site/app.js" "$work/classe/app.js"
grep -q "made $work/classe/index.html (the web page)" "$work/out" || { cat "$work/out"; exit 1; }
echo "installed page and class folder: $(ls "$work/classe" | tr '\n' ' ')"
