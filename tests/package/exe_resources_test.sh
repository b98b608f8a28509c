#!/bin/sh
# What Windows reads from quendle.exe without running it: the application
# manifest, the icon at every size, the version information, its size and
# the DLLs it needs.
# usage: exe_resources_test.sh WIN32_BUILD_DIR VERSION
set -eu
EXE=$1/quendle.exe
VERSION=$2
if [ ! -f "$EXE" ]; then
  echo "SKIP: $EXE is not built (cmake --preset win32 && cmake --build --preset win32)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The manifest, resource 1 of type 24, as the loader reads it.
wrestool -x --raw --type=24 --name=1 "$EXE" >"$work/manifest.xml"
[ -s "$work/manifest.xml" ] || fail "no application manifest"
xmllint --noout "$work/manifest.xml" || fail "the manifest is not well-formed XML"
man() { xmllint --xpath "$1" "$work/manifest.xml" 2>/dev/null; }
dep="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
[ "$(man "string($dep/@name)")" = Microsoft.Windows.Common-Controls ] &&
  [ "$(man "string($dep/@version)")" = 6.0.0.0 ] &&
  [ "$(man "string($dep/@publicKeyToken)")" = 6595b64144ccf1df ] || fail "no Common-Controls 6.0.0.0"
for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
  1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  [ "$(man "count(//*[local-name()='supportedOS'][@Id='{$id}'])")" = 1 ] ||
    fail "supportedOS {$id} missing"
done
[ "$(man "string(//*[local-name()='dpiAwareness'])")" = PerMonitorV2 ] || fail "dpiAwareness"
[ "$(man "string(//*[local-name()='dpiAware'])")" = true/pm ] || fail "dpiAware"
[ "$(man "string(//*[local-name()='requestedExecutionLevel']/@level)")" = asInvoker ] ||
  fail "requestedExecutionLevel"
echo "manifest: Common-Controls 6.0.0.0, Windows 7 to 11, PerMonitorV2 with true/pm, asInvoker"

# The icon group Explorer shows: every size, 256 px kept as PNG.
wrestool -x --type=14 "$EXE" >"$work/quendle.ico"
sizes=$(icotool -l "$work/quendle.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 256x256 " ] || fail "icon sizes are $sizes"
index=$(icotool -l "$work/quendle.ico" | sed -n 's/.*--index=\([0-9]*\) --width=256 .*/\1/p')
[ "$(wrestool -x --raw --type=3 --name="$index" "$EXE" | head -c 4 | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
  fail "256 px icon is not kept as PNG"
# Not a blank square: the label's black bars are there at 48 px.
icotool -x -w 48 -o "$work/48.png" "$work/quendle.ico"
[ "$(convert "$work/48.png" -alpha off -colorspace gray -format '%[fx:minima.r]' info:)" = 0 ] ||
  fail "48 px icon has no black bars"
echo "icon: $sizes"

# Version information, as Explorer's Details tab shows it.
wrestool -x --raw --type=16 "$EXE" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\000' '\n' >"$work/version.txt" || true
# Each key ends its line (after its binary lengths); its value is the next
# line that is not empty.
value() {
  awk -v k="$1" 'found && NF { print; exit }
    length($0) >= length(k) && substr($0, length($0) - length(k) + 1) == k { found = 1 }' \
    "$work/version.txt"
}
for pair in "ProductName=Quendle" "CompanyName=The Quendle developers" \
  "FileVersion=$VERSION.0" "ProductVersion=$VERSION" "OriginalFilename=quendle.exe"; do
  key=${pair%%=*}
  [ "$(value "$key")" = "${pair#*=}" ] || fail "$key is '$(value "$key")', not '${pair#*=}'"
done
[ -n "$(value FileDescription)" ] || fail "no FileDescription"
value LegalCopyright | grep -q "MIT" || fail "LegalCopyright does not name the MIT licence"
# The fixed part, which Windows compares: FILEVERSION major.minor.patch.0.
fixed=$(wrestool -x --raw --type=16 "$EXE" | od -An -v -tx4 | tr -s ' \n' ' ')
IFS=. read -r major minor patch <<V
$VERSION
V
hex=$(printf '%08x %08x' $((major << 16 | minor)) $((patch << 16)))
echo "$fixed" | grep -q "feef04bd 00010000 $hex $hex" || fail "fixed FILEVERSION/PRODUCTVERSION are not $VERSION.0"
echo "version: $(value ProductName) $(value ProductVersion), file $(value FileVersion), $(value CompanyName)"

# Small, and nothing but Windows' own DLLs beside it.
size=$(stat -c %s "$EXE")
[ "$size" -le 512000 ] || fail "quendle.exe is $size bytes, over 500 KB"
dlls=$(i686-w64-mingw32-objdump -p "$EXE" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
for dll in $dlls; do
  case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | COMDLG32.DLL | COMCTL32.DLL | MSVCRT.DLL | OLE32.DLL | \
      OLEAUT32.DLL | SHELL32.DLL | WINDOWSCODECS.DLL | WINSPOOL.DRV | ADVAPI32.DLL) ;;
    *) fail "quendle.exe imports $dll" ;;
  esac
done
echo "quendle.exe: $size bytes, imports $dlls"
