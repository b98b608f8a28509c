#!/bin/sh
# The Windows archive holds the built exe and both readmes.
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
echo "$(basename "$ZIP"): $(stat -c %s "$ZIP") bytes, quendle.exe $(stat -c %s "$1/quendle.exe") bytes"
