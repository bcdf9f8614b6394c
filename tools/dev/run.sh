#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with what the program needs, builds the
# program and its clips, and starts it.
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh" run
"$here/build.sh" program
exec "$here/../../build/bin/lexarbor"
