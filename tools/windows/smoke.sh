#!/usr/bin/env bash
# The Windows program as a student gets it: the portable folder unpacked into
# a fresh folder, lexarbor.exe run under Wine on a virtual display with a
# window manager.  Both windows must show with the caption "Lexarbor",
# chooser entries 0, 1 and 3 must load without a message box, a pronunciation
# clip must be opened, a teacher's list in words\ beside the program must play
# entry 8 with its recording and the words spoken, and "退出程序" must end the
# program with exit code 0.
# Then the installer installs for the current user and its uninstaller
# removes everything again.
# LEX_SMOKE_SHOTS=<folder>: keep a picture of the screen after each step.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${LEX_WINDOWS_OUT:-$here/../../build-windows}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # Wine's server writes the prefix out as it ends.
  if [ -d "$work/wine" ]; then WINEPREFIX="$work/wine" wineserver -w 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "smoke: FAILED: $*" >&2; exit 1; }
step=0
shot() {
  step=$((step + 1))
  if [ -n "${LEX_SMOKE_SHOTS:-}" ]; then
    mkdir -p "$LEX_SMOKE_SHOTS"
    xwd -root -silent >"$LEX_SMOKE_SHOTS/$step-$1.xwd" || true
  fi
}

# A Windows user of its own, as on a machine the program has never seen.
export WINEPREFIX="$work/wine"
unzip -q "$out/lexarbor-windows.zip" -d "$work"
program="$work/Lexarbor/lexarbor.exe"
[ -f "$program" ] || fail "no lexarbor.exe in the portable folder"
# A teacher's list for level 3 as a Chinese Windows editor saves it (GBK,
# CRLF), and a recording for its first word.
mkdir -p "$work/Lexarbor/words/sounds"
python3 -c 'import sys; sys.stdout.buffer.write("apple\tn.苹果\r\nbanana\tn.香蕉\r\ncherry\tn.樱桃\r\nrun away\t逃跑".encode("gbk"))' \
  >"$work/Lexarbor/words/level3.txt"
cp "$work/Lexarbor/sounds/book1/1/survey.mp3" "$work/Lexarbor/words/sounds/apple.mp3"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The visible top-level windows captioned exactly "Lexarbor" (the error box
# carries that caption too).
windows() { xdotool search --onlyvisible --name '^Lexarbor$' 2>/dev/null || true; }
wait_windows() {  # <count> <seconds>
  for _ in $(seq $(($2 * 10))); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
click() {  # <window> <x> <y>: a point of the window's client area
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click 1
}

# The file channel shows every file the program opens: the clips among them.
WINEDEBUG=-all,trace+file "$here/wine-run.sh" "$program" >"$work/run.log" 2>&1 &
run=$!
pids+=("$run")
wait_windows 1 120 || fail "the main window did not appear"
main="$(windows)"
sleep 2
shot main
click "$main" 888 236                     # "进入游戏"
wait_windows 2 30 || fail "the game window did not appear beside the main window"
game="$(windows | grep -vx "$main")"
sleep 2
shot game

pick() {  # <entry>: from the level chooser's drop-down list
  click "$game" 998 53
  sleep 1
  shot "list$1"
  click "$game" 928 $((77 + 19 * $1))
  sleep 3
  shot "entry$1"
  [ "$(windows | wc -l)" -eq 2 ] || fail "entry $1 brought up a message"
}
pick 0
click "$game" 320 471                     # the first word, spoken
sleep 3
shot word
grep -aq 'sounds\\\\book1\\\\1\\\\.*\.mp3' "$work/run.log" || { cp "$work/run.log" /tmp/i15-run.log; fail "no pronunciation clip was opened"; }
pick 1
pick 3
# Entry 8 lies below the list's eight rows: down to it by the keys from entry 3.
click "$game" 998 53
sleep 1
xdotool key Down Down Down Down Down Return
sleep 3
shot entry8
[ "$(windows | wc -l)" -eq 2 ] || fail "entry 8 brought up a message"
click "$game" 332 505                     # "初识词汇": the list's first word, its recording
sleep 3
shot teacher-word
grep -aq 'words\\\\level3\.txt' "$work/run.log" || fail "the teacher's list was not read"
grep -aq 'words\\\\sounds\\\\apple\.mp3' "$work/run.log" || fail "the teacher's recording was not opened"
click "$game" 477 482                     # "下一个": a word without a recording, spoken
sleep 2
shot teacher-spoken
[ "$(windows | wc -l)" -eq 2 ] || fail "the teacher's level brought up a message"

click "$game" 936 656                     # "返回"
sleep 1
click "$main" 884 396                     # "退出程序"
code=0
for _ in $(seq 300); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run" 2>/dev/null && fail "the program did not end after 退出程序"
wait "$run" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
compgen -G "$work/Lexarbor/book3a*" >/dev/null && fail "a movie file was left in the program's folder"
echo "smoke: the program ran and ended with exit code 0"
rm -rf "$work/Lexarbor/words"  # the teacher's, not the portable folder's

# --- the installer, for this user only, and its uninstaller
user="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$user/AppData/Local/Programs/Lexarbor"
shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Lexarbor.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lexarbor'
"$here/wine-run.sh" "$out/lexarbor-setup.exe" /S || fail "the installer failed"
[ -f "$installed/lexarbor.exe" ] || fail "nothing installed in $installed"
diff -r "$work/Lexarbor" "$installed" | grep -v 'Only in .*: uninstall.exe' | grep -q . &&
  fail "the installed folder differs from the portable one"
[ -f "$shortcut" ] || fail "no Start menu entry"
"$here/wine-run.sh" reg query "$key" >/dev/null 2>&1 || fail "not in the user's list of programs"
"$here/wine-run.sh" "$installed/uninstall.exe" /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself and removes the folder before
# the Start menu entry and the program's entry: wait for all three.
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ]; do
  [ -e "$installed" ] || [ -e "$shortcut" ] || "$here/wine-run.sh" reg query "$key" >/dev/null 2>&1 || break
  sleep 0.1
done
[ -e "$installed" ] && fail "the uninstaller left $(find "$installed" | head -3)"
[ -e "$shortcut" ] && fail "the uninstaller left the Start menu entry"
"$here/wine-run.sh" reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the program's entry"
echo "smoke: installed for the current user and uninstalled without a trace"
