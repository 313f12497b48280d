#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the named lists that are missing; a list NAME is
# scripts/packages-NAME.txt:
#   run    what building and running the program need
#   test   what the tests add
# With no name, both. When all are present it does nothing else: no package index refresh,
# no network.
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

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: packages ${missing[*]} are missing; run this as root or install sudo" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg may be running (an update, another build): wait for it rather than fail.
wait_lock=(-o DPkg::Lock::Timeout=900)
"${as_root[@]}" apt-get "${wait_lock[@]}" update -q
"${as_root[@]}" apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
