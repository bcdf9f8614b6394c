#!/bin/sh
# Renders the letter-shooting pictures from their SVG sources:
# assets/lettershoot/scene.svg -> scene.jpg (opaque), trees.svg -> trees.png (with alpha).
# Needs rsvg-convert (librsvg2-bin), cjpeg (libjpeg-turbo-progs) and pngtopnm (netpbm).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/assets/lettershoot
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rsvg-convert -w 642 -h 482 -b '#ffffff' "$here/scene.svg" -o "$tmp/scene.png"
pngtopnm -mix -background white "$tmp/scene.png" > "$tmp/scene.ppm"
cjpeg -quality 92 -optimize "$tmp/scene.ppm" > "$here/scene.jpg"

rsvg-convert -w 409 -h 163 "$here/trees.svg" -o "$here/trees.png"
