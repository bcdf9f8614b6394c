#!/bin/sh
# make_clip.sh OUT.mp3 TEXT [VOICE]
# Speaks TEXT and writes it as a mono 22,050 Hz MP3 for a learner: edges
# trimmed to a short pad, peak normalised to about -2 dBFS.
# VOICE: flite:rms (default; the comparison in compare_voices.sh chose it),
# flite:<voice>, espeak:<voice>, festival:slt.
set -eu

out=$1
text=$2
voice=${3:-flite:rms}

# Pads kept before the first and after the last sound. Decoders that ignore
# the encoder's delay add about 0.08 s to the lead, so it stays short.
lead=0.01
tail=0.03
# Level that counts as sound when trimming (dB below full scale, after a
# first normalisation).
floor=-50d
target=-2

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
    flite -voice "${voice#flite:}" -t "$spoken" -o "$tmp/raw.wav" ;;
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

# The encoder moves the decoded peak by up to a decibel or so; correct the
# gain on the decoded result until it sits near the target.
gain=0
for try in 1 2 3; do
  peak=$(sox "$tmp/clip.mp3" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  gain=$(awk -v p="$peak" -v t="$target" -v g="$gain" 'BEGIN { d = t - p; if (d > 0.3 || d < -0.3) print g + d; else print "ok" }')
  [ "$gain" = ok ] && break
  sox -R "$tmp/trim.wav" "$tmp/fixed.wav" gain "$gain"
  lame --quiet -m m -b 64 --resample 22.05 "$tmp/fixed.wav" "$tmp/clip.mp3"
done

mkdir -p "$(dirname "$out")"
mv "$tmp/clip.mp3" "$out"
