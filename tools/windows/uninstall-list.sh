#!/usr/bin/env bash
# Writes the installer's uninstall steps for what <folder> holds: every file,
# then every folder, deepest first, so the uninstaller removes exactly what
# was installed.
set -euo pipefail
cd "$1"
find . -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
  printf 'Delete "%s\\%s"\n' "\$INSTDIR" "${f//\//\\}"
done
find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while IFS= read -r d; do
  printf 'RMDir "%s\\%s"\n' "\$INSTDIR" "${d//\//\\}"
done
