#!/usr/bin/env bash
# Fuzzes each target for a given time, one after another, with AddressSanitizer
# and UndefinedBehaviorSanitizer, starting from the shipped movies, drawings and word tables and every
# input found before (tests/fuzz/regressions/<target>/).  Exits 1 on any finding;
# a finding is left in <build>/fuzz-findings/: copy it into the regression
# corpus once its fault is fixed.
# Usage: tools/dev/fuzz.sh [seconds per target, default 60] [build folder, default build-fuzz]
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/../.."
root="$PWD"
build="${2:-build-fuzz}"
# LEX_FUZZ_TARGETS="movie_player lettershoot" picks some of them.
read -r -a targets <<< "${LEX_FUZZ_TARGETS:-movie_reader movie_player vector_art word_list teacher_level acquaintance level1game lettershoot}"
if [ ! -x "$build/bin/fuzz_${targets[0]}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DLEX_FUZZ=ON -DLEX_BENCH=OFF >/dev/null
  cmake --build "$build" --target "${targets[@]/#/fuzz_}" fuzz_seeds lexmovies
fi
seeds="$build/fuzz-seeds-$$"
rm -rf "$seeds"
"$build/bin/fuzz_seeds" "$seeds" "$build"/movies/FLASH*.swf "$root"/assets/level1game/pictures/*.svg \
  "$root"/assets/words/*.tsv
mkdir -p "$build/fuzz-findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# fontconfig keeps its caches for the life of the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/dev/lsan.supp:print_suppressions=0}"
failed=0
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  mkdir -p "$corpus" "$root/tests/fuzz/regressions/$t"
  echo "fuzzing $t for ${seconds}s"
  # A target with a dictionary of its format's words (tests/fuzz/<target>.dict) gets it.
  dict=()
  [ -f "$root/tests/fuzz/$t.dict" ] && dict=(-dict="$root/tests/fuzz/$t.dict")
  # The crafted movies the build writes (tests/fuzz/crafted_movies.py).
  crafted=()
  [ -d "$build/tests/fuzz/regressions/$t" ] && crafted=("$build/tests/fuzz/regressions/$t")
  # A single allocation over 256 MB is a finding: the decoding budget stops far below it.
  # So is an input that takes longer than its limit: a drawing, read and drawn
  # at the player's size, must cost what its bounds promise.
  limit=10
  [ "$t" = vector_art ] && limit="${LEX_FUZZ_DRAWING_SECONDS:-3}"
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout="$limit" -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/fuzz-findings/$t-" \
      "$corpus" "$seeds/$t" "$root/tests/fuzz/regressions/$t" "${crafted[@]}" 2>"$build/fuzz-findings/$t.log"; then
    echo "FINDING in $t: see $build/fuzz-findings/$t.log" >&2
    tail -40 "$build/fuzz-findings/$t.log" >&2
    failed=1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|cov: ' "$build/fuzz-findings/$t.log" | tail -3 || true
done
rm -rf "$seeds"
exit "$failed"
