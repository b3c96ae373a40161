#!/usr/bin/env bash
# Makes docs/hall.png, the README's picture: the example hall as the player first sees it, its
# cabinets showing a made-up picture of each game (the game's title over a scene in a colour
# of its own, every third one tall, as a vertical game's). The pictures go into a copy of the
# example: the example itself has no snap/, so its pinned frames stay as they are.
#
#   scripts/docs-hall-picture.sh [BUILD_DIR]     (default build; needs its contact_sheet)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build}
[ -x "$build/contact_sheet" ] || { echo "docs-hall-picture: build $build/contact_sheet first (cmake --build $build --target contact_sheet)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/example/KELDORA.MAP" "$root/example/KELDORA.dat" "$work/"
mkdir "$work/snap"
skies=('#101040' '#401018' '#103828' '#302810' '#281040' '#0c2c40')
n=0
# The pairs inside [GAME] … [END]: short name, title.
sed -n '/^\[GAME\]/,/^\[END\]/p' "$work/KELDORA.dat" | tr -d '\r' | grep -v '^\[' | while IFS=, read -r short title; do
  size=320x240 ground=200 ball=150
  if [ $((n % 3)) = 2 ]; then size=224x288 ground=248 ball=180; fi
  convert -size "$size" xc:"${skies[$((n % ${#skies[@]}))]}" \
    -fill '#f0e060' -pointsize 26 -gravity north -annotate +0+24 "$title" \
    -fill '#40c070' -draw "rectangle 0,$ground 320,300" \
    -fill '#f04838' -draw "circle 112,$ball 126,$ball" "$work/snap/$short.png"
  n=$((n + 1))
done
"$build/contact_sheet" "$work/sheet.png" "$work"
convert "$work/sheet.png" -gravity SouthWest -crop 800x600+24+48 +repage "$root/docs/hall.png"
echo "docs/hall.png written" >&2
