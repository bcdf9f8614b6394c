#!/usr/bin/env bash
# Builds Lexarbor for Windows with its tests (tools/windows/build.sh), runs the
# whole test suite under Wine, then the portable folder's lexarbor.exe under
# Wine on a virtual display with a window manager, and the installer and its
# uninstaller.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/build-windows"
start=$SECONDS
LEX_WINDOWS_TESTS=ON "$here/build.sh"
built=$SECONDS

# Wine's windowing needs a display even where Qt draws offscreen: Qt's
# event loop on Windows runs through a hidden window.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$display_file")"
export DISPLAY
# Qt's offscreen platform on Windows reads its faces from one folder: the
# machine's faces the Linux build draws with.
fonts="$(mktemp -d)"
ln -s /usr/share/fonts/opentype/noto/*.ttc /usr/share/fonts/truetype/liberation2/*.ttf \
  /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
export QT_QPA_FONTDIR="$fonts"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$display_file" "$fonts"' EXIT
# One Wine prefix for every test, made before they start in parallel; the
# end-to-end harness waits on its server between sessions.
cache="${LEX_WINDOWS_CACHE:-$([ "$(id -u)" -eq 0 ] && echo /var/cache/lexarbor-windows || echo "$HOME/.cache/lexarbor-windows")}"
export WINEPREFIX="$cache/wineprefix"
"$here/wine-run.sh" wineboot -i >/dev/null 2>&1 || true
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$out/build" --output-on-failure -j"${LEX_JOBS:-8}" -E '^e2e\.' || status=1
# The end-to-end tests after them, alone: Wine's desktop keeps the screen it
# started on while any program of the prefix runs.
ctest --test-dir "$out/build" --output-on-failure -R '^e2e\.' || status=1
tested=$SECONDS

# The fitted case: a 1920 x 1080 screen at 144 dpi (Windows' 150 %), in a
# Wine prefix of its own set to that scale.
scaled_prefix="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$display_file" "$fonts" "$scaled_prefix"' EXIT
wineserver -w
cp -a "$WINEPREFIX/." "$scaled_prefix/"
WINEPREFIX="$scaled_prefix" "$here/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
WINEPREFIX="$scaled_prefix" wineserver -w
WINEPREFIX="$scaled_prefix" LEX_E2E_SYSTEM_DPI=144 LEX_E2E_FRAME_PROBE="$out/build/launchers/window_frames" \
  LEX_E2E_EMULATOR="$here/wine-run.sh" /usr/bin/python3 "$root/tests/e2e/program_test.py" \
  "$out/build/bin/lexarbor.exe" "$out/build/launchers/lexstage" ProgramAtTheSystemsScale || status=1
fitted=$SECONDS
unset QT_QPA_PLATFORM QT_QPA_FONTDIR DISPLAY

LEX_WINDOWS_OUT="$out" "$here/smoke.sh" || status=1
echo "build $((built - start)) s, tests $((tested - built)) s, the fitted case at 144 dpi $((fitted - tested)) s," \
  "smoke run and installer $((SECONDS - fitted)) s"
exit $status
