#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release in build/release and starts the
# corrector on the demo interview (data/demo): its WhisperX result is imported and its
# recording opened.
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")" && pwd)
. "$trelisso_root/tools/setup.sh"
trelisso_install_missing
trelisso_build build/release -DCMAKE_BUILD_TYPE=Release -DTRELISSO_TESTS=OFF -DTRELISSO_BENCH=OFF
app="$trelisso_root/build/release/app"
if [ -f "$app/trelisso/trelisso" ]; then
  # Work on a copy outside the repository: the import writes interview.xml next to
  # the JSON, and the corrections are saved there.
  demo=$(mktemp -d "${TMPDIR:-/tmp}/trelisso-demo.XXXXXX")
  cp "$trelisso_root"/data/demo/interview.json "$trelisso_root"/data/demo/interview.wav "$demo"/
  echo "Demo working folder: $demo"
  exec "$app/trelisso/trelisso" "$demo/interview.json" "$@"
fi
exec "$app/trelisso-cli/trelisso-cli" --help
