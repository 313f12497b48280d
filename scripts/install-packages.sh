#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the named lists that are missing; a list NAME is
# scripts/packages-NAME.txt:
#   run    what building and running the program need
#   test   what the tests add
# With no name, both. When all are present it does nothing else: no package index refresh,
# no network. The test list also has the French locale generated (scripts/locales-test.txt),
# under which the screen reader test runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=("$@")
[[ ${#lists[@]} -eq 0 ]] && lists=(run test)

missing=()
for list in "${lists[@]}"; do
    file="$here/packages-$list.txt"
    if [[ ! -f "$file" ]]; then
        echo "error: no package list named '$list' ($file)" >&2
        exit 2
    fi
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
        [[ "$status" == installed ]] || missing+=("$pkg")
    done <"$file"
done

# The locales of the lists named, missing from `locale -a` (which spells UTF-8 "utf8").
missing_locales=()
for list in "${lists[@]}"; do
    file="$here/locales-$list.txt"
    [[ -f "$file" ]] || continue
    while read -r name; do
        [[ -z "$name" || "$name" == \#* ]] && continue
        spelt=${name/.UTF-8/.utf8}
        locale -a 2>/dev/null | grep -qx "$spelt" || missing_locales+=("$name")
    done <"$file"
done

[[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: packages ${missing[*]} or locales ${missing_locales[*]} are missing; run this" \
        "as root or install sudo" >&2
    exit 1
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt or dpkg may be running (an update, another build): wait for it, not fail.
    wait_lock=(-o DPkg::Lock::Timeout=900)
    "${as_root[@]}" apt-get "${wait_lock[@]}" update -q
    "${as_root[@]}" apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
# Debian's locales package generates those named in /etc/locale.gen, "NAME CHARSET" a line.
for name in "${missing_locales[@]}"; do
    echo "Generating the locale $name"
    line="$name ${name##*.}"
    grep -qx "$line" /etc/locale.gen 2>/dev/null ||
        echo "$line" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
done
[[ ${#missing_locales[@]} -eq 0 ]] || "${as_root[@]}" locale-gen
