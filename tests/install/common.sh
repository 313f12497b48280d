# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install checks; sourced, never run. Every check works in a temporary folder of
# its own, because ctest runs them side by side.

APP_ID=org.flexalia.Flexalia
ICON_SIZES=(16 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null 2>&1 || fail "$1 is not installed (Debian package $2)"
}

# make_work_dir NAME: sets WORK to a fresh folder that is removed when the check ends.
make_work_dir() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/flexalia-$1.XXXXXX")
    trap 'cleanup' EXIT
}

CLEANUP_PIDS=()
cleanup() {
    local pid
    for pid in "${CLEANUP_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}

# install_into BUILD DESTDIR PREFIX
install_into() {
    DESTDIR="$2" "$CMAKE" --install "$1" --prefix "$3" >"$WORK/install.log" 2>&1 ||
        { cat "$WORK/install.log" >&2; fail "cmake --install into $2 with prefix $3 failed"; }
}

# expected_files PREFIX BINDIR DATADIR PROGRAM...: every file an install must hold, one a line,
# sorted, as absolute paths under the prefix. FLEXALIA_MANDIR and FLEXALIA_DOCDIR name the
# folders of the manual pages and of the package's documents.
expected_files() {
    local prefix=$1 bindir=$2 datadir=$3
    local mandir=${FLEXALIA_MANDIR:?the test sets FLEXALIA_MANDIR}
    local docdir=${FLEXALIA_DOCDIR:?the test sets FLEXALIA_DOCDIR}
    shift 3
    local program size
    {
        for program in "$@"; do
            echo "$prefix/$bindir/$program"
            echo "$prefix/$mandir/man1/$program.1.gz"
            echo "$prefix/$mandir/fr/man1/$program.1.gz"
        done
        # The list tool's French messages (the program's own are French already).
        [[ " $* " != *" flexalia-list "* ]] ||
            echo "$prefix/$datadir/locale/fr/LC_MESSAGES/flexalia-list.mo"
        echo "$prefix/$docdir/copyright"
        echo "$prefix/$docdir/changelog.Debian.gz"
        echo "$prefix/$datadir/lintian/overrides/flexalia"
        echo "$prefix/$datadir/flexalia/adjectifs.txt"
        echo "$prefix/$datadir/flexalia/help1.txt"
        echo "$prefix/$datadir/flexalia/help2.txt"
        echo "$prefix/$datadir/applications/$APP_ID.desktop"
        echo "$prefix/$datadir/metainfo/$APP_ID.metainfo.xml"
        echo "$prefix/$datadir/icons/hicolor/scalable/apps/$APP_ID.svg"
        for size in "${ICON_SIZES[@]}"; do
            echo "$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        done
    } | LC_ALL=C sort
}

# files_under ROOT: the files and links under ROOT as absolute paths below it, sorted.
files_under() {
    (cd "$1" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
}

# same_lists WHAT EXPECTED_FILE ACTUAL_FILE
same_lists() {
    if ! diff -u "$2" "$3" >"$WORK/diff.txt"; then
        echo "--- expected +++ $1" >&2
        cat "$WORK/diff.txt" >&2
        fail "$1 does not hold exactly the expected files"
    fi
}

# desktop_key FILE KEY: the value of KEY in the [Desktop Entry] group.
desktop_key() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# no_search_path FILE...: fails when a program carries an RPATH or a RUNPATH, which would make
# it look for libraries where no Debian program does.
no_search_path() {
    need readelf binutils
    local file
    for file in "$@"; do
        readelf -d "$file" >"$WORK/dynamic" 2>&1 || { cat "$WORK/dynamic" >&2; fail "readelf -d $file fails"; }
        grep -q '(NEEDED)' "$WORK/dynamic" || fail "readelf -d $file shows no dynamic section"
        if grep -E '\((RPATH|RUNPATH)\)' "$WORK/dynamic" >"$WORK/paths"; then
            cat "$WORK/paths" >&2
            fail "$file carries a library search path"
        fi
    done
}
