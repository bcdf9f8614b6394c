#!/bin/sh
# check_phones.sh MAKE_CLIP
# The clip maker's voice says each word below with the phones a dictionary
# gives it (stress marks aside), not its own guess.
set -u
make_clip=$1
failed=0
while IFS='	' read -r word phones; do
  said=$(sh "$make_clip" --phones "$word" | sed 's/^pau //; s/ pau *$//')
  if [ "$said" != "$phones" ]; then
    echo "FAIL \"$word\": said \"$said\", not \"$phones\""
    failed=$((failed + 1))
  fi
done <<'TABLE'
spellbind	s p eh l b ay n d
spell	s p eh l
TABLE
[ "$failed" = 0 ] && echo "every word said as listed"
[ "$failed" = 0 ]
