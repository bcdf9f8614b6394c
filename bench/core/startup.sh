#!/usr/bin/env bash
# Start-up: exec to the main window's first screen update (X Damage), against
# an empty Qt 6 window, in a private virtual display with a window manager.
#   bench/core/startup.sh [build] [runs]
set -euo pipefail
here="$(dirname "$0")"
exec python3 "$here/student_bench.py" "${1:-build}" startup "${2:-15}"
