#!/bin/bash
# SPDX-License-Identifier: MIT
# Renders the splash picture res/splash.jpg (500 × 230): a dusk sky over teal hills, with the
# pairs of the transcription (Cyrillic letter and its Latin spelling) drifting across the sky.
# Needs ImageMagick 6 (`convert`) and the DejaVu fonts. Run from anywhere; rewrites the JPEG.
set -euo pipefail

out="$(cd "$(dirname "$0")" && pwd)/splash.jpg"
font=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
[ -r "$font" ] || { echo "missing font: $font" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Sky: deep blue-green above, warm gold at the horizon.
convert -size 500x230 gradient:'#0e3b52'-'#f3c77d' "$tmp/sky.png"

# The sun with a soft glow, low over the hills on the right.
convert -size 500x230 xc:none \
    -fill 'rgba(255,236,180,0.55)' -draw 'circle 372,132 372,82' -blur 0x18 \
    -fill '#fff1c8' -draw 'circle 372,132 372,104' "$tmp/sun.png"

# Rows of letter pairs, faint, each row shifted so that the columns do not line up.
rows=(
    "А a   Б b   В v   Г g   Д d   Е e   Ё ě   Ж ž   З z   И i   Й j   К k"
    "Л l   М m   Н n   О o   П p   Р r   С s   Т t   У u   Ф f   Х ch"
    "Ц c   Ч č   Ш š   Щ šč   Ъ §   Ы y   Ь *   Э é   Ю ju   Я ja"
    "А a   Б b   В v   Г g   Д d   Е e   Ё ě   Ж ž   З z   И i   Й j"
    "К k   Л l   М m   Н n   О o   П p   Р r   С s   Т t   У u   Ф f"
)
letters=(convert -size 500x230 xc:none -font "$font" -pointsize 15 -fill 'rgba(255,255,255,0.22)')
offsets=(10 -22 4 -30 -8)
for i in "${!rows[@]}"; do
    letters+=(-annotate "$(printf "%+d%+d" "${offsets[i]}" $((26 + 24 * i)))" "${rows[i]}")
done
"${letters[@]}" "$tmp/letters.png"

# Three ranges of hills, lighter behind, darkest in front (where the title stands on it).
convert -size 500x230 xc:none \
    -fill '#3f8f8a' -draw "path 'M 0,150 C 80,112 150,118 230,140 C 310,162 390,104 500,122 L 500,230 L 0,230 Z'" \
    -fill '#236e6c' -draw "path 'M 0,170 C 90,140 190,150 270,168 C 350,186 430,150 500,158 L 500,230 L 0,230 Z'" \
    -fill '#0f4a4c' -draw "path 'M 0,150 C 70,146 150,168 230,190 C 310,212 420,196 500,206 L 500,230 L 0,230 Z'" \
    "$tmp/hills.png"

convert "$tmp/sky.png" "$tmp/sun.png" -composite "$tmp/letters.png" -composite \
    "$tmp/hills.png" -composite -strip -quality 90 -sampling-factor 4:2:0 "$out"
echo "wrote $out"
