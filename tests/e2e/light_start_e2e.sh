#!/bin/sh
# quendle, as a script calls it for one label, starts without the window's
# libraries: it links no Qt library at all, nor libcups, writes
# SVG, PDF and PNG files with nothing beside it, and hands only the window,
# printing and a PNG's letters to quendle-window in its own folder (here
# missing, so that each hand-over shows as the message it gives).
# Usage: light_start_e2e.sh QUENDLE QUENDLE_WINDOW
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
QUENDLE=$1
WINDOW=$2

needed=$(readelf -d "$QUENDLE" | grep NEEDED) || fail "readelf"
! echo "$needed" | grep -E 'libQt6|libcups|libX11|libEGL' ||
  fail "quendle links the window's libraries"
! ldd "$QUENDLE" | grep -E 'libQt6|libcups' || fail "quendle loads the window's libraries"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$QUENDLE" "$dir/quendle"
cd "$dir" || fail "cd"
# No display, no window beside: files only.
for f in one.svg one.pdf one.png; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./quendle --export "$f" ABC-12 2>err ||
    fail "$f: $(cat err)"
  # Nothing said but the note on a PNG's printed size.
  [ -s "$f" ] && ! grep -v 'il PNG si stampa largo' err || fail "$f not written alone: $(cat err)"
done
[ "$(zbarimg -q --raw one.png)" = "ABC-12" ] || fail "the PNG does not read"
printf 'A1\nB2\n' >list
./quendle --batch list --export 'n-{n}.png' 2>err && [ -s n-1.png ] && [ -s n-2.png ] ||
  fail "batch: $(cat err)"
./quendle --hri --export bars.svg ABC 2>err && [ -s bars.svg ] || fail "--hri SVG: $(cat err)"
# Upper-cased in the user's language, as the window does: Turkish dots the
# i, which Code 39 cannot carry; German's ß is SS.
LANG=tr_TR.UTF-8 ./quendle --export tr.svg 'Codice' 2>err
[ $? -eq 1 ] && grep -q '«İ»' err && [ ! -e tr.svg ] || fail "Turkish i: $(cat err)"
LANG=de_DE.UTF-8 ./quendle --export de.svg 'straße' 2>err && [ -s de.svg ] ||
  fail "ß: $(cat err)"
[ "$(rsvg-convert -z 2 de.svg | zbarimg -q --raw -)" = "STRASSE" ] || fail "ß is not SS"
# ICU is mapped only for a text that needs it: plain ASCII outside Turkish
# and Azeri is upper-cased without it.
LANG=it_IT.UTF-8 LD_DEBUG=libs ./quendle --export a.svg 'abc-12' 2>err && [ -s a.svg ] ||
  fail "ASCII: $(cat err)"
! grep -q 'libicuuc' err || fail "ICU loaded for plain ASCII"
for case in "it_IT.UTF-8 caffè" "tr_TR.UTF-8 abc" "az_AZ.UTF-8 abc" "de_DE.UTF-8 straße"; do
  LANG=${case% *} LD_DEBUG=libs ./quendle --export icu.svg "${case#* }" 2>err
  grep -q 'calling init: .*libicuuc' err || fail "ICU not loaded for $case"
done
./quendle --help >/dev/null && ./quendle -v >/dev/null || fail "help and version"
./quendle --export x.bmp ABC 2>err
[ $? -eq 2 ] || fail "a usage error is not the command line's own"

# What only the window's program does: the message says which is missing.
for args in "" "--print ABC" "--hri --export t.png ABC" "--hri --batch list --export t-{n}.png"; do
  # shellcheck disable=SC2086
  ./quendle $args 2>err
  status=$?
  [ $status -eq 1 ] || fail "'$args': exit $status"
  grep -q "^quendle: impossibile avviare $dir/quendle-window (" err || fail "'$args': $(cat err)"
  [ ! -e t.png ] && [ ! -e t-1.png ] || fail "'$args' wrote a file"
done

# Beside it, the window's program does those, with the arguments as given.
ln -s "$WINDOW" quendle-window
QT_QPA_PLATFORM=offscreen ./quendle --hri --export t.png ABC 2>err && [ -s t.png ] ||
  fail "--hri PNG through quendle-window: $(cat err)"
[ "$(zbarimg -q --raw t.png)" = "ABC" ] || fail "the PNG with letters does not read"
cmp -s t.png "$(QT_QPA_PLATFORM=offscreen "$WINDOW" --hri --export u.png ABC && echo u.png)" ||
  fail "quendle and quendle-window do not make the same PNG"
# Upper-cased without ICU, the symbol is the window's, byte for byte.
LANG=it_IT.UTF-8 QT_QPA_PLATFORM=offscreen "$WINDOW" --export w.svg 'abc-12' && cmp -s a.svg w.svg ||
  fail "plain ASCII makes another symbol than the window's"
# The window's printing is a plugin beside it: without it, a print says so
# and prints nothing.
mkdir alone && cp "$WINDOW" alone/quendle-window
QT_QPA_PLATFORM=offscreen CUPS_SERVER=/nonexistent.sock alone/quendle-window --print ABC 2>err
[ $? -eq 1 ] && grep -q 'impossibile caricare la stampa (.*quendle-print.so' err ||
  fail "a missing print plugin: $(cat err)"
echo "light start: no Qt; files alone; window, print and letters handed over"
