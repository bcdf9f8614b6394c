#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage from a clean copy of the
# tree, lints it (pedantic), checks its hardening, runs its autopkgtest
# (debian/tests: the installed program played as an ordinary user under a
# virtual display with openbox), validates the installed desktop entry and
# metadata, then purges it and checks nothing of it is left.  An install of
# lexarbor made before the check is put back afterwards.  Runs as root (CI
# does).
#   tools/dev/package-check.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
started=$(date +%s)
export DEBIAN_FRONTEND=noninteractive
apt="apt-get -o DPkg::Lock::Timeout=900 -y -q"

fail() { echo "package-check: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' lexarbor 2>/dev/null | grep -q "install ok installed"; }

work=$(mktemp -d)
chmod 755 "$work"
kept=""
cleanup() {
  if installed; then $apt purge lexarbor >/dev/null 2>&1 || true; fi
  if [ -n "$kept" ]; then
    $apt install --no-install-recommends "$kept" >/dev/null 2>&1 || echo "package-check: could not put back $kept" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The install found here, as a package to put back afterwards.
if installed; then
  mkdir "$work/kept"
  (cd "$work/kept" && dpkg-repack lexarbor >/dev/null 2>&1) || fail "cannot keep the installed lexarbor"
  kept=$(echo "$work"/kept/lexarbor_*.deb)
  echo "package-check: keeping the installed $(basename "$kept")"
fi

# The tree as git knows it, without build folders or other leftovers (and
# without files deleted from it but not yet from git).
mkdir "$work/src"
git -C "$root" ls-files -z --cached --others --exclude-standard \
  | (cd "$root" && tar --null --ignore-failed-read --warning=no-failed-read -T - -c) | tar -x -C "$work/src"
(cd "$work/src" && dpkg-buildpackage -us -uc -b) > "$work/build.log" 2>&1 \
  || { tail -40 "$work/build.log"; fail "the package did not build (dpkg-buildpackage)"; }
deb=$(echo "$work"/lexarbor_*_*.deb)
[ -f "$deb" ] || fail "no package was built"
[ -f "$(echo "$work"/lexarbor-dbgsym_*.deb)" ] || fail "no debug symbols package was built"
echo "package-check: $(basename "$deb"), $(stat -c %s "$deb") bytes"

lintian --pedantic --fail-on error,warning "$work"/lexarbor_*.changes > "$work/lintian.log" 2>&1 \
  || { grep -v "running with root" "$work/lintian.log"; fail "lintian reports warnings or errors"; }
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
hardening-check --nocfprotection "$work/unpacked/usr/bin/lexarbor" > "$work/hardening.log" 2>&1 \
  || { cat "$work/hardening.log"; fail "the program is not hardened"; }

# autopkgtest installs the package and what its tests need, then plays it.
autopkgtest -B "$deb" "$work/src" -- null > "$work/autopkgtest.log" 2>&1 \
  || { tail -40 "$work/autopkgtest.log"; fail "the autopkgtest failed"; }
installed || fail "the autopkgtest did not install the package"
grep -h "^play: clip opened" "$work/autopkgtest.log" | sed 's/^play:/package-check:/' || true

id=org.lexarbor.lexarbor
desktop-file-validate "/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the metadata does not validate"; }

dpkg -L lexarbor | grep -vx '/\.' > "$work/files"
$apt purge lexarbor >/dev/null
left=""
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  dpkg -S "$path" >/dev/null 2>&1 || left="$left $path"
done < "$work/files"
[ -z "$left" ] || fail "left after the purge:$left"
echo "package-check: passed in $(($(date +%s) - started)) s"
