#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks that it holds the same files as `cmake --install`
# under /usr, that its desktop entry starts the program in /usr's data folder, that the
# generator found the Qt libraries the program needs, that its programs carry no RPATH or
# RUNPATH, that man shows its manual pages in English and in French without a warning, and
# that its programs answer their options.
#   check_package.sh CMAKE CPACK BUILD_DIR BINDIR DATADIR VERSION PROGRAM...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
CMAKE=$1 CPACK=$2 build=$3 bindir=$4 datadir=$5 version=$6
shift 6
programs=("$@")

need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need man man-db
make_work_dir package

"$CPACK" -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB failed"; }
shopt -s nullglob
debs=("$WORK"/package/*.deb)
[[ ${#debs[@]} -eq 1 ]] || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' |
    LC_ALL=C sort >"$WORK/contents"
install_into "$build" "$WORK/dest" /usr
files_under "$WORK/dest" >"$WORK/installed"
same_lists "the package (against cmake --install)" "$WORK/installed" "$WORK/contents"
expected_files /usr "$bindir" "$datadir" "${programs[@]}" >"$WORK/expected"
same_lists "the package" "$WORK/expected" "$WORK/contents"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == flexalia ]] || fail "the package is called '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "the package version is '$(field Version)', not $version"
[[ "$(field Section)" == education ]] || fail "the package section is '$(field Section)'"
[[ -n "$(field Maintainer)" ]] || fail "the package names no maintainer"
depends=$(field Depends)
[[ "$depends" == *libqt6widgets6* ]] || fail "the package does not depend on Qt Widgets: '$depends'"
recommends=$(field Recommends)
for package in qt6-translations-l10n qt6-wayland hunspell-fr-comprehensive; do
    [[ "$recommends" == *"$package"* ]] ||
        fail "the package does not recommend $package: '$recommends'"
    [[ "$depends" != *"$package"* ]] || fail "the package requires $package"
done

entry=".$(head -n 1 < <(grep "/applications/$APP_ID.desktop\$" "$WORK/contents"))"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "$entry" >"$WORK/entry.desktop" ||
    fail "the desktop entry cannot be read from the package"
path=$(desktop_key "$WORK/entry.desktop" Path)
[[ "$path" == "/usr/$datadir/flexalia" ]] ||
    fail "Path= in the package is '$path', not /usr/$datadir/flexalia"

dpkg-deb -x "$deb" "$WORK/root"
no_search_path "${programs[@]/#/$WORK/root/usr/$bindir/}"
# man as a user runs it, on the package's pages alone; a page in the wrong folder is not found.
for program in "${programs[@]}"; do
    for language in en:NAME fr:NOM; do
        MANPATH="$WORK/root/usr/$FLEXALIA_MANDIR" MANWIDTH=80 man --warnings -L "${language%%:*}" \
            "$program" >"$WORK/page" 2>"$WORK/warnings" ||
            { cat "$WORK/warnings" >&2; fail "man -L ${language%%:*} $program fails"; }
        [[ ! -s "$WORK/warnings" ]] ||
            { cat "$WORK/warnings" >&2; fail "man -L ${language%%:*} $program warns"; }
        grep -q "^${language#*:}\$" "$WORK/page" ||
            fail "man -L ${language%%:*} $program does not show the ${language%%:*} page"
    done
done
bash "$here/check_options.sh" "${version%-*}" "$WORK/root/usr/$bindir/flexalia" \
    "$WORK/root/usr/$bindir/flexalia-list" >/dev/null

echo "$(basename "$deb"): $(wc -l <"$WORK/contents") files, the same as cmake --install; Depends: $depends; Recommends: $recommends"
