#!/usr/bin/env bash
# Peak memory of the stage runner when the first word screen of FLASH2 asks
# for survey.mp3, with the ordinary clip there and with files that only carry
# its name: an hour of lossless silence (when sox is installed) and two
# minutes of 8 kbit/s MPEG frames in 122 KB.  Each against the ordinary run.
#   bench/core/clip_kinds.sh [build]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/bin/lexstage" "$work/"
cp -r "$build/bin/sounds" "$work/sounds"
ordinary="$work/ordinary.mp3"
cp "$work/sounds/book1/1/survey.mp3" "$ordinary"
echo "3 click 270 374" >"$work/clicks.txt"  # into the first word screen

# 1,700 frames of MPEG-2.5 Layer III silence, 72 bytes each.
python3 -c '
import sys
frame = bytes([0xFF, 0xE3, 0x18, 0xC4]) + bytes(68)
sys.stdout.buffer.write(frame * 1700)' >"$work/slow-frames.mp3"
kinds=(ordinary.mp3 slow-frames.mp3)
if command -v sox >/dev/null; then
  sox -D -n -r 8000 -c 1 -b 16 "$work/hour.flac" trim 0 3600
  kinds+=(hour.flac)
fi

peak_kb() {
  cp "$work/$1" "$work/sounds/book1/1/survey.mp3"
  (cd "$work" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" \
    /usr/bin/time -f %M ./lexstage --resource FLASH2 --frames 60 --script clicks.txt --sound sdl \
    --wait-sound 3000 --log /dev/null 2>&1 >/dev/null | tail -1)
}

floor=$(peak_kb ordinary.mp3)
for kind in "${kinds[@]}"; do
  kb=$(peak_kb "$kind")
  printf '%-16s %7d KB bytes %7d  peak / ordinary %.2f\n' "$kind" "$kb" "$(stat -c %s "$work/$kind")" \
    "$(echo "$kb / $floor" | bc -l)"
done
