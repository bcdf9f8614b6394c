#!/bin/sh
# Snapshots of the first letter-shooting movie through the stage runner:
# cards rising (frame 5), all out (20), a hit (26), a miss while flying back
# (70), the over screen (1782) and the game restarted (1800).
#   tools/lettershoot/snapshots.sh <build dir> <output dir>
# Seed 5 deals "y" to the pink card in the first turn and "a" to the red one
# in the second; the blue card is shot there for a miss.
set -eu
build=$1
out=$2
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat > "$script" <<'END'
1 move 300 120
24 move 85 223
25 click 85 223
66 click 192 190
1790 click 560 452
END
"$build/bin/lexstage" --resource FLASH5 --seed 5 --frames 1800 --script "$script" \
  --snap 5,20,26,70,1782,1800 --out "$out" --log "$out/log.txt"
