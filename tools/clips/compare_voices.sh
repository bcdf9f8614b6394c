#!/bin/bash
# compare_voices.sh [WORKDIR]
# Speaks every headword of both level tables with each candidate voice
# through make_clip.sh, then scores the voices: a speech recogniser
# (pocketsphinx, US English model, open vocabulary) transcribes each decoded
# clip, and a clip counts as understood when the transcript equals the
# headword. Also reports mean clip length and the voice's native rate.
# Needs pocketsphinx and pocketsphinx-en-us (evaluation only, not the build).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$(mktemp -d)}
jobs=${JOBS:-4}
voices=${VOICES:-"festival:slt espeak:en-us espeak:en-gb espeak:en-gb-x-rp flite:slt flite:rms flite:awb flite:kal16 flite:kal"}

cut -f1 "$root/assets/words/level1.tsv" "$root/assets/words/level2.tsv" > "$work/keys.txt"

one() {  # voice index key
  local voice=$1 i=$2 key=$3 dir=$work/${1//:/_}
  "$here/make_clip.sh" "$dir/$i.mp3" "$key" "$voice"
  sox "$dir/$i.mp3" -r 16000 -b 16 "$dir/$i.wav"
  pocketsphinx_continuous -infile "$dir/$i.wav" -logfn /dev/null 2>/dev/null \
    | tr '\n' ' ' > "$dir/$i.txt"
}
export -f one
export here work

for v in $voices; do
  mkdir -p "$work/${v//:/_}"
  awk -v v="$v" '{ printf "%s\t%d\t%s\n", v, NR, $0 }' "$work/keys.txt"
done | tr '\n' '\0' | xargs -0 -P "$jobs" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r v i k <<< "$1"; one "$v" "$i" "$k"' _ {}

norm() { tr 'A-Z' 'a-z' | sed "s/[^a-z' ]/ /g; s/  */ /g; s/^ //; s/ \$//"; }
printf '%-20s %8s %8s %9s\n' voice understood "mean s" "native Hz"
for v in $voices; do
  dir=$work/${v//:/_} n=0 ok=0 total=0
  while IFS= read -r key; do
    n=$((n + 1))
    want=$(printf '%s' "$key" | norm)
    got=$(norm < "$dir/$n.txt")
    [ "$want" = "$got" ] && ok=$((ok + 1))
    printf '%s\t%s\t%s\n' "$v" "$key" "$got" >> "$work/transcripts.tsv"
  done < "$work/keys.txt"
  mean=$(for f in "$dir"/*.mp3; do soxi -D "$f"; done | awk '{ s += $1 } END { printf "%.2f", s / NR }')
  case $v in
    festival:*) raw=32000 ;;
    espeak:*) raw=22050 ;;
    flite:kal) raw=8000 ;;
    flite:*) raw=16000 ;;
  esac
  printf '%-20s %4d/%-3d %8s %9s\n' "$v" "$ok" "$n" "$mean" "$raw"
done
echo "transcripts: $work/transcripts.tsv"
