#!/bin/sh
# ZPL as a script writes it for a label printer, read back on the printer's
# dots at 203, 300 and 600 dpi twice, by zpl_check.py's reading of its
# commands and as zpl-renderer-js draws it: the label's size, bars of n and
# the ratio's dots, the symbol centred and nothing outside the label, zbar
# and zxing-cpp reading it; a batch writes a file a line.
# usage: zpl_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

q() { env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" "$@"; }

# check FILE DPI CHARACTERS RATIO_TENTHS CAPTION(0|1) TEXT...: the label of
# CHARACTERS characters (start and stop included) is c (6n + 3 wide) +
# (c - 1) n wide with ten n either side, and its bars' height (500 twips)
# with 200 twips above and below, 375 more for the line under the bars.
check() {
  file=$1 dpi=$2 c=$3 ratio=$4 caption=$5
  shift 5
  case $dpi in
  203) n=3 bars=70 margin=28 line=53 ;;
  300) n=4 bars=104 margin=42 line=78 ;;
  600) n=8 bars=208 margin=83 line=156 ;;
  esac
  wide=$(((ratio * n + 5) / 10))
  width=$((c * (6 * n + 3 * wide) + (c - 1) * n + 20 * n))
  height=$((bars + 2 * margin + caption * line))
  for how in --read --render; do
    /usr/bin/python3 "$(dirname "$0")/zpl_check.py" $how "$file" "$dpi" 1 "$width" "$height" \
      "$n" "$wide" "$@" || fail "$file at $dpi dpi ($how)"
  done
}

for dpi in 203 300 600; do
  for ratio in 20 25 30; do
    f="$OUT/r$ratio-$dpi.zpl"
    q --export "$f" --dpi "$dpi" --ratio "$(echo "$ratio" | sed 's/\(.\)$/.\1/')" "Quendle 42" ||
      fail "--export $f"
    check "$f" "$dpi" 12 "$ratio" 0 "QUENDLE 42"
  done
  q --export "$OUT/both-$dpi.zpl" --dpi "$dpi" --check --hri "Code 39" || fail "--check --hri"
  check "$OUT/both-$dpi.zpl" "$dpi" 10 20 1 "CODE 39R"
done
# 203 dpi unless told; Full ASCII's pairs, read back as they are.
q --export "$OUT/plain.zpl" "Quendle 42"
cmp -s "$OUT/plain.zpl" "$OUT/r20-203.zpl" || fail "a .zpl without --dpi is not at 203 dpi"
q --export "$OUT/ascii.zpl" --full-ascii --hri "Lotto-7a"
check "$OUT/ascii.zpl" 203 15 20 1 "L+O+T+T+O-7+A"

# A batch: a file a line, each the line's label.
mkdir -p "$OUT/b"
printf 'ART-1\r\nart-2\nART-3' >"$OUT/list.txt"
q --batch "$OUT/list.txt" --export "$OUT/b/{n}.zpl" --dpi 300 || fail "batch of .zpl"
for k in 1 2 3; do check "$OUT/b/$k.zpl" 300 7 20 0 "ART-$k"; done

# A roll of 4 x 2 in labels (812 x 406 dots at 203 dpi, 1200 x 600 at 300):
# one file, a label a copy, each the label's size with its symbol centred.
for dpi in 203 300; do
  q --sheet rotolo:101.6x50.8 --copies 3 --hri "Quendle 42" --export "$OUT/roll-$dpi.zpl" \
    --dpi "$dpi" || fail "a roll of 3 at $dpi dpi"
  [ "$(grep -c '^^XA' "$OUT/roll-$dpi.zpl")" -eq 3 ] || fail "not 3 labels in roll-$dpi.zpl"
  case $dpi in
  203) size="812 406" n=3 ;;
  300) size="1200 600" n=4 ;;
  esac
  for how in --read --render; do
    # shellcheck disable=SC2086
    /usr/bin/python3 "$(dirname "$0")/zpl_check.py" $how "$OUT/roll-$dpi.zpl" "$dpi" 3 $size \
      "$n" $((2 * n)) "QUENDLE 42" || fail "roll-$dpi.zpl ($how)"
  done
done
# A list on a roll of 50 x 25 mm: a line that cannot be drawn leaves its
# label blank in its place, named, status 1.
printf 'ART-1\nA#B\nART-3\n' >"$OUT/roll.txt"
if q --sheet rotolo:50x25 --batch "$OUT/roll.txt" --export "$OUT/list.zpl" 2>"$E2E_DIR/err"; then
  fail "a blank label on a roll gave status 0"
fi
grep -q "riga 2" "$E2E_DIR/err" || fail "the blank label is not named: $(cat "$E2E_DIR/err")"
[ "$(grep -c '^^XA' "$OUT/list.zpl")" -eq 3 ] || fail "not 3 labels in list.zpl"
[ "$(grep -c '^^FO' "$OUT/list.zpl")" -eq 2 ] || fail "not 2 symbols in list.zpl"
# The same roll as a PDF: a page a label, the label's size.
q --sheet rotolo:101.6x50.8 --copies 3 "Quendle 42" --export "$OUT/roll.pdf" || fail "roll.pdf"
pdfinfo "$OUT/roll.pdf" | grep -q '^Pages: *3$' || fail "roll.pdf has not 3 pages"
pdfinfo "$OUT/roll.pdf" | grep -q '^Page size: *288 x 144 pts' || fail "roll.pdf is not 4 x 2 in"
pdftoppm -r 600 -gray -f 3 -l 3 "$OUT/roll.pdf" "$E2E_DIR/roll"
[ "$(zbarimg -q --raw "$E2E_DIR"/roll*.pgm)" = "QUENDLE 42" ] || fail "zbar does not read roll.pdf"
# ZPL comes from a roll only; a roll without a size is not a PDF's.
if q --sheet L7160 --copies 2 A --export "$OUT/sheet.zpl" 2>"$E2E_DIR/err"; then
  fail "a ZPL of a sheet"
fi
grep -q rotolo "$E2E_DIR/err" || fail "a ZPL of a sheet: $(cat "$E2E_DIR/err")"

# What a ZPL cannot carry is refused as a usage error, nothing written.
for bad in "--dpi 250" "--reduce 0.05"; do
  # shellcheck disable=SC2086
  if q --export "$OUT/bad.zpl" $bad "A" 2>"$E2E_DIR/err"; then fail "$bad accepted"; fi
  [ ! -e "$OUT/bad.zpl" ] || fail "$bad left a file"
  grep -q ZPL "$E2E_DIR/err" || fail "$bad: $(cat "$E2E_DIR/err")"
done
echo "ok"
