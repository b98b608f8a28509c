#!/bin/sh
# The Windows program on label printers under Wine: CUPS's Zebra driver
# queues show as Windows printers, and --print puts the symbol alone on the
# printer's paper, read back from the driver's ZPL as on Linux.
# usage: wine_label_printer_e2e.sh QUENDLE.EXE
# Exits 77 (skipped) when the win32 build is missing.
[ -f "$1" ] || {
  echo "SKIP: $1 is not built (cmake --preset win32 && cmake --build --preset win32)"
  exit 77
}
. "$(dirname "$0")/lib.sh"

EXE=$(readlink -f "$1")
CHECK="/usr/bin/python3 $(dirname "$0")/zpl_check.py"
start_cups
start_xvfb
label_queue z203 zebra.ppd w288h144 203
label_queue z300 zebra.ppd w288h144 300
label_queue z203small zebra.ppd w162h90 203
export WINEPREFIX="$E2E_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
E2E_WINE=1
wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
wineserver -w

# Wine's printer DC reports 300 dpi whatever the queue's resolution (its
# PostScript driver draws there and CUPS rasterises at the queue's), so on
# the 203-dpi queue the label's size and centring show, its whole dots
# cannot (N 0); at 300 dpi everything does.
for q in "z203 203 812 406 0 3" "z300 300 1200 600 4 4"; do
  # shellcheck disable=SC2086
  set -- $q
  wine "$EXE" --print --printer "$1" "Quendle 42" >"$E2E_DIR/out" 2>&1 ||
    fail "--print on $1: $(grep -v '^Connection' "$E2E_DIR/out")"
  $CHECK "$(printed "$1")" "$2" 1 "$3" "$4" "$5" $(($5 * 2)) "QUENDLE 42" || fail "the label of $1"
done
if wine "$EXE" --print --printer z203small "Quendle 42" >"$E2E_DIR/out" 2>&1; then
  fail "a symbol wider than the label was printed"
fi
grep -q "57,2 mm" "$E2E_DIR/out" || fail "the refusal: $(cat "$E2E_DIR/out")"
[ ! -s "$E2E_DIR/z203small.out" ] || fail "something was printed on z203small"
echo "ok"
