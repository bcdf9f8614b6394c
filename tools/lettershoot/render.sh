#!/bin/sh
# Renders the letter-shooting pictures from their SVG sources:
# assets/lettershoot/scene.svg -> scene.jpg (opaque), trees.svg -> trees.png (with alpha).
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and cjpeg (libjpeg-turbo-progs).
set -eu
here=$(cd "$(dirname "$0")/../../assets/lettershoot" && pwd)

rsvg-convert -w 642 -h 482 -b '#ffffff' "$here/scene.svg" \
  | convert png:- -alpha off ppm:- \
  | cjpeg -quality 92 -optimize > "$here/scene.jpg"

rsvg-convert -w 409 -h 163 "$here/trees.svg" -o "$here/trees.png"
