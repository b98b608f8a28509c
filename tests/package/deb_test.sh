#!/bin/sh
# Installs the built .deb on this machine, checks the package and its desktop
# entry, and runs the installed program end to end.
# usage: deb_test.sh APP_BUILD_DIR BARWIDTHS
set -eu
here=$(dirname "$0")
DEB=$(ls "$1"/quendle_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || { echo "FAIL: no .deb in $1 (cmake --build --preset app --target package)" >&2; exit 1; }
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo

echo "package: $(basename "$DEB"), $(stat -c %s "$DEB") bytes"
echo "depends: $(dpkg-deb -f "$DEB" Depends)"
for need in libqt6widgets6 libqt6printsupport6 libqt6gui6; do
  dpkg-deb -f "$DEB" Depends | grep -q "$need" || { echo "FAIL: does not depend on $need" >&2; exit 1; }
done

lintian --fail-on error --tag-display-limit 0 "$DEB" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error "$DEB" >/dev/null 2>&1 || { echo "FAIL: lintian reports errors" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall "$(realpath "$DEB")" >/dev/null
dpkg-query -W -f '${Status} ${Installed-Size} kB installed\n' quendle
desktop-file-validate /usr/share/applications/quendle.desktop
grep -qx 'Name=Quendle' /usr/share/applications/quendle.desktop
[ -f /usr/share/icons/hicolor/scalable/apps/quendle.svg ] || { echo "FAIL: no icon" >&2; exit 1; }
[ -x /usr/bin/quendle ] || { echo "FAIL: no /usr/bin/quendle" >&2; exit 1; }

sh "$here/../e2e/qt_e2e.sh" /usr/bin/quendle "$2"
