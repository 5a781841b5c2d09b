#!/usr/bin/env bash
# Installs what is missing, builds a release in build/release and starts the
# corrector on the bundled demo transcript.
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")" && pwd)
. "$trelisso_root/tools/setup.sh"
trelisso_install_missing
trelisso_build build/release -DCMAKE_BUILD_TYPE=Release -DTRELISSO_TESTS=OFF -DTRELISSO_BENCH=OFF
bin="$trelisso_root/build/release/app"
if [ -x "$bin/trelisso" ]; then
  # Work on a copy, so the bundled demo stays as it is.
  demo=$(mktemp -d "${TMPDIR:-/tmp}/trelisso-demo.XXXXXX")
  cp "$trelisso_root"/demo/* "$demo"/
  exec "$bin/trelisso" "$demo/interview.xml" "$@"
fi
exec "$bin/trelisso-cli" --help
