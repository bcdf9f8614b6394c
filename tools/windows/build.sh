#!/usr/bin/env bash
# Cross-builds Lexarbor for 64-bit Windows on Debian 12 and writes
#   build-windows/lexarbor-windows.zip   the portable folder
#   build-windows/lexarbor-setup.exe     the per-user installer
# Run as root on a fresh machine (or with sudo at hand): it installs what it
# needs.  The libraries are built once from Debian's source packages and kept
# in $LEX_WINDOWS_CACHE (default /var/cache/lexarbor-windows as root,
# ~/.cache/lexarbor-windows otherwise).
# LEX_WINDOWS_TESTS=ON also builds the test suite (tools/windows/test.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/build-windows"
jobs="${LEX_JOBS:-8}"
if [ "$(id -u)" -eq 0 ]; then
  cache="${LEX_WINDOWS_CACHE:-/var/cache/lexarbor-windows}"
  sudo=""
else
  cache="${LEX_WINDOWS_CACHE:-$HOME/.cache/lexarbor-windows}"
  sudo="sudo"
fi
start=$SECONDS

# --- what the build needs on this machine
"$root/tools/dev/install-deps.sh"
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix qt6-base-dev-tools
          dpkg-dev nsis zip wine wine64 xvfb xauth openbox xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Source packages come from the archive the binary ones come from.
deb_src=/etc/apt/sources.list.d/lexarbor-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  uris="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
  $sudo tee "$deb_src" >/dev/null <<SRC
Types: deb-src
URIs: ${uris:-http://deb.debian.org/debian}
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  $sudo apt-get -o DPkg::Lock::Timeout=900 update
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi

# --- the libraries, from Debian's sources
mkdir -p "$cache"
"$here/deps.sh" "$cache"
prefix="$cache/prefix"
echo "libraries ready after $((SECONDS - start)) s"

# --- the movie packer and the word tables' check for this machine: the
# movies are packed, and their tables checked, here
cmake -S "$root" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_TESTS=OFF -DLEX_BENCH=OFF >/dev/null
cmake --build "$out/host" --target lexpack lexwords -j"$jobs"

# --- Lexarbor for Windows
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW.cmake" -DLEX_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
  -DLEX_HOST_LEXPACK="$out/host/tools/lexpack" -DLEX_HOST_LEXWORDS="$out/host/tools/lexwords" \
  -DLEX_TESTS="${LEX_WINDOWS_TESTS:-OFF}" -DLEX_BENCH=OFF >/dev/null
cmake --build "$out/build" -j"$jobs"
echo "built after $((SECONDS - start)) s"

# --- the portable folder: the program, its sounds and the DLLs it needs
folder="$out/Lexarbor"
rm -rf "$folder" && mkdir -p "$folder"
cp "$out/build/bin/lexarbor.exe" "$folder/"
cp -r "$out/build/bin/sounds" "$folder/"
# The teachers' guide to their own word lists, with its sample list.
cp -r "$root/docs/word-lists" "$folder/"
"$here/copy-dlls.sh" "$folder" "$prefix/bin"
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll
rm -f "$out/lexarbor-windows.zip"
(cd "$out" && zip -qr -X lexarbor-windows.zip Lexarbor)

# --- the installer
"$here/uninstall-list.sh" "$folder" >"$out/uninstall-files.nsh"
makensis -V2 -DSOURCE="$folder" -DUNINSTALL_LIST="$out/uninstall-files.nsh" \
  -DOUTFILE="$out/lexarbor-setup.exe" -DICON="$root/assets/icon/lexarbor.ico" "$here/installer.nsi"
echo "done after $((SECONDS - start)) s: $out/lexarbor-windows.zip $out/lexarbor-setup.exe"
