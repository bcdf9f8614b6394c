#!/bin/bash
# compare_voices.sh [WORKDIR]
# Speaks every headword of both level tables with each candidate voice
# through make_clip.sh and scores how well a listener that does not know the
# voice understands it. The listener is a speech recogniser (pocketsphinx,
# US English model) given the decoded clip:
#   open    transcript equals the headword, any English allowed
#   closed  the headword is picked out of all headwords (those in the
#           recogniser's dictionary), as a learner who knows the list would
#   noise   the same, with pink noise mixed in $SNR dB (default 20) below
#           the speech (RMS)
#   music   the same, over a stretch of the rolling-ball match's music, both
#           at their shipped levels, as the student hears clips in that game
# Also prints the mean clip length. Needs pocketsphinx and
# pocketsphinx-en-us (for this comparison only; the build does not).
# Clips and their transcripts already in WORKDIR are kept, so a second run
# with another SNR only redoes the noise scores.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$(mktemp -d)}
jobs=${JOBS:-4}
snr=${SNR:-20}
voices=${VOICES:-"festival:slt espeak:en-us espeak:en-gb espeak:en-gb-x-rp flite:slt flite:rms flite:awb flite:kal16 flite:kal"}
dict=/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict

sox "$root/assets/level1game/sounds/bg.mp3" -r 16000 -b 16 -c 1 "$work/music.wav"
cut -f1 "$root/assets/words/level1.tsv" "$root/assets/words/level2.tsv" > "$work/keys.txt"

# The closed set: headwords whose every word the recogniser knows.
: > "$work/known.txt"
alts=()
n=0
while IFS= read -r key; do
  n=$((n + 1))
  words=$(printf '%s' "$key" | tr 'A-Z' 'a-z')
  known=1
  for w in $words; do grep -q "^$w " "$dict" || known=0; done
  if [ $known = 1 ]; then
    echo "$n" >> "$work/known.txt"
    alts+=("$words")
  fi
done < "$work/keys.txt"
{ echo "#JSGF V1.0;"; echo "grammar headwords;"; printf 'public <w> = %s' "${alts[0]}"
  printf ' | %s' "${alts[@]:1}"; echo ";"; } > "$work/headwords.jsgf"

one() {  # voice index key
  local voice=$1 i=$2 key=$3 dir=$work/${1//:/_}
  local listen="pocketsphinx_continuous -logfn /dev/null"
  if [ ! -s "$dir/$i.closed" ]; then
    "$here/make_clip.sh" "$dir/$i.mp3" "$key" "$voice"
    sox "$dir/$i.mp3" -r 16000 -b 16 "$dir/$i.wav"
    $listen -infile "$dir/$i.wav" 2>/dev/null | tr '\n' ' ' > "$dir/$i.open"
    $listen -infile "$dir/$i.wav" -jsgf "$work/headwords.jsgf" 2>/dev/null | tr '\n' ' ' > "$dir/$i.closed"
  fi
  local len speech
  len=$(soxi -D "$dir/$i.wav")
  speech=$(sox "$dir/$i.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  sox -n -r 16000 -b 16 -c 1 "$dir/$i.pink.wav" synth "$len" pinknoise
  local pink
  pink=$(sox "$dir/$i.pink.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  sox -m -v 1 "$dir/$i.wav" -v "$(awk -v s="$speech" -v p="$pink" -v snr="$snr" 'BEGIN { print 10 ^ ((s - snr - p) / 20) }')" \
    "$dir/$i.pink.wav" "$dir/$i.mix.wav" norm -1
  $listen -infile "$dir/$i.mix.wav" -jsgf "$work/headwords.jsgf" 2>/dev/null | tr '\n' ' ' > "$dir/$i.noise"
  sox "$work/music.wav" "$dir/$i.bg.wav" trim $(( (i * 37) % 180 )) "$len"
  sox -m -v 1 "$dir/$i.wav" -v 1 "$dir/$i.bg.wav" "$dir/$i.over.wav"
  $listen -infile "$dir/$i.over.wav" -jsgf "$work/headwords.jsgf" 2>/dev/null | tr '\n' ' ' > "$dir/$i.music"
}
export -f one
export here work snr

for v in $voices; do
  mkdir -p "$work/${v//:/_}"
  awk -v v="$v" '{ printf "%s\t%d\t%s\n", v, NR, $0 }' "$work/keys.txt"
done | tr '\n' '\0' | xargs -0 -P "$jobs" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r v i k <<< "$1"; one "$v" "$i" "$k"' _ {}

norm() { tr 'A-Z' 'a-z' | sed "s/[^a-z' ]/ /g; s/  */ /g; s/^ //; s/ \$//"; }
score() {  # dir suffix index-list
  local ok=0 total=0 i want got
  while IFS= read -r i; do
    total=$((total + 1))
    want=$(sed -n "${i}p" "$work/keys.txt" | norm)
    got=$(norm < "$1/$i.$2")
    [ "$want" = "$got" ] && ok=$((ok + 1))
  done < "$3"
  echo "$ok/$total"
}
seq 1 "$(wc -l < "$work/keys.txt")" > "$work/all.txt"
printf '%-20s %8s %8s %8s %8s %7s\n' voice open closed noise music "mean s"
for v in $voices; do
  dir=$work/${v//:/_}
  mean=$(for f in "$dir"/*.mp3; do soxi -D "$f"; done | awk '{ s += $1 } END { printf "%.2f", s / NR }')
  printf '%-20s %8s %8s %8s %8s %7s\n' "$v" "$(score "$dir" open "$work/all.txt")" \
    "$(score "$dir" closed "$work/known.txt")" "$(score "$dir" noise "$work/known.txt")" \
    "$(score "$dir" music "$work/known.txt")" "$mean"
done
