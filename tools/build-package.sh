#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the four programs: installs what is missing, makes a
# release build of its own in build/package (or the folder given) and runs cpack -G DEB.
# Prints the package's path as its last line.
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")/.." && pwd)
. "$trelisso_root/tools/setup.sh"
trelisso_install_missing
dir=${1:-$trelisso_root/build/package}
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening flags (stack protector, fortified functions, read-only relocations
# bound at start), as dpkg-buildflags gives them to every package of the distribution.
flags=()
if command -v dpkg-buildflags > /dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
# The maintainer, as Debian's tools take it.
if [ -n "${DEBEMAIL:-}" ]; then flags+=(-DTRELISSO_MAINTAINER="${DEBFULLNAME:-$DEBEMAIL} <$DEBEMAIL>"); fi
cmake -S "$trelisso_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELISSO_TESTS=OFF \
  -DTRELISSO_BENCH=OFF "${launcher[@]}" "${flags[@]}" > /dev/null
cmake --build "$dir" -j "${TRELISSO_JOBS:-2}"
(cd "$dir" && cpack -G DEB) | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
