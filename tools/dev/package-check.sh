#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# clean copy of the tree and its upstream tarball (tools/release/orig-tarball.sh),
# its tests run in the build, lints them (pedantic), checks the program's
# hardening, runs the autopkgtests (debian/tests: the installed program
# played as an ordinary user under a virtual display with openbox, and its
# metadata read in Chinese), validates the installed desktop entry and
# metadata, then purges the package and checks nothing of it is left.  An
# install of lexarbor made before the check is put back afterwards.
# Building and linting run as whoever runs the check; installing, the
# autopkgtests and the purge need root, through sudo when not root, and are
# skipped, saying so, when sudo would ask for a password.
#   tools/dev/package-check.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
started=$(date +%s)
export DEBIAN_FRONTEND=noninteractive

fail() { echo "package-check: $*" >&2; exit 1; }
say() { echo "package-check: $*"; }
installed() { dpkg-query -W -f='${Status}' lexarbor 2>/dev/null | grep -q "install ok installed"; }
# since <seconds at start>: how long a step took
since() { echo "$(($(date +%s) - $1)) s"; }

sudo=""
can_root=1
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then
    sudo="sudo -n"
  else
    can_root=""
  fi
fi
apt="$sudo apt-get -o DPkg::Lock::Timeout=900 -y -q"

work=$(mktemp -d)
chmod 755 "$work"
kept=""
cleanup() {
  if [ -n "$can_root" ] && installed; then $apt purge lexarbor >/dev/null 2>&1 || true; fi
  if [ -n "$kept" ]; then
    $apt install --no-install-recommends "$kept" >/dev/null 2>&1 || echo "package-check: could not put back $kept" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The install found here, as a package to put back afterwards.
if [ -n "$can_root" ] && installed; then
  mkdir "$work/kept"
  (cd "$work/kept" && $sudo dpkg-repack lexarbor >/dev/null 2>&1) || fail "cannot keep the installed lexarbor"
  kept=$(echo "$work"/kept/lexarbor_*.deb)
  say "keeping the installed $(basename "$kept")"
fi

# The tree as git knows it, without build folders or other leftovers (and
# without files deleted from it but not yet from git), and its upstream
# tarball made from the same files.
mkdir "$work/src"
git -C "$root" ls-files -z --cached --others --exclude-standard \
  | (cd "$root" && tar --null --ignore-failed-read --warning=no-failed-read -T - -c) | tar -x -C "$work/src"
"$root/tools/release/orig-tarball.sh" "$work" >/dev/null
step=$(date +%s)
(cd "$work/src" && dpkg-buildpackage -us -uc) > "$work/build.log" 2>&1 \
  || { tail -60 "$work/build.log"; fail "the package did not build (dpkg-buildpackage)"; }
deb=$(echo "$work"/lexarbor_*_*.deb)
[ -f "$deb" ] || fail "no package was built"
[ -f "$(echo "$work"/lexarbor-dbgsym_*.deb)" ] || fail "no debug symbols package was built"
[ -f "$(echo "$work"/lexarbor_*.dsc)" ] || fail "no source package was built"
summary=$(grep -hoE '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/build.log" | tail -1 || true)
[ -n "$summary" ] || fail "the package build ran no tests"
say "source and binary packages built in $(since "$step"), the build's tests: $summary"
say "$(basename "$deb"), $(stat -c %s "$deb") bytes; $(basename "$work"/lexarbor_*.dsc)"

step=$(date +%s)
lintian --pedantic --display-info --fail-on error,warning "$work"/lexarbor_*.changes \
  > "$work/lintian.log" 2>&1 || true
grep -v "running with root" "$work/lintian.log" | grep -vE '^N: ' > "$work/lintian.tags" || true
if grep -qE '^[EW]: ' "$work/lintian.tags"; then
  cat "$work/lintian.tags"
  fail "lintian reports warnings or errors"
fi
say "lintian (pedantic, source and binary) in $(since "$step"): no error or warning$([ -s "$work/lintian.tags" ] && echo "; what it notes:")"
sed 's/^/  /' "$work/lintian.tags"

mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
hardening-check --nocfprotection "$work/unpacked/usr/bin/lexarbor" > "$work/hardening.log" 2>&1 \
  || { cat "$work/hardening.log"; fail "the program is not hardened"; }

if [ -z "$can_root" ]; then
  say "skipped: the autopkgtests, the installed files' checks and the purge, which install the package and need root (sudo asks for a password here)"
  say "passed, with those skipped, in $(since "$started")"
  exit 0
fi

# autopkgtest installs the package and what its tests need, then plays it:
# as root the test makes a student of its own; run through sudo, the tests
# run as the user who runs this.
step=$(date +%s)
as_user=()
[ -n "$sudo" ] && as_user=(--user "$(id -un)")
$sudo autopkgtest "${as_user[@]}" -B "$deb" "$work"/lexarbor_*.dsc -- null > "$work/autopkgtest.log" 2>&1 \
  || { tail -40 "$work/autopkgtest.log"; fail "the autopkgtests failed"; }
installed || fail "the autopkgtest did not install the package"
grep -h "^play: clip opened" "$work/autopkgtest.log" | sed 's/^play:/package-check:/' || true
say "autopkgtests passed in $(since "$step"): $(sed -n '/@@@@@@@@@@ summary$/,$p' "$work/autopkgtest.log" \
  | grep -E '^[a-z0-9-]+ +(PASS|SKIP)' | tr -s ' ' | paste -sd, - | sed 's/,/, /g')"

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
say "passed in $(since "$started")"
