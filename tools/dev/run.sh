#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lexarbor and starts it.
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh"
"$here/build.sh"
exec "$here/../../build/bin/lexarbor"
