#!/usr/bin/env bash
# Builds the Debian package from a built tree, lints it, installs it, plays it
# as an ordinary user under a virtual display with openbox (the game window
# loads entries 0, 1 and 3 without a message, a clip comes from the installed
# sounds/, the program ends with 0), then purges it and checks nothing of it
# is left.  Runs as root (CI does); the student is a user made for the run.
#   tools/dev/package-check.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
started=$(date +%s)
export DEBIAN_FRONTEND=noninteractive
apt="apt-get -o DPkg::Lock::Timeout=900 -y -q"

fail() { echo "package-check: $*" >&2; exit 1; }

rm -f "$build"/lexarbor_*.deb
cmake --build "$build" --target package > "$build/package.log" 2>&1 \
  || { cat "$build/package.log"; fail "the package did not build"; }
deb=$(echo "$build"/lexarbor_*.deb)
[ -f "$deb" ] || fail "no package was built"
echo "package-check: $(basename "$deb"), $(stat -c %s "$deb") bytes"
lintian --fail-on error --display-level ">=warning" "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

work=$(mktemp -d)
user=lexarbor-student
made_user=""
cleanup() {
  [ -n "${watcher:-}" ] && kill "$watcher" 2>/dev/null || true
  if dpkg-query -W -f='${Status}' lexarbor 2>/dev/null | grep -q "install ok"; then
    $apt purge lexarbor >/dev/null 2>&1 || true
  fi
  [ -n "$made_user" ] && userdel -r "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

$apt install --no-install-recommends "$deb" >/dev/null
dpkg -L lexarbor > "$work/files"
id=org.lexarbor.Lexarbor
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "the metadata does not validate: $(appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml")"

if ! id -u "$user" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/sh "$user"
  made_user=1
fi
chmod 755 "$work"
runtime="$work/runtime"
mkdir -m 700 "$runtime" "$work/student"
chown "$user:" "$runtime" "$work/student"
: > "$work/events"
chmod 644 "$work/events"
# Every movie written into the user's folders and every clip opened from the
# installed sounds, as the kernel sees them.
inotifywait -q -m -r -e close_write,delete,open --format '%e %w%f' \
  /usr/share/lexarbor/sounds "$runtime" > "$work/events" 2>/dev/null &
watcher=$!
sleep 0.5

# The student's run: its own display, window manager and program.
student() {
  set -euo pipefail
  cd "$HOME"
  fail() { echo "package-check: $*" >&2; exit 1; }
  # wait_for <seconds> <command...>: until the command succeeds
  wait_for() {
    local until=$(($(date +%s) + $1)); shift
    until "$@" >/dev/null 2>&1; do
      [ "$(date +%s)" -lt "$until" ] || return 1
      sleep 0.1
    done
  }
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/student/display" 2>/dev/null &
  xvfb=$! wm="" app=""
  trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
  wait_for 20 test -s "$WORK/student/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$WORK/student/display")"
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # openbox has taken the screen once it has set out the work area; a window
  # mapped before then may never be managed.
  wait_for 20 sh -c "xprop -root _NET_WORKAREA | grep -q CARDINAL" || fail "openbox did not start"
  lexarbor >"$WORK/student/program.log" 2>&1 &
  app=$!
  visible() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort -u; }
  wait_for 30 sh -c "xdotool search --onlyvisible --pid $app" \
    || fail "no window: $(cat "$WORK/student/program.log")"
  main=$(visible | head -1)
  [ "$(xprop -id "$main" WM_CLASS)" = 'WM_CLASS(STRING) = "lexarbor", "Lexarbor"' ] \
    || fail "window class: $(xprop -id "$main" WM_CLASS)"
  sleep 0.5
  xdotool mousemove --window "$main" 888 236 click 1            # 进入游戏
  wait_for 10 test "$(visible | wc -l)" -eq 2 || fail "the game window did not open"
  game=$(visible | grep -vx "$main")
  sleep 0.5
  # choose <movie file> <keys...>: into the chooser's field, then the keys
  # that reach the entry; its movie is written and removed again, and no
  # message comes up.
  choose() {
    local file="$1"; shift
    xdotool mousemove --window "$game" 928 53 click 1 && sleep 0.3
    xdotool key Escape && sleep 0.2
    xdotool key "$@"
    wait_for 10 grep -q "^DELETE .*/lexarbor/$file\$" "$WORK/events" || fail "$file was not loaded"
    sleep 0.5
    [ "$(visible | wc -l)" -eq 2 ] || fail "a message came up loading $file"
  }
  choose book3a2.swf Down                                        # entry 0
  xdotool mousemove --window "$game" 320 471 click 1            # the word pass
  wait_for 10 grep -q "^OPEN /usr/share/lexarbor/sounds/book1/1/.*\.mp3\$" "$WORK/events" \
    || fail "no clip was opened from the installed sounds"
  choose book3a3.swf Down                                        # entry 1
  choose book3a5.swf Down Down                                   # entry 3
  xdotool mousemove --window "$game" 936 656 click 1            # 返回
  sleep 0.5
  xdotool mousemove --window "$main" 884 396 click 1            # 退出程序
  code=0
  wait_for 10 sh -c "! kill -0 $app" || fail "the program did not end"
  wait "$app" || code=$?
  app=""
  [ "$code" -eq 0 ] || fail "the program ended with $code: $(cat "$WORK/student/program.log")"
}

runuser -u "$user" -- env -i HOME="$(getent passwd "$user" | cut -d: -f6)" PATH=/usr/bin:/bin \
  XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy WORK="$work" \
  bash -c "$(declare -f student); student" || fail "the installed program failed for $user"
grep -m1 "^OPEN .*\.mp3$" "$work/events" | sed 's/^OPEN /package-check: clip opened: /'

# The private folder holds nothing but its link to the installed sounds.
[ "$(stat -c %a "$runtime/lexarbor")" = 700 ] || fail "the private folder is not 0700"
[ "$(readlink "$runtime/lexarbor/sounds")" = /usr/share/lexarbor/sounds ] || fail "no link to the sounds"
[ "$(ls -A "$runtime/lexarbor")" = sounds ] || fail "left in the private folder: $(ls -A "$runtime/lexarbor")"

$apt purge lexarbor >/dev/null
left=""
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  dpkg -S "$path" >/dev/null 2>&1 || left="$left $path"
done < "$work/files"
[ -z "$left" ] || fail "left after the purge:$left"
echo "package-check: passed in $(($(date +%s) - started)) s"
