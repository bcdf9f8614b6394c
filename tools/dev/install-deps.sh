#!/usr/bin/env bash
# Installs the Debian 12 packages Lexarbor needs.
#   tools/dev/install-deps.sh run    what building and running the program and its clips need
#   tools/dev/install-deps.sh test   that and everything the tests, benchmarks and checks need (default)
set -euo pipefail
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libfontconfig-dev libsdl2-mixer-dev libjpeg-dev zlib1g-dev
  # the faces the program maps its Chinese and Western fonts to
  fonts-noto-cjk fonts-liberation2 fonts-dejavu-core
  # pronunciation clips: speech synthesiser, sound tools and MP3 encoder
  flite sox libsox-fmt-mp3 lame
  # the same synthesiser as a library, for the words of a teacher's list
  flite1-dev
  # the word lists' GB 18030 table is made from Python's codec (tools/gb18030)
  python3
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth
  # the benchmarks' probe of the first screen update (X Damage, XTest)
  libxcb-damage0-dev libxcb-xtest0-dev
  # end-to-end tests: a window manager, input and window grabs, window queries
  openbox xdotool x11-apps x11-utils python3
  # the harness's pictures and screen grabs (tests/e2e/xsession.py)
  python3-pil python3-xlib
  # the sanitizer build and the fuzz targets (tools/dev/sanitize.sh, tools/dev/fuzz.sh)
  clang libclang-rt-14-dev
  # an independent ADPCM encoder and decoder the sound tests compare with
  ffmpeg
  # the Windows build's cheap checks (tools/windows/check.sh)
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix nsis
  # the Debian package: its build, its checks, and watching the installed
  # program's files while a student plays it
  dpkg-dev build-essential debhelper file lintian devscripts desktop-file-utils appstream
  # the metadata read as a software centre reads it, through the AppStream library
  python3-gi gir1.2-appstream-1.0
  inotify-tools autopkgtest dpkg-repack
  # the release's build in a clean chroot (tools/release/clean-build.sh)
  mmdebstrap
)
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Another process may hold the package lock for a while: wait for it.
$sudo apt-get -o DPkg::Lock::Timeout=900 update
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
