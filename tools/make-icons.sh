#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the programs' SVG icons into the PNG sizes of the icon theme
# (packaging/icons/hicolor/NxN/apps/). Run after changing an SVG and commit the PNGs, so
# a build needs no SVG renderer. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
icons=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
for name in trelisso velomar; do
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$icons/$name.svg" -o "$icons/hicolor/${size}x${size}/apps/$name.png"
  done
done
