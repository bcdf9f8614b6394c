#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lexarbor and runs every test and
# check, headless.  Each step's output goes to build/test-logs/<step>.log; a
# step that passes says so in a line, one that fails shows its failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dev="$root/tools/dev"
logs="$root/build/test-logs"
mkdir -p "$logs"

# step <name> <command...>
step() {
  local name="$1"; shift
  local log="$logs/$name.log" started
  started=$(date +%s)
  if "$@" >"$log" 2>&1; then
    local summary
    summary=$(grep -hoE '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
    echo "$name: passed in $(($(date +%s) - started)) s${summary:+ ($summary)}"
    return
  fi
  echo "$name: FAILED after $(($(date +%s) - started)) s; its whole output: $log" >&2
  # Without the build's progress lines and the tests that passed.
  grep -vE '^\[[0-9]+/[0-9]+\] |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*Passed|^ +Start +[0-9]+: ' "$log" | tail -n 150 >&2
  exit 1
}

headless_tests() {
  export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  (cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
}

step install "$dev/install-deps.sh" test
step windows-check "$root/tools/windows/check.sh"
step build "$dev/build.sh" all
step tests headless_tests
step package-check "$dev/package-check.sh"
step sanitize "$dev/sanitize.sh"
# Last, so that a formatting slip does not hide how the rest went.
step format "$dev/format.sh"
