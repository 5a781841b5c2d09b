#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# in build/test, and runs every test.
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")" && pwd)
. "$trelisso_root/tools/setup.sh"
trelisso_install_missing
trelisso_build build/test -DCMAKE_BUILD_TYPE=Debug -DTRELISSO_SANITIZE=ON -DTRELISSO_WERROR=ON
cd "$trelisso_root/build/test"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The leak check reads each thread's dynamic TLS; with the sound plug-ins of the real
# player tests that table can hold entries of unloaded modules, and the check itself
# crashes. Not following __tls_get_addr avoids that; leaks are still reported.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$trelisso_root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --output-on-failure -j "${TRELISSO_JOBS:-2}" "$@"
