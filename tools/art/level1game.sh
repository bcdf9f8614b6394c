#!/bin/sh
# Renders the rolling-ball match's pictures from assets/level1game/src/match.py
# into assets/level1game/pictures: the scenery as a JPEG (opaque), the others
# as PNG with alpha, each a row of equal cells.
# Needs rsvg-convert (librsvg2-bin), cjpeg (libjpeg-turbo-progs) and python3.
#   tools/art/level1game.sh               every picture
#   tools/art/level1game.sh boy grass     only these
#   LEX_ART_PREVIEW=dir tools/art/level1game.sh ...   also keeps the SVG
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src="$root/assets/level1game/src/match.py"
out="$root/assets/level1game/pictures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
only=" $* "

python3 "$src" list | while read -r name left top w h cells pw ph; do
  case "$only" in "  ") ;; *" $name "*) ;; *) continue ;; esac
  python3 "$src" "$name" > "$tmp/$name.svg"
  if [ "$name" = scenery ]; then
    rsvg-convert -b white -o "$tmp/$name.png" "$tmp/$name.svg"
    python3 "$here/png2ppm.py" "$tmp/$name.png" "$tmp/$name.ppm"
    cjpeg -quality 90 -optimize -outfile "$out/$name.jpg" "$tmp/$name.ppm"
    file="$name.jpg"
  else
    rsvg-convert -o "$out/$name.png" "$tmp/$name.svg"
    file="$name.png"
  fi
  if [ -n "${LEX_ART_PREVIEW:-}" ]; then cp "$tmp/$name.svg" "$LEX_ART_PREVIEW/"; fi
  echo "$file ${pw}x$ph $(wc -c < "$out/$file") bytes"
done
