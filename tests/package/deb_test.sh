#!/bin/sh
# Installs the built .deb into a clean Debian 12 root with apt-get, as a user
# would, checks the package, its desktop entry and metainfo, its manual page
# and its shell completion, and runs the installed program end to end from
# that root: nothing but the package's own dependencies is there.
# usage: deb_test.sh APP_BUILD_DIR BARWIDTHS
set -eu
here=$(cd "$(dirname "$0")" && pwd)
DEB=$(ls "$1"/quendle_*.deb 2>/dev/null | head -n 1)
if [ -z "$DEB" ]; then
  echo "SKIP: no .deb in $1 (cmake --preset app && cmake --build --preset app --target package)"
  exit 77
fi
DEB=$(realpath "$DEB")
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo

echo "package: $(basename "$DEB"), $(stat -c %s "$DEB") bytes"
echo "depends: $(dpkg-deb -f "$DEB" Depends)"
lintian --fail-on error --tag-display-limit 0 "$DEB" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error "$DEB" >/dev/null 2>&1 || { echo "FAIL: lintian reports errors" >&2; exit 1; }

ROOT=$(realpath "$1")/cleanroot
unmount() {
  for m in tmp dev proc; do
    if mountpoint -q "$ROOT/$m" 2>/dev/null; then $SUDO umount "$ROOT/$m"; fi
  done
}
unmount
$SUDO rm -rf "$ROOT"
trap 'unmount; $SUDO rm -rf "$ROOT"' EXIT

# A minimal Debian 12 with apt and nothing else, from the machine's sources.
$SUDO mmdebstrap --variant=apt --quiet bookworm "$ROOT" /etc/apt/sources.list.d/debian.sources
$SUDO cp "$DEB" "$ROOT/tmp/"
log=$(realpath "$1")/cleanroot-install.log
$SUDO chroot "$ROOT" sh -c "apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$DEB")" >"$log" 2>&1 ||
  { tail -n 30 "$log" >&2; echo "FAIL: apt-get could not install the package" >&2; exit 1; }
$SUDO chroot "$ROOT" dpkg-query -W -f '${Status}, ${Installed-Size} kB\n' quendle
echo "clean root after install: $($SUDO du -sm "$ROOT" | cut -f1) MB"

fail() { echo "FAIL: $*" >&2; exit 1; }
VERSION=$(dpkg-deb -f "$DEB" Version)

# The desktop entry and the software centres' metainfo, under one id.
ID=io.github.quendle.Quendle
DESKTOP="$ROOT/usr/share/applications/$ID.desktop"
METAINFO="$ROOT/usr/share/metainfo/$ID.metainfo.xml"
desktop-file-validate "$DESKTOP" || fail "desktop entry"
grep -qx 'Name=Quendle' "$DESKTOP" || fail "the desktop entry's name"
[ -z "$(ls "$ROOT/usr/share/applications" | grep -vx "$ID.desktop")" ] || fail "other desktop entries"
appstreamcli validate --no-net --strict "$METAINFO" || fail "metainfo"
meta() { xmllint --xpath "$1" "$METAINFO"; }
[ "$(meta 'string(/component/id)')" = "$ID" ] || fail "metainfo id"
[ "$(meta 'string(/component/launchable[@type="desktop-id"])')" = "$ID.desktop" ] || fail "launchable"
[ "$(meta 'string(/component/project_license)')" = MIT ] || fail "metainfo licence"
[ -x "$ROOT/usr/bin/$(meta 'string(/component/provides/binary)')" ] || fail "the metainfo's binary"
[ "$(meta 'string(/component/releases/release[1]/@version)')" = "$VERSION" ] ||
  fail "the newest release in the metainfo is not $VERSION"
[ -n "$(meta 'string(/component/summary[@xml:lang="it"])')" ] &&
  [ -n "$(meta 'string(/component/description/p[@xml:lang="it"])')" ] || fail "no Italian metainfo"
echo "desktop entry and metainfo: $ID, valid, Italian and English, release $VERSION"

grep -qx 'License: Expat' "$ROOT/usr/share/doc/quendle/copyright" ||
  fail "the copyright file does not give the MIT (Expat) licence"
# Qt's own words in Italian, where Qt looks for them.
dpkg-deb -f "$DEB" Depends | grep -q 'qt6-translations-l10n' || fail "qt6-translations-l10n not a dependency"
[ -f "$ROOT/usr/share/qt6/translations/qtbase_it.qm" ] || fail "no qtbase_it.qm in the clean root"

# The manual page: parsed by man-db, no warnings from groff, every option of
# --help described, the program's version, its status, environment, files.
MAN="$ROOT/usr/share/man/man1/quendle.1.gz"
lexgrog "$MAN" || fail "lexgrog cannot read the manual page's NAME"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MAN" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
PAGE=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$MAN" 2>/dev/null)
for option in $($SUDO chroot "$ROOT" /usr/bin/quendle --help | grep -o -- '--[a-z]*' | sort -u); do
  [ "$option" = -- ] || echo "$PAGE" | grep -q -- "^ *$option" || fail "the manual page does not describe $option"
done
for word in "EXIT STATUS" ENVIRONMENT CUPS_SERVER PRINTER FILES quendle.conf "Quendle $VERSION"; do
  echo "$PAGE" | grep -q "$word" || fail "the manual page does not give $word"
done
echo "manual page: every option of --help, exit status, environment, files; no warnings"

# The bash completion, in the clean root's own bash (before /tmp is shared).
SUDO=$SUDO sh "$here/../e2e/completion_e2e.sh" /usr/share/bash-completion/completions/quendle "$ROOT" ||
  fail "the installed completion"
[ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/quendle.svg" ] || fail "no icon"
# The window's printing is its plugin, loaded on the first print.
plugin=$(cd "$ROOT" && ls usr/lib/quendle/quendle-print.so usr/lib/*/quendle/quendle-print.so 2>/dev/null | head -n 1)
[ -n "$plugin" ] || fail "no print plugin installed"
# The scan readers too, loaded on the first scan graded.
scans=$(cd "$ROOT" && ls usr/lib/quendle/quendle-scans.so usr/lib/*/quendle/quendle-scans.so 2>/dev/null | head -n 1)
[ -n "$scans" ] || fail "no scan plugin installed"
for program in /usr/bin/quendle /usr/bin/quendle-window "/$plugin" "/$scans"; do
  missing=$($SUDO chroot "$ROOT" ldd "$program" | grep -c 'not found' || true)
  [ "$missing" -eq 0 ] || { echo "FAIL: $program: $missing libraries missing" >&2; exit 1; }
done
# The command line starts without the GUI libraries and the print service's.
! $SUDO chroot "$ROOT" ldd /usr/bin/quendle | grep -E 'libQt6(Gui|Widgets|PrintSupport)|libcups' ||
  fail "quendle links the window's libraries"
# Nor the scan readers', which the installed program finds when it grades.
! $SUDO chroot "$ROOT" ldd /usr/bin/quendle | grep -E 'libpng|libtiff|libjpeg' ||
  fail "quendle links the scan readers"

# The installed program, run from the clean root, on this machine's X server
# and print queue: both sockets live under /tmp.
$SUDO mount --bind /tmp "$ROOT/tmp"
$SUDO mount -t proc proc "$ROOT/proc"
$SUDO mount --bind /dev "$ROOT/dev"
# The installed quendle grades its own PNG through the installed plugin.
$SUDO chroot "$ROOT" sh -c 'cd /tmp && quendle --export deb-scan.png --dpi 600 DEB-42 2>/dev/null;
  quendle --verify deb-scan.png --expect DEB-42 >/dev/null' ||
  fail "the installed quendle does not grade its own PNG"
$SUDO rm -f "$ROOT/tmp/deb-scan.png"
echo "scans: graded by the plugin, quendle starts without libpng, libtiff and libjpeg"
wrapper=$(mktemp)
printf '#!/bin/sh\nexec %s chroot %s /usr/bin/quendle "$@"\n' "$SUDO" "$ROOT" >"$wrapper"
chmod +x "$wrapper"
sh "$here/../e2e/qt_e2e.sh" "$wrapper" "$2"
rm -f "$wrapper"
