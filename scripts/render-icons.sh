#!/usr/bin/env bash
# Renders the icon's PNG sizes (and the window's own icon) from its one drawing,
# data/icons/hicolor/scalable/apps/crumbsweep.svg. Run after changing the drawing
# and commit the PNGs; needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
drawing=data/icons/hicolor/scalable/apps/crumbsweep.svg
for size in 16 22 24 32 48 64 128 256; do
    folder=data/icons/hicolor/${size}x${size}/apps
    mkdir -p "$folder"
    rsvg-convert --width "$size" --height "$size" "$drawing" --output "$folder/crumbsweep.png"
done
cp data/icons/hicolor/64x64/apps/crumbsweep.png src/app/resources/crumbsweep.png
