#!/bin/sh
# Installs the built .deb into a clean Debian 12 root with apt-get, as a user
# would, checks the package and its desktop entry, and runs the installed
# program end to end from that root: nothing but the package's own
# dependencies is there.
# usage: deb_test.sh APP_BUILD_DIR BARWIDTHS
set -eu
here=$(cd "$(dirname "$0")" && pwd)
DEB=$(ls "$1"/quendle_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || { echo "SKIP: no .deb in $1 (cmake --build --preset app --target package)" >&2; exit 77; }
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

desktop-file-validate "$ROOT/usr/share/applications/quendle.desktop"
grep -qx 'Name=Quendle' "$ROOT/usr/share/applications/quendle.desktop"
[ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/quendle.svg" ] || { echo "FAIL: no icon" >&2; exit 1; }
missing=$($SUDO chroot "$ROOT" ldd /usr/bin/quendle | grep -c 'not found' || true)
[ "$missing" -eq 0 ] || { echo "FAIL: $missing libraries missing" >&2; exit 1; }

# The installed program, run from the clean root, on this machine's X server
# and print queue: both sockets live under /tmp.
$SUDO mount --bind /tmp "$ROOT/tmp"
$SUDO mount -t proc proc "$ROOT/proc"
$SUDO mount --bind /dev "$ROOT/dev"
wrapper=$(mktemp)
printf '#!/bin/sh\nexec %s chroot %s /usr/bin/quendle "$@"\n' "$SUDO" "$ROOT" >"$wrapper"
chmod +x "$wrapper"
sh "$here/../e2e/qt_e2e.sh" "$wrapper" "$2"
rm -f "$wrapper"
