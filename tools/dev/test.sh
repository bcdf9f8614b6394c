#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lexarbor and runs every test, headless.
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh" test
"$here/../windows/check.sh"
"$here/build.sh" all
"$here/package-check.sh"
"$here/sanitize.sh"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$here/../../build"
ctest --output-on-failure -j"$(nproc)"
