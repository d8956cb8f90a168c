#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG icons from the SVG. The PNGs are committed, so building never needs this;
# run it after changing the SVG. ImageMagick's own renderer handles the plain shapes the icon
# is drawn with. -strip leaves out the time stamps, so an unchanged SVG gives unchanged files.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  convert -background none -density 96 cz.kvelora.Kvelora.svg -resize "${size}x${size}" \
    -strip "PNG32:icons/cz.kvelora.Kvelora-${size}.png"
done
