#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then configures and builds the named presets (default: release)
# with FLEXALIA_JOBS parallel jobs (default: one per processor).
# The program preset needs only the packages of building and running; every other preset
# builds tests or benchmarks and needs the test packages too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

presets=("$@")
[[ ${#presets[@]} -eq 0 ]] && presets=(release)

lists=(run)
for preset in "${presets[@]}"; do
    [[ "$preset" == program ]] || { lists=(run test); break; }
done
"$top/scripts/install-packages.sh" "${lists[@]}"
# The web edition ships an npm package and its tests run another.
for preset in "${presets[@]}"; do
    [[ "$preset" != web ]] || { "$top/scripts/install-npm.sh"; break; }
done

for preset in "${presets[@]}"; do
    if [[ ! -f "build/$preset/CMakeCache.txt" ]]; then
        if [[ "$preset" == web ]]; then
            # emscripten's toolchain and node as the runner of the tests.
            emcmake cmake --preset "$preset" >/dev/null
        else
            cmake --preset "$preset" >/dev/null
        fi
    fi
    cmake --build --preset "$preset" -j "${FLEXALIA_JOBS:-$(nproc)}"
done
