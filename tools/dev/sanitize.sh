#!/usr/bin/env bash
# CI step: builds everything with clang, AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer in build-fuzz/, runs the whole test suite there (any report
# fails it), then fuzzes each target briefly over its corpus.
# Usage: tools/dev/sanitize.sh [seconds per fuzz target, default 20] [build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${2:-build-fuzz}"
# -O1 with line tables: what sanitizer reports need, and the quickest to build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEX_FUZZ=ON -DLEX_BENCH=OFF >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Libraries outside the project that keep caches until the process ends.
export LSAN_OPTIONS="suppressions=$PWD/tools/dev/lsan.supp:print_suppressions=0"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
tools/dev/fuzz.sh "${1:-20}" "$build"
