#!/usr/bin/env bash
# Cross-builds Lexarbor's libraries for 64-bit Windows with Debian's MinGW-w64,
# from Debian's own source packages of the versions the Linux build links.
# Usage: tools/windows/deps.sh <cache folder>
# The cache keeps sources, build trees and the installed prefix between runs;
# each library is rebuilt only when its Debian version changes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${1:?cache folder}"
jobs="${LEX_JOBS:-8}"
prefix="$cache/prefix"
toolchain="$here/../../cmake/MinGW.cmake"
mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$prefix"

# The version of the source package behind an installed Debian package,
# or the archive's when it is not installed.
source_version() {
  local v
  v="$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true)"
  if [ -z "$v" ]; then
    v="$(apt-cache show "$1" | sed -n 's/^Version: //p' | head -1)"
  fi
  echo "$v"
}

# fetch <source package> <version>: the unpacked source tree's path on stdout.
fetch() {
  local pkg="$1" ver="$2" dir="$cache/src/$1_$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    # An older point release may have left the archive: fall back to the current one.
    # A mirror may lack an upstream signature (.asc) that the .dsc lists: apt
    # has checked every file it did fetch against the archive's signed index,
    # so the source is unpacked without it.
    (cd "$dir" && { apt-get source -q "$pkg=$ver" >&2 || apt-get source -q "$pkg" >&2 ||
                    { compgen -G "*.dsc" >/dev/null && dpkg-source -x --no-check ./*.dsc >&2; }; })
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_cross() {
  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLEX_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

# build <name> <debian package> <source package> <function>
build() {
  local name="$1" ver stamp recipe
  ver="$(source_version "$2")"
  # A changed recipe builds the library again too.
  recipe="$(declare -f "$4" | sha1sum | cut -c1-8)"
  stamp="$cache/stamps/$name-$ver-$recipe"
  if [ -f "$stamp" ]; then
    return 0
  fi
  echo "== $name $ver" >&2
  local src
  src="$(fetch "$3" "$ver")"
  rm -rf "${cache:?}/build/$name"
  local start=$SECONDS
  "$4" "$src" "$cache/build/$name"
  echo "== $name built in $((SECONDS - start)) s" >&2
  rm -f "$cache/stamps/$name"-[0-9]*
  touch "$stamp"
}

build_zlib() {
  # Debian's tarball leaves out zlib's Windows makefiles: the library is small
  # enough to compile file by file.
  mkdir -p "$2" && cd "$2"
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
           inffast inflate inftrees trees uncompr zutil; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$1/$f.c" -o "$f.o"
  done
  x86_64-w64-mingw32-ar rcs libz.a ./*.o
  install -D -m644 libz.a "$prefix/lib/libz.a"
  install -D -m644 "$1/zlib.h" "$prefix/include/zlib.h"
  install -D -m644 "$1/zconf.h" "$prefix/include/zconf.h"
}

build_jpeg() {
  cmake_cross -S "$1" -B "$2" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_sdl2() {
  cmake_cross -S "$1" -B "$2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_mpg123() {
  # Only the decoding library, linked into SDL_mixer's DLL.
  cmake_cross -S "$1/ports/cmake" -B "$2" -DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_LIBOUT123=OFF -DNETWORK=OFF >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_sdl2_mixer() {
  # MP3 through mpg123, as on Linux: it takes each sound's encoder delay and
  # padding from the info frame the player writes, where the decoder built
  # into SDL_mixer plays them as silence.  No other codec is needed.
  cmake_cross -S "$1" -B "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_MP3_MPG123=ON \
    -DSDL2MIXER_MP3_MPG123_SHARED=OFF -DMPG123_LINK_LIBRARIES=shlwapi \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_gtest() {
  cmake_cross -S "$1" -B "$2" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_qtbase() {
  # Static, against the host's Qt tools; JPEG through the same libjpeg-turbo.  Tablet input is off (its header is
  # not in Debian's tarball); OpenGL stays on, the Windows platform plugin needs it.
  cmake_cross -S "$1" -B "$2" -DBUILD_SHARED_LIBS=OFF \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl_dynamic=ON -DFEATURE_vulkan=OFF \
    -DFEATURE_system_zlib=ON -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON >&2
  cmake --build "$2" -j"$jobs" >&2 && cmake --install "$2" >&2
}

build_flite() {
  # The speech synthesiser for a teacher's words, linked into the program:
  # the library, the English front end and lexicon, and the voice the built
  # clips use.  flite's configure picks a 32-bit compiler of its own for a
  # mingw target, so the target is left generic and the compiler given.
  cp -r "$1" "$2" && cd "$2"
  # Its Windows snprintf stand-in is inline without static: under C99 no
  # translation unit defines it.
  sed -i 's/^__inline int c99_/static __inline int c99_/' include/cst_file.h
  CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib \
    CFLAGS="-O2 -DCST_NO_SOCKETS -DUNDER_WINDOWS -DWIN32" \
    ./configure --host=x86_64-w64-mingw32 --target=x86_64-pc-none --with-audio=none --with-mmap=none \
    --disable-sockets --disable-shared >&2
  make -j"$jobs" >&2
  local lib
  for lib in flite flite_usenglish flite_cmulex flite_cmu_us_rms; do
    install -D -m644 build/x86_64-none/lib/lib$lib.a "$prefix/lib/lib$lib.a"
  done
  mkdir -p "$prefix/include/flite"
  install -m644 include/*.h "$prefix/include/flite/"
}

build zlib zlib1g-dev zlib build_zlib
build jpeg libjpeg62-turbo-dev libjpeg-turbo build_jpeg
build sdl2 libsdl2-dev libsdl2 build_sdl2
build mpg123 libmpg123-dev mpg123 build_mpg123
build sdl2-mixer libsdl2-mixer-dev libsdl2-mixer build_sdl2_mixer
build gtest libgtest-dev googletest build_gtest
build qtbase qt6-base-dev qt6-base build_qtbase
build flite flite1-dev flite build_flite
