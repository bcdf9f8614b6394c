#!/bin/sh
# make_clip.sh OUT.mp3 TEXT [VOICE]
# make_clip.sh --phones TEXT [VOICE]
# Speaks TEXT and writes it as a mono 22,050 Hz MP3 for a learner: edges
# trimmed to a short pad, peak normalised to about -2 dBFS.  With --phones
# it prints the phones the flite voice would say instead.
# VOICE: flite:rms (default; the comparison in compare_voices.sh chose it),
# flite:<voice>, espeak:<voice>, festival:slt.
set -eu

out=$1
text=$2
voice=${3:-flite:rms}
# Words flite's own lexicon lacks and would guess wrongly, said as a
# dictionary gives them.
lexicon=$(dirname "$0")/lexicon.txt

# Pads kept before the first and after the last sound. Decoders that ignore
# the encoder's delay add about 0.08 s to the lead, so it stays short.
lead=0.01
tail=0.03
# Level that counts as sound when trimming (dB below full scale, after a
# first normalisation).
floor=-50d
target=-2

if [ "$out" = --phones ]; then
  flite -voice "${voice#flite:}" -add_lex "$lexicon" -ps -t "$text" -o none
  exit
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# "..." in a key marks a split phrase ("calm ...down"); say it whole.
spoken=$(printf '%s' "$text" | sed 's/\.\.\.*/ /g; s/  */ /g; s/^ //; s/ $//')

case $voice in
  festival:slt)
    printf '%s\n' "$spoken" > "$tmp/text.txt"
    text2wave -eval '(voice_cmu_us_slt_arctic_hts)' "$tmp/text.txt" -o "$tmp/raw.wav" ;;
  espeak:*)
    espeak-ng -v "${voice#espeak:}" -w "$tmp/raw.wav" -- "$spoken" ;;
  flite:*)
    flite -voice "${voice#flite:}" -add_lex "$lexicon" -t "$spoken" -o "$tmp/raw.wav" ;;
  *)
    echo "make_clip.sh: unknown voice $voice" >&2; exit 2 ;;
esac

# Mono, 22,050 Hz, DC removed; trim both edges at the floor, fade the cut
# edges so they do not click, keep a short pad, then set the peak.
sox -R "$tmp/raw.wav" -b 16 -c 1 "$tmp/mono.wav" gain -6 rate -v 22050 highpass 40 norm -1
sox -R "$tmp/mono.wav" "$tmp/cut.wav" \
  silence 1 0 "$floor" reverse silence 1 0 "$floor" reverse
sox -R "$tmp/cut.wav" "$tmp/trim.wav" fade h 0.005 -0 0.01 pad "$lead" "$tail" norm "$target"

lame --quiet -m m -b 64 --resample 22.05 "$tmp/trim.wav" "$tmp/clip.mp3"

# The encoder moves the decoded peak by up to a decibel or so, and not in
# step with the gain; retune the gain a few times on the decoded result and
# keep the encoding whose peak came nearest the target.
gain=0
best=99
for try in 1 2 3 4; do
  peak=$(sox "$tmp/clip.mp3" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  miss=$(awk -v p="$peak" -v t="$target" 'BEGIN { d = t - p; print (d < 0 ? -d : d) }')
  if awk -v m="$miss" -v b="$best" 'BEGIN { exit !(m < b) }'; then
    best=$miss
    cp "$tmp/clip.mp3" "$tmp/best.mp3"
  fi
  awk -v m="$miss" 'BEGIN { exit !(m <= 0.25) }' && break
  [ "$try" = 4 ] && break
  gain=$(awk -v p="$peak" -v t="$target" -v g="$gain" 'BEGIN { print g + (t - p) * 0.7 }')
  sox -R "$tmp/trim.wav" "$tmp/fixed.wav" gain "$gain"
  lame --quiet -m m -b 64 --resample 22.05 "$tmp/fixed.wav" "$tmp/clip.mp3"
done

mkdir -p "$(dirname "$out")"
mv "$tmp/best.mp3" "$out"
