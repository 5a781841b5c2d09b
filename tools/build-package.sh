#!/usr/bin/env bash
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
cmake -S "$trelisso_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELISSO_TESTS=OFF \
  -DTRELISSO_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$dir" -j "${TRELISSO_JOBS:-2}"
(cd "$dir" && cpack -G DEB) | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
