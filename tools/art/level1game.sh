#!/bin/sh
# Writes the rolling-ball match's pictures from assets/level1game/src/level1game.py
# into assets/level1game/pictures as SVG drawings, each a row of equal cells;
# the match draws them at the device's own scale.  Needs python3.
#   tools/art/level1game.sh               every picture
#   tools/art/level1game.sh boy grass     only these
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src="$root/assets/level1game/src/level1game.py"
out="$root/assets/level1game/pictures"
mkdir -p "$out"
only=" $* "

python3 "$src" list | while read -r name left top w h cells pw ph; do
  case "$only" in "  ") ;; *" $name "*) ;; *) continue ;; esac
  python3 "$src" "$name" > "$out/$name.svg"
  echo "$name.svg $cells cells $(wc -c < "$out/$name.svg") bytes"
done
