#!/bin/sh
# Regenerates the shipped pictures and the program icon from their sources:
# assets/pictures/src/<name>.py prints an SVG, rsvg-convert rasterises it at
# the picture's size, cjpeg writes the baseline JPEG; tools/art/make_icon.py
# builds assets/icon/lexarbor.ico and .png from assets/icon/lexarbor.txt, and
# the desktop's icon sizes from assets/icon/lexarbor.svg.
# Needs librsvg2-bin, libjpeg-turbo-progs, netpbm, python3, python3-pil,
# fonts-noto-cjk and fonts-liberation2.
#   tools/art/render.sh                 everything
#   tools/art/render.sh level5 icon     only these
#   LEX_ART_PREVIEW=dir tools/art/render.sh ...   also keeps the SVG and PNG
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pics="$root/assets/pictures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name width height JPEG-quality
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

wanted() {
  [ -z "$only" ] && return 0
  case " $only " in *" $1 "*) return 0 ;; esac
  return 1
}
only="$*"

echo "$table" | while read -r name w h q; do
  wanted "$name" || continue
  PYTHONPATH="$pics/src" python3 "$pics/src/$name.py" > "$tmp/$name.svg"
  rsvg-convert -w "$w" -h "$h" -b white -o "$tmp/$name.png" "$tmp/$name.svg"
  pngtopnm -mix -background white "$tmp/$name.png" > "$tmp/$name.ppm"
  cjpeg -quality "$q" -baseline -outfile "$pics/$name.jpg" "$tmp/$name.ppm"
  if [ -n "${LEX_ART_PREVIEW:-}" ]; then cp "$tmp/$name.svg" "$tmp/$name.png" "$LEX_ART_PREVIEW/"; fi
  echo "$name.jpg $(wc -c < "$pics/$name.jpg") bytes"
done

if wanted icon; then
  # The desktop's sizes, from the same house on its grid (lexarbor.svg);
  # 16 x 16 is the pixel map itself.  The .ico holds them all.
  set --
  for n in 22 24 32 48 64 128 256; do
    rsvg-convert -w "$n" -h "$n" -o "$root/assets/icon/lexarbor-$n.png" "$root/assets/icon/lexarbor.svg"
    set -- "$@" "$root/assets/icon/lexarbor-$n.png"
  done
  python3 "$here/make_icon.py" "$root/assets/icon/lexarbor.txt" \
    "$root/assets/icon/lexarbor.ico" "$root/assets/icon/lexarbor.png" "$@"
  echo "lexarbor.ico $(wc -c < "$root/assets/icon/lexarbor.ico") bytes"
fi
