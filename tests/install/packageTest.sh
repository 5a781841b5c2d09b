#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package on a real machine: builds it from a release build of its own (the
# test build may carry sanitizers), installs it with apt-get, uses the installed programs
# and removes it again. Whatever fails, the package and any dependency apt-get added are
# removed, so the machine keeps the packages it had. Runs only as root, as CI does.
# Usage: packageTest.sh SOURCE PACKAGE_BUILD_DIR VERSION
set -uo pipefail
source=$1 build=$2 version=$3
skip() { echo "Skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs the tests as root)"
for t in apt-get dpkg-query dpkg-shlibdeps; do
  command -v "$t" > /dev/null || skip "$t is missing (Debian packages apt, dpkg-dev)"
done
dpkg-query -W -f='${db:Status-Abbrev}' trelisso 2> /dev/null | grep -q '^ii' &&
  skip "a trelisso package is installed here already; the test would replace it"

work=$(mktemp -d)
log=$work/log
installed() { dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 ~ /^i/ {print $1}' | sort; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >> "$log" 2>&1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cleanup() {
  apt purge trelisso
  # Dependencies the installation brought in go again, and nothing else.
  mapfile -t added < <(comm -13 "$work/before" <(installed))
  [ ${#added[@]} -eq 0 ] || apt purge "${added[@]}"
  if ! installed | cmp -s - "$work/before"; then
    echo "FAIL: the machine's packages differ from before the test:"
    diff "$work/before" <(installed)
    failures=$((failures + 1))
  fi
  [ -e /usr/bin/trelisso-cli ] && fail "/usr/bin/trelisso-cli is still there after removal"
  [ $failures -eq 0 ] || { echo "--- log"; tail -40 "$log"; }
  rm -rf "$work"
  [ $failures -eq 0 ] && echo "Package installed, used and removed"
  exit $((failures > 0))
}

"$source/tools/build-package.sh" "$build" > "$work/build.log" 2>&1
deb=$(tail -1 "$work/build.log")
if [ ! -f "$deb" ]; then
  echo "FAIL: the package was not built"; tail -40 "$work/build.log"; rm -rf "$work"; exit 1
fi
# Taken after the build, which installs what the build lacks.
installed > "$work/before"
trap cleanup EXIT
# Debian's checker: no error and no warning (an override carries its reason beside it).
if command -v lintian > /dev/null; then
  lintian --no-tag-display-limit "$deb" > "$work/lintian" 2>&1
  grep -q '^[EW]: ' "$work/lintian" && fail "lintian $deb: $(grep '^[EW]: ' "$work/lintian")"
else
  echo "lintian is not installed: the package was not checked (Debian package lintian)"
fi
apt install --no-install-recommends "$deb" || { fail "apt-get install $deb"; exit; }

# The programs run from /usr/bin, without the build folder and without a display.
for p in trelisso velomar trelisso-cli velomar-cli; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "/usr/bin/$p" --version 2>&1)
  [ "$(echo "$out" | tr 'A-Z' 'a-z')" = "$p $version" ] || fail "$p --version: $out"
done
/usr/bin/trelisso-cli --help > "$work/help" 2>&1 || fail "trelisso-cli --help: $(cat "$work/help")"
grep -q '^Usage: trelisso-cli' "$work/help" || fail "trelisso-cli --help printed: $(head -3 "$work/help")"
languages=$(/usr/bin/velomar-cli languages 2>&1) || fail "velomar-cli languages: $languages"
grep -qx 'Dutch' <<< "$languages" || fail "velomar-cli languages lacks Dutch: $(head -3 <<< "$languages")"
cp "$source/tests/data/import-whisperx-pretty-speakers.json" "$work/talk.json"
(cd "$work" && /usr/bin/trelisso-cli import talk.json > "$work/import" 2>&1) || fail "import: $(cat "$work/import")"
grep -q '<conversation' "$work/talk.xml" 2> /dev/null || fail "the import wrote no transcript: $(cat "$work/import")"

# The desktop sees the menu entries, the icons and the compiled file types; the manual
# pages, the user guide and the licence are in place, and the windows find their
# catalogues beside /usr/bin.
for f in applications/io.github.trelisso.Trelisso.desktop applications/io.github.trelisso.Velomar.desktop \
  icons/hicolor/48x48/apps/trelisso.png icons/hicolor/scalable/apps/velomar.svg \
  metainfo/io.github.trelisso.Trelisso.metainfo.xml mime/application/x-trelisso-transcript+xml.xml \
  man/man1/trelisso.1.gz man/man1/velomar-cli.1.gz trelisso/guide/index.html doc/trelisso/copyright \
  trelisso/translations/trelisso_nl.qm trelisso/translations/trelisso_en.qm; do
  [ -f "/usr/share/$f" ] || fail "/usr/share/$f is missing after installation"
done
