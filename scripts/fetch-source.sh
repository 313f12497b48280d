#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the Debian source package of the library package LIBRARY (the version installed, so
# that the web edition builds exactly the library that the native build links) into DIR, and
# prints the folder of the unpacked source:
#   fetch-source.sh LIBRARY DIR        e.g. fetch-source.sh libhunspell-dev build/web/_sources
# The source comes from the same archive as the installed packages: when no deb-src entry is
# configured, one is added beside the existing entries (Debian's deb822 sources, their
# "Types: deb" read as "Types: deb-src"), once, and the package index refreshed. An unpacked
# source already in DIR is kept as it is: nothing else happens then, and no network is used.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: fetch-source.sh LIBRARY DIR" >&2
    exit 2
fi
library=$1
dir=$2

version=$(dpkg-query -W -f='${Version}' "$library" 2>/dev/null || true)
source=$(dpkg-query -W -f='${source:Package}' "$library" 2>/dev/null || true)
if [[ -z "$version" || -z "$source" ]]; then
    echo "error: $library is not installed (scripts/install-packages.sh test installs it)" >&2
    exit 1
fi
upstream=${version#*:}
upstream=${upstream%-*}
unpacked="$dir/$source-$upstream"
stamp="$unpacked/.flexalia-source-$version"
if [[ -f "$stamp" ]]; then
    echo "$unpacked"
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo -n)
else
    as_root=(false)
fi
wait_lock=(-o DPkg::Lock::Timeout=900)

# Some source entry of the archive is needed; the added one mirrors the binary entries.
# Only the files apt reads count (a "foo.list.disabled" does not).
have_deb_src() {
    local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${files[@]}"
}
added=/etc/apt/sources.list.d/flexalia-deb-src.sources
if ! have_deb_src; then
    entries=$(sed -n 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/p; t; /^Types:/!p' \
        /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    if [[ -z "$entries" && -f /etc/apt/sources.list ]]; then
        entries=$(sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list)
        added=/etc/apt/sources.list.d/flexalia-deb-src.list
    fi
    if [[ -z "$entries" ]]; then
        echo "error: no Debian archive entry in /etc/apt to take the source package from" >&2
        exit 1
    fi
    echo "Adding the source entries of the archive in $added" >&2
    printf '# Added by Flexalia'\''s scripts/fetch-source.sh: the source packages of the\n# archive the installed packages come from.\n%s\n' \
        "$entries" | "${as_root[@]}" tee "$added" >/dev/null
    "${as_root[@]}" apt-get "${wait_lock[@]}" update -q >&2
fi

mkdir -p "$dir"
rm -rf "$unpacked"
# apt-get source unpacks with dpkg-source (dpkg-dev), verifying the signed description.
if ! (cd "$dir" && apt-get source -q "$source=$version" >&2); then
    # An index older than the entry just found (or added by hand) knows no source yet.
    "${as_root[@]}" apt-get "${wait_lock[@]}" update -q >&2
    (cd "$dir" && apt-get source -q "$source=$version" >&2)
fi
if [[ ! -d "$unpacked" ]]; then
    echo "error: apt-get source $source=$version left no $unpacked" >&2
    exit 1
fi
touch "$stamp"
echo "$unpacked"
