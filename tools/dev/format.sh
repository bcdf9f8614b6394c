#!/usr/bin/env bash
# Checks that the C and C++ sources git knows are formatted as .clang-format
# says: names each place that differs and fails when there is one.
#   tools/dev/format.sh         check
#   tools/dev/format.sh --fix   format them in place
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c')
case "${1:-}" in
  --fix) clang-format -i "${files[@]}"; exit 0 ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
report=$(clang-format --dry-run "${files[@]}" 2>&1 || true)
places=$(grep -c ': warning: code should be clang-formatted' <<< "$report" || true)
if [ "$places" -gt 0 ]; then
  echo "$report"
  echo "format: $places places in $(grep ': warning: code should be clang-formatted' <<< "$report" | cut -d: -f1 | sort -u | wc -l) files differ from .clang-format (tools/dev/format.sh --fix formats them)" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
