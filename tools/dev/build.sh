#!/usr/bin/env bash
# Configures and builds Lexarbor in build/ (the program lands in build/bin/).
set -euo pipefail
cd "$(dirname "$0")/../.."
# Warnings are errors here, so every landing and CI keep the tree clean.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEX_WERROR=ON >/dev/null
cmake --build build
