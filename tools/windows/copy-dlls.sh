#!/usr/bin/env bash
# Copies into <folder> every DLL that its .exe files need and that is not part
# of Windows itself, following each DLL's own needs in turn.
# Usage: tools/windows/copy-dlls.sh <folder> [extra DLL folder]...
set -euo pipefail
folder="$1"; shift
gcc_dir="$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")"
search=("$@" "$gcc_dir" /usr/x86_64-w64-mingw32/lib)
queue=("$folder"/*.exe)
while [ ${#queue[@]} -gt 0 ]; do
  file="${queue[0]}"; queue=("${queue[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -e "$folder/$dll" ] && continue
    for dir in "${search[@]}"; do
      # Windows finds DLLs whatever the case of their names.
      found="$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)"
      if [ -n "$found" ]; then
        cp "$found" "$folder/$dll"
        queue+=("$folder/$dll")
        break
      fi
    done
  done
done
