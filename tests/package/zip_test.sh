#!/bin/sh
# The Windows archive holds the built exe, both readmes and the licence, the
# texts as Notepad reads them on every Windows: CRLF lines, and a BOM on the
# Italian readme (UTF-8; the English one and the licence are ASCII).
# usage: zip_test.sh WIN32_BUILD_DIR
set -eu
ZIP=$(ls "$1"/quendle-*-win32.zip 2>/dev/null | head -n 1)
if [ -z "$ZIP" ]; then
  echo "SKIP: no zip in $1 (cmake --preset win32 && cmake --build --preset win32 --target package)"
  exit 77
fi
ZIP=$(realpath "$ZIP")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$ZIP")
dir=$(ls "$work")
for f in quendle.exe LEGGIMI.txt README.txt LICENSE; do
  [ -f "$work/$dir/$f" ] || { echo "FAIL: $f missing from $(basename "$ZIP")" >&2; exit 1; }
done
cmp "$work/$dir/quendle.exe" "$1/quendle.exe"
. "$(dirname "$0")/windows_text.sh"
for f in LEGGIMI.txt README.txt LICENSE; do
  windows_text "$work/$dir/$f" || exit 1
done
bom "$work/$dir/LEGGIMI.txt" || { echo "FAIL: LEGGIMI.txt has no UTF-8 BOM" >&2; exit 1; }
LC_ALL=C grep -q '[^ -~'"$(printf '')"']' "$work/$dir/README.txt" "$work/$dir/LICENSE" &&
  { echo "FAIL: README.txt or LICENSE is not ASCII" >&2; exit 1; }
echo "texts: CRLF, LEGGIMI.txt with a BOM"
echo "$(basename "$ZIP"): $(stat -c %s "$ZIP") bytes, quendle.exe $(stat -c %s "$1/quendle.exe") bytes"
