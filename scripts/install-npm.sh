#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the npm packages of package-lock.json into node_modules/, exactly as locked: the
# zip writer that the list workshop ships and the accessibility engine that the page tests
# run. When they are there for this lock already it does nothing, and needs no network.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
stamp=node_modules/.installed-lock.json
if [[ -f "$stamp" ]] && cmp -s package-lock.json "$stamp"; then
    exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
    echo "error: npm is needed to install the packages of package-lock.json" >&2
    exit 1
fi
echo "Installing the npm packages of package-lock.json"
npm ci --no-audit --no-fund --ignore-scripts
cp package-lock.json "$stamp"
