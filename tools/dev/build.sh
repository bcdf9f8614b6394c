#!/usr/bin/env bash
# Configures and builds Lexarbor in build/ (the program lands in build/bin/).
#   tools/dev/build.sh            everything: program, clips, tests, benchmarks, tools
#   tools/dev/build.sh program    only the program and its pronunciation clips
set -euo pipefail
cd "$(dirname "$0")/../.."
# Warnings are errors here, so every landing and CI keep the tree clean.
configure=(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEX_WERROR=ON)
case "${1:-all}" in
  program)
    # The same folder as the full build: switching the tests off leaves
    # the program's own steps unchanged, so nothing of it is built again.
    "${configure[@]}" -DLEX_TESTS=OFF -DLEX_BENCH=OFF >/dev/null
    cmake --build build --target lexarbor lex_clips ;;
  all)
    "${configure[@]}" -DLEX_TESTS=ON -DLEX_BENCH=ON >/dev/null
    cmake --build build ;;
  *) echo "usage: $0 [program|all]" >&2; exit 2 ;;
esac
