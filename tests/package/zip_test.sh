#!/bin/sh
# The Windows archive holds the built exe and both readmes.
# usage: zip_test.sh WIN32_BUILD_DIR
set -eu
ZIP=$(ls "$1"/quendle-*-win32.zip 2>/dev/null | head -n 1)
[ -n "$ZIP" ] || { echo "SKIP: no zip in $1 (cmake --build --preset win32 --target package)" >&2; exit 77; }
ZIP=$(realpath "$ZIP")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$ZIP")
dir=$(ls "$work")
for f in quendle.exe LEGGIMI.txt README.txt; do
  [ -f "$work/$dir/$f" ] || { echo "FAIL: $f missing from $(basename "$ZIP")" >&2; exit 1; }
done
cmp "$work/$dir/quendle.exe" "$1/quendle.exe"
echo "$(basename "$ZIP"): $(stat -c %s "$ZIP") bytes, quendle.exe $(stat -c %s "$1/quendle.exe") bytes"
