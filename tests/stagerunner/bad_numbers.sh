#!/bin/sh
# bad_numbers.sh <lexstage>: every numeric option, given a bad number, prints
# the usage and exits with 2; good numbers still play.
lexstage=$1
failed=0
expect() {
    want=$1
    shift
    err=$("$lexstage" --resource FLASH11 "$@" 2>&1 >/dev/null)
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: lexstage $* exited $got, not $want"
        failed=1
    elif [ "$want" -eq 2 ] && ! printf '%s\n' "$err" | grep -q '^usage: lexstage'; then
        echo "FAIL: lexstage $* printed no usage"
        failed=1
    fi
}
# option       value
while read -r option value; do
    [ "$value" = '""' ] && value=
    expect 2 "$option" "$value"
done <<'CASES'
--frames abc
--frames 12abc
--frames ""
--frames -3
--frames 99999999999999999999
--frames 3.5
--seed abc
--seed -1
--seed 4294967296
--wait-sound soon
--wait-sound -10
--snap-every x
--snap-every -2
--snap 1,x,3
--snap 1,,3
--snap -4
CASES
out=$(mktemp -d)
expect 0 --frames 2 --seed 4294967295 --wait-sound 0 --snap-every 0 --snap 2 --out "$out"
[ -f "$out/frame00002.png" ] || { echo "FAIL: no snapshot of frame 2"; failed=1; }
rm -rf "$out"
exit $failed
