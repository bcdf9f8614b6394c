#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, quietly, with the
# libraries' DLLs on its path.  CTest uses it as the cross-compiling emulator.
set -euo pipefail
cache="${LEX_WINDOWS_CACHE:-$([ "$(id -u)" -eq 0 ] && echo /var/cache/lexarbor-windows || echo "$HOME/.cache/lexarbor-windows")}"
gcc_dir="$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")"
export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to fetch Wine's .NET and HTML engines; a program that crashes ends
# there and then, without a debugger waiting for someone at a console.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
# Wine hides the QT_ variables of Unix from Windows programs and hands on
# their WINE-prefixed forms instead: the tests' QT_QPA_FONTDIR and
# QT_QPA_PLATFORM reach the program that way.
for name in $(compgen -e); do
  case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
export WINEPATH="Z:${cache//\//\\}\\prefix\\bin;Z:${gcc_dir//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib"
exec wine "$@"
