#!/usr/bin/env bash
# Builds the source package as a distribution's build machine does: in a
# fresh Debian 12 chroot holding only the build-essential set and the
# package's Build-Depends, as a user who is not root, with no network once
# the Build-Depends are in.  Makes the upstream tarball and the source
# package from the tree first.  Runs as root (or through sudo); takes a few
# minutes, most of them fetching packages.
#   tools/release/clean-build.sh [folder for the results, default ../clean-build]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/../clean-build}"
if [ "$(id -u)" -ne 0 ]; then exec sudo -- "$0" "$@"; fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work=$(mktemp -d)
trap 'umount -R "$work/chroot/proc" "$work/chroot/dev" 2>/dev/null || true; rm -rf "$work"' EXIT

# The source package, from a clean copy of the tree and its tarball.
mkdir "$work/src"
git -C "$root" ls-files -z --cached --others --exclude-standard \
  | (cd "$root" && tar --null --ignore-failed-read --warning=no-failed-read -T - -c) | tar -x -C "$work/src"
"$root/tools/release/orig-tarball.sh" "$work" >/dev/null
(cd "$work/src" && dpkg-buildpackage -S -us -uc -d >/dev/null)
dsc=$(basename "$work"/lexarbor_*.dsc)

# The chroot, with the source unpacked and its Build-Depends installed while
# the archive's lists are there.
files=("$work"/lexarbor_*)
mmdebstrap --variant=buildd --include=ca-certificates \
  --customize-hook='mkdir "$1/build"' \
  --customize-hook="copy-in ${files[*]} /build" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /build && dpkg-source -x $dsc src >/dev/null'" \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends build-dep /build/src' \
  --customize-hook='chroot "$1" useradd --create-home builder' \
  --customize-hook='chroot "$1" chown -R builder: /build' \
  bookworm "$work/chroot" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian-security bookworm-security main" \
  "deb http://deb.debian.org/debian bookworm-updates main" > "$out/chroot.log" 2>&1 \
  || { tail -30 "$out/chroot.log"; echo "clean-build: the chroot could not be made" >&2; exit 1; }
mount -t proc proc "$work/chroot/proc"
mount --rbind /dev "$work/chroot/dev"
# The build itself without the network: nothing it needs may be fetched.
started=$(date +%s)
unshare --net -- chroot "$work/chroot" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
  /usr/sbin/runuser -u builder -- sh -c 'cd /build/src && HOME=/home/builder dpkg-buildpackage -us -uc' \
  > "$out/build.log" 2>&1 || { tail -60 "$out/build.log"; echo "clean-build: the build failed" >&2; exit 1; }
cp "$work"/chroot/build/lexarbor*_* "$out/"
echo "clean-build: built in $(($(date +%s) - started)) s as a user in a clean chroot: $out"
grep -hoE '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$out/build.log" | tail -1 | sed 's/^/clean-build: /'
