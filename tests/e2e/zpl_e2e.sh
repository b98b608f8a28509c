#!/bin/sh
# ZPL as a script writes it for a label printer, read back by an independent
# renderer (npm zpl-renderer-js) at 203, 300 and 600 dpi: the label's size,
# bars of n and the ratio's dots, the symbol centred, zbar and zxing-cpp
# reading it; a batch writes a file a line.
# usage: zpl_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
ZPL_RENDERER=${ZPL_RENDERER:-/usr/local/lib/quendle-tests}
export ZPL_RENDERER
if [ ! -f "$ZPL_RENDERER/node_modules/zpl-renderer-js/package.json" ] || ! command -v node >/dev/null; then
  echo "skipped: no zpl-renderer-js under $ZPL_RENDERER (scripts/install-deps --test installs it)"
  exit 77
fi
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
  /usr/bin/python3 "$(dirname "$0")/zpl_check.py" "$file" "$dpi" 1 "$width" "$height" "$n" \
    "$wide" "$@" || fail "$file at $dpi dpi"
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

# What a ZPL cannot carry is refused as a usage error, nothing written.
for bad in "--dpi 250" "--reduce 0.05"; do
  # shellcheck disable=SC2086
  if q --export "$OUT/bad.zpl" $bad "A" 2>"$E2E_DIR/err"; then fail "$bad accepted"; fi
  [ ! -e "$OUT/bad.zpl" ] || fail "$bad left a file"
  grep -q ZPL "$E2E_DIR/err" || fail "$bad: $(cat "$E2E_DIR/err")"
done
echo "ok"
