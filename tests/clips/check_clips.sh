#!/bin/sh
# check_clips.sh DIR
# Every MP3 under DIR, decoded: mono, peak between -3 and -1 dBFS, and no
# more than 0.2 s below -40 dBFS at either end.
set -u
dir=$1
floor=-40d
failed=0 checked=0

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
find "$dir" -name '*.mp3' > "$tmp/list"
[ -s "$tmp/list" ] || { echo "no clips under $dir"; exit 1; }

while IFS= read -r clip; do
  checked=$((checked + 1))
  sox "$clip" "$tmp/d.wav" 2>/dev/null || { echo "FAIL $clip: does not decode"; failed=$((failed + 1)); continue; }
  ch=$(soxi -c "$tmp/d.wav")
  all=$(soxi -D "$tmp/d.wav")
  peak=$(sox "$tmp/d.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  lead=$(sox "$tmp/d.wav" -n silence 1 0 $floor stat 2>&1 | awk '/^Length/ {print $3}')
  tail=$(sox "$tmp/d.wav" -n reverse silence 1 0 $floor stat 2>&1 | awk '/^Length/ {print $3}')
  verdict=$(awk -v c="$ch" -v p="$peak" -v a="$all" -v l="$lead" -v t="$tail" 'BEGIN {
    if (c != 1) print "channels " c;
    else if (p < -3 || p > -1) print "peak " p " dBFS";
    else if (a - l > 0.2) printf "leading silence %.3f s\n", a - l;
    else if (a - t > 0.2) printf "trailing silence %.3f s\n", a - t;
  }')
  if [ -n "$verdict" ]; then
    echo "FAIL $clip: $verdict"
    failed=$((failed + 1))
  fi
done < "$tmp/list"

echo "clips: $((checked - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
