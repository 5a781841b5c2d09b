# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs what a fresh Debian/Ubuntu machine lacks.
# Only calls apt-get when a package is missing, so a second run builds at once.

trelisso_packages=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libpugixml-dev libsimdjson-dev
  qtkeychain-qt6-dev libzip-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  # The windows' translations: lupdate and lrelease with their CMake functions, and Qt's own
  # Dutch (qtbase_nl) for the standard buttons.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # Spelling in the memo: Hunspell and the Dutch and English dictionaries.
  libhunspell-dev hunspell-nl hunspell-en-us
  # The DOCX export test reads the file back with a real reader, the TextGrid export's with Praat.
  python3-docx praat
  # Playback: WAV and MP4 (-good), MPEG program and transport streams of .mpg, .vob
  # and .mts (-bad), MP3, AAC and H.264 decoders (-libav).
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  # The player drives GStreamer directly (scaletempo keeps the pitch at any speed).
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  fonts-dejavu-core dbus dbus-x11 gnome-keyring dash
  # The recovery test drives the real window on a virtual display.
  xvfb xdotool
  # The desktop files are checked with the freedesktop.org tools; the Debian package is
  # built with dpkg-shlibdeps (dpkg-dev, file) and installed with apt-get.
  desktop-file-utils appstream shared-mime-info dpkg-dev file
  # Debian's own package checker reads the .deb; groff checks the manual pages.
  lintian groff-base
  # The job-array test runs a Slurm cluster of this one machine.
  slurm-wlm munge
  # The Windows script is run by wine's cmd in the tests (wine pulls in wine64 here).
  wine wine64
  # The subtitle tests read the exports back with ffmpeg and with the W3C WebVTT parser
  # (npm's webvtt-parser, installed below into tools/webvtt/node_modules).
  ffmpeg nodejs)
# NodeSource's nodejs brings its own npm and conflicts with Debian's.
command -v npm >/dev/null 2>&1 || trelisso_packages+=(npm)

# The npm packages of tools/webvtt, pinned by its package-lock.json.
trelisso_install_node_tools() {
  local dir="$trelisso_root/tools/webvtt"
  [ -f "$dir/node_modules/webvtt-parser/parser.js" ] && return 0
  command -v npm >/dev/null 2>&1 || return 0
  echo "Installing the npm packages of tools/webvtt"
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error ||
    echo "npm could not install webvtt-parser; the WebVTT read-back tests will fail" >&2
}

trelisso_install_missing() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing=()
  for p in "${trelisso_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
      return 1
  fi
  trelisso_install_node_tools
}

# trelisso_build <dir> <cmake args...>
trelisso_build() {
  local dir=$1; shift
  cmake -S "$trelisso_root" -B "$trelisso_root/$dir" -G Ninja "$@" &&
    cmake --build "$trelisso_root/$dir" -j "${TRELISSO_JOBS:-2}"
}
