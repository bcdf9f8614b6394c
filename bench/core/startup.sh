#!/usr/bin/env bash
# Start-up: process start to the main window's first painted frame, against
# the smallest Qt Widgets window, under a virtual X display.  Prints the
# medians and their ratio.
set -euo pipefail
build="${1:-build}"
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LEXARBOR_QUIT_WHEN_SHOWN=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
out=$(mktemp)
hyperfine --warmup 3 --runs "${RUNS:-30}" --export-json "$out" \
  -n lexarbor "$build/bin/lexarbor" -n minimal "$build/bench/minimal_window" >/dev/null
python3 - "$out" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"lexarbor median {r['lexarbor']*1000:.1f} ms, minimal window median {r['minimal']*1000:.1f} ms, "
      f"ratio {r['lexarbor']/r['minimal']:.2f}")
PY
