#!/usr/bin/env bash
# Writes the upstream tarball the Debian source package is built from,
# lexarbor_<version>.orig.tar.xz, into the folder above the tree (or the one
# given): the files git knows (committed, or new and not ignored) without
# debian/, under lexarbor-<version>/.  The same files give the same bytes:
# names sorted, owners and times fixed (the time of the changelog's entry).
#   tools/release/orig-tarball.sh [folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(cd "${1:-$root/..}" && pwd)"
cd "$root"
version=$(dpkg-parsechangelog -S Version)
version=${version%-*}
stamp=$(dpkg-parsechangelog -S Timestamp)
name="lexarbor-$version"
tarball="$out/lexarbor_$version.orig.tar.xz"
git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' f; do
      # Files deleted from the tree but not yet from git are not in it.
      case "$f" in debian/*) ;; *) [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f" ;; esac
    done | LC_ALL=C sort -z \
  | LC_ALL=C tar --null -T - --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner \
      --mode='u+rw,go+r,go-w' --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
      --transform="s,^,$name/," -cf - \
  | xz -9 -T1 -c > "$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"
