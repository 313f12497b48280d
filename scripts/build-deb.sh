#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the way Debian builds packages: the programs alone, with the
# compiler and linker flags that dpkg-buildflags gives (all hardening on unless
# DEB_BUILD_MAINT_OPTIONS says otherwise), in BUILD_DIR (default build/deb). The package is
# written to BUILD_DIR/package/.
#   scripts/build-deb.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${1:-build/deb}

# dpkg-buildflags and dpkg-shlibdeps come with the test packages.
scripts/install-packages.sh run test

export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# CMake reads no CPPFLAGS, so the preprocessor's flags go with the compiler's. The flags are
# given on every run, so that a changed DEB_BUILD_MAINT_OPTIONS is not lost to the cache;
# the build type None adds no flag of its own.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DFLEXALIA_BUILD_TESTS=OFF -DFLEXALIA_BUILD_BENCH=OFF >/dev/null
# As dpkg-buildpackage does: every time stamp the build leaves in the package (the files' times
# in the archives, those rcc puts in the program's icon resources) is the time of the latest
# changelog entry, so that two builds of the same sources give the same bytes. The configure
# step has just made the changelog.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$build/debian/changelog.Debian" -S Timestamp)
    export SOURCE_DATE_EPOCH
fi
# What a tree built with another time stamp holds carries that one, and is not built again on
# its own: all of it is.
stamp="$build/source-date-epoch"
if [[ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]]; then
    cmake --build "$build" --target clean >/dev/null
    echo "$SOURCE_DATE_EPOCH" >"$stamp"
fi
cmake --build "$build" -j "${FLEXALIA_JOBS:-$(nproc)}"
rm -rf "$build/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log" >&2; exit 1; }
echo "compiler flags: $cxxflags"
echo "linker flags:   $ldflags"
echo "time stamps:    $(date -u -d "@$SOURCE_DATE_EPOCH" +%FT%TZ) (SOURCE_DATE_EPOCH)"
echo "package:        $(ls "$build"/package/*.deb)"
