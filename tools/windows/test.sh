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

# One Wine prefix for every test, made before they start in parallel.
"$here/wine-run.sh" wineboot -i >/dev/null 2>&1 || true
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$out/build" --output-on-failure -j"${LEX_JOBS:-8}" || status=1
tested=$SECONDS
unset QT_QPA_PLATFORM

LEX_WINDOWS_OUT="$out" "$here/smoke.sh" || status=1
echo "build $((built - start)) s, tests $((tested - built)) s, smoke run and installer $((SECONDS - tested)) s"
exit $status
