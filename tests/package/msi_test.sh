#!/bin/sh
# The MSI under Wine, as a Windows user meets it: installed silently per
# machine, the program, its readmes and licence and its Start-menu shortcut
# there, the installed program run end to end, another build of the same
# version and then a newer version installed over it each leaving one, and
# an uninstall that leaves nothing behind.
# usage: msi_test.sh WIN32_BUILD_DIR PROBE.EXE BARWIDTHS SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"

PROBE=$2
BARWIDTHS=$3
SRC=$(realpath "$4")
# A build outside the presets' folders has no win32 build beside it.
MSI=$(ls "$1"/quendle-*-win32.msi 2>/dev/null | head -n 1)
if [ -z "$MSI" ] || [ ! -f "$PROBE" ]; then
  echo "SKIP: no MSI in $1 (cmake --build --preset win32 --target package)"
  exit 77
fi
BUILD=$(realpath "$1")
MSI=$(realpath "$MSI")
prop() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v k="$2" '$1 == k { print $2 }'; }
VERSION=$(prop "$MSI" ProductVersion)
echo "$(basename "$MSI"): $(stat -c %s "$MSI") bytes, version $VERSION"
[ "$(prop "$MSI" ALLUSERS)" = 1 ] || fail "not a per-machine package"
[ "$(prop "$MSI" ARPPRODUCTICON)" = quendle.ico ] || fail "no icon for the installed programs"

# Another build of the same version (a rebuild, a fix without a new
# number), and a newer version, as a later release would be: the files the
# build staged.
IFS=. read -r major minor patch <<V
$VERSION
V
NEWER_VERSION=$major.$minor.$((patch + 1))
mkdir "$E2E_DIR/files"
cp "$BUILD/quendle.exe" "$BUILD/windows/LEGGIMI.txt" "$BUILD/windows/README.txt" \
  "$BUILD/windows/LICENSE" "$E2E_DIR/files/"
build_msi() {
  cmake -DMSI_VERSION="$1" -DMSI_FILES="$E2E_DIR/files" -DMSI_ICON="$BUILD/quendle.ico" \
    -DMSI_OUTPUT="$2" -P "$SRC/cmake/wixl_msi.cmake" >"$E2E_DIR/wixl.log" 2>&1 ||
    fail "could not build an MSI of $1: $(cat "$E2E_DIR/wixl.log")"
}
build_msi "$VERSION" "$E2E_DIR/rebuilt.msi"
build_msi "$NEWER_VERSION" "$E2E_DIR/newer.msi"
for other in rebuilt newer; do
  [ "$(prop "$E2E_DIR/$other.msi" UpgradeCode)" = "$(prop "$MSI" UpgradeCode)" ] || fail "UpgradeCode changes"
  [ "$(prop "$E2E_DIR/$other.msi" ProductCode)" != "$(prop "$MSI" ProductCode)" ] ||
    fail "the $other MSI keeps the ProductCode"
done

start_xvfb
win_prefix "$E2E_DIR/wine"
C="$WINEPREFIX/drive_c"
msi() { wine msiexec "$@" /qn >/dev/null 2>&1; }
# The installed programs' entries named Quendle, as "key version" lines.
UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() {
  wine reg query "$UNINSTALL" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { key = $0; name = ""; version = "" }
    $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
    $1 == "DisplayVersion" { version = $3 }
    name == "Quendle" && version != "" { print key, version; name = "" }'
}
installed() {
  find "$C" -path '*/Quendle/quendle.exe' -o -path '*/Start Menu/Programs/Quendle.lnk' 2>/dev/null
}
# Windows puts a per-machine shortcut among all users' programs; Wine's
# installer puts it in the installing user's.
shortcut() { find "$C" -path '*/Start Menu/Programs/Quendle.lnk' | head -n 1; }

msi /i "$(winepath -w "$MSI")" || fail "msiexec /i failed"
EXE="$C/Program Files/Quendle/quendle.exe"
[ -f "$EXE" ] || fail "no quendle.exe under Program Files\\Quendle: $(installed)"
cmp "$EXE" "$BUILD/quendle.exe" || fail "the installed exe is not the built one"
# The readmes point to the licence; Notepad reads them as CRLF, the
# Italian one as UTF-8 by its BOM.
. "$here/windows_text.sh"
for f in LEGGIMI.txt README.txt LICENSE; do
  [ -f "$C/Program Files/Quendle/$f" ] || fail "$f not installed"
  cmp -s "$C/Program Files/Quendle/$f" "$BUILD/windows/$f" || fail "the installed $f is not the built one"
  windows_text "$C/Program Files/Quendle/$f" || fail "$f"
done
bom "$C/Program Files/Quendle/LEGGIMI.txt" || fail "LEGGIMI.txt has no BOM"
tr -d '\r' <"$C/Program Files/Quendle/LICENSE" >"$E2E_DIR/licence"
cmp -s "$E2E_DIR/licence" "$SRC/LICENSE" || fail "the installed LICENSE is not the licence"
LNK=$(shortcut)
[ -n "$LNK" ] || fail "no Start-menu shortcut"
grep -aq 'C:\\Program Files\\Quendle\\quendle.exe' "$LNK" || fail "the shortcut does not start the installed exe"
[ "$(entries | wc -l)" = 1 ] && [ "$(entries | cut -d' ' -f2)" = "$VERSION" ] ||
  fail "installed programs list: $(entries)"
# The icon the installed programs show, kept by the installer.
ICON=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *ProductIcon *REG_SZ *//p' | head -n 1)
[ -n "$ICON" ] && [ -f "$(winepath -u "$ICON")" ] || fail "no product icon ($ICON)"
echo "installed: $EXE, shortcut ${LNK#"$C"/}, listed as Quendle $VERSION with its icon"

# The installed program, end to end: draws, reads from the screen, prints.
wineserver -w
WINE_E2E_PREFIX="$WINEPREFIX" sh "$here/../e2e/wine_e2e.sh" "$EXE" "$PROBE" "$BARWIDTHS" ||
  fail "the installed program did not run end to end"

msi /x "$(winepath -w "$MSI")" || fail "msiexec /x failed"
[ -z "$(installed)" ] && [ ! -d "$C/Program Files/Quendle" ] || fail "left after uninstall: $(installed)"
[ -z "$(entries)" ] || fail "still among the installed programs after uninstall: $(entries)"
echo "uninstalled: nothing left"

# Another build of the same version over the installed one leaves one
# program, the one installed last.
msi /i "$(winepath -w "$MSI")" || fail "msiexec /i failed again"
msi /i "$(winepath -w "$E2E_DIR/rebuilt.msi")" || fail "msiexec /i of the rebuilt MSI failed"
[ "$(entries | wc -l)" = 1 ] || fail "two builds of $VERSION both installed: $(entries)"
entries | grep -q "$(prop "$E2E_DIR/rebuilt.msi" ProductCode)" ||
  fail "the rebuilt MSI did not replace the installed one: $(entries)"
[ "$(installed | wc -l)" = 2 ] && [ -f "$EXE" ] || fail "after the rebuild: $(installed)"
echo "rebuilt: $VERSION replaced by another build of $VERSION, one entry"

# Upgrade: the newer version over the older leaves one program, the newer.
msi /i "$(winepath -w "$E2E_DIR/newer.msi")" || fail "msiexec /i of the newer version failed"
[ "$(entries | wc -l)" = 1 ] && [ "$(entries | cut -d' ' -f2)" = "$NEWER_VERSION" ] ||
  fail "after the upgrade the installed programs list: $(entries)"
[ "$(installed | wc -l)" = 2 ] && [ -f "$EXE" ] || fail "after the upgrade: $(installed)"
echo "upgraded: $VERSION replaced by $NEWER_VERSION, one entry"
msi /x "$(winepath -w "$E2E_DIR/newer.msi")" || fail "msiexec /x of the newer version failed"
[ -z "$(installed)" ] && [ -z "$(entries)" ] || fail "left after uninstall: $(installed) $(entries)"
echo "newer version uninstalled: nothing left"
