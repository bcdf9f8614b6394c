#!/bin/sh
# Regenerates the shipped pictures and the program icon from their sources
# in assets/. Needs rsvg-convert (librsvg2-bin), cjpeg (libjpeg-turbo-progs),
# python3 and the fonts fonts-noto-cjk and fonts-liberation2.
#   tools/art/render.sh            every picture and the icon
#   tools/art/render.sh level5     one picture
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pics="$root/assets/pictures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name width height quality; cjpeg writes baseline JFIF, 3 components
table='title 453 628 81
intro 801 643 84
level3 1003 615 86
level4 890 627 86
level5 871 637 86
level6 895 636 86
level7 951 632 86
level8 742 576 86
level9 977 617 86
level10 789 630 86'

echo "$table" | while read -r name w h q; do
  if [ $# -gt 0 ] && [ "$1" != "$name" ] && [ "$1" != icon-only ]; then continue; fi
  [ "${1:-}" = icon-only ] && continue
  python3 "$pics/src/$name.py" > "$tmp/$name.svg"
  rsvg-convert -w "$w" -h "$h" -b white -o "$tmp/$name.png" "$tmp/$name.svg"
  python3 "$here/png2ppm.py" "$tmp/$name.png" "$tmp/$name.ppm"
  cjpeg -quality "$q" -baseline -outfile "$pics/$name.jpg" "$tmp/$name.ppm"
  # LEX_ART_PREVIEW=dir keeps the intermediate SVG and PNG for a look
  if [ -n "${LEX_ART_PREVIEW:-}" ]; then cp "$tmp/$name.svg" "$tmp/$name.png" "$LEX_ART_PREVIEW/"; fi
  echo "$name.jpg $(wc -c < "$pics/$name.jpg") bytes"
done

if [ $# -eq 0 ] || [ "$1" = icon ] || [ "$1" = icon-only ]; then
  python3 "$here/make_icon.py" "$root/assets/icon/lexarbor.txt" \
    "$root/assets/icon/lexarbor.ico" "$root/assets/icon/lexarbor.png"
  echo "lexarbor.ico $(wc -c < "$root/assets/icon/lexarbor.ico") bytes"
fi
