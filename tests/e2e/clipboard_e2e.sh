#!/bin/sh
# Modifica > "Copia codice a barre" by its keys on a real X server: the
# clipboard offers the symbol as SVG and as PNG, and each decodes.
# usage: clipboard_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
ZXING="$(dirname "$0")/zxing_read.py"
start_xvfb

"$QUENDLE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 20 visible_windows "$APP" || fail "no window appeared"
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
px() { echo $(($1 * 96 / 1440)); }
CLIENT_TOP=$((Y + H - $(px 1620)))

# Draw the initial text with the button; under plain Xvfb keys reach the
# window only after a click.
xdotool mousemove $((X + $(px 4147))) $((CLIENT_TOP + $(px 1387))) click 1
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
xdotool key --clearmodifiers ctrl+shift+c
offers() { xclip -selection clipboard -t TARGETS -o | grep -qx "$1"; }
wait_for 10 offers image/png || fail "no image/png on the clipboard: $(xclip -selection clipboard -t TARGETS -o 2>&1)"
offers image/svg+xml || fail "no image/svg+xml on the clipboard"

xclip -selection clipboard -t image/svg+xml -o >"$E2E_DIR/c.svg"
rsvg-convert -d 600 -p 600 "$E2E_DIR/c.svg" -o "$E2E_DIR/svg.png"
xclip -selection clipboard -t image/png -o >"$E2E_DIR/c.png"
pngcheck -q "$E2E_DIR/c.png" || fail "pngcheck refuses the clipboard's PNG"
for img in "$E2E_DIR/svg.png" "$E2E_DIR/c.png"; do
  got=$(decodes "$img")
  [ "$got" = "CODICE A BARRE" ] || fail "zbar reads '$got' in $img"
  convert "$img" -colorspace Gray -depth 8 "pgm:$E2E_DIR/zx.pgm"
  got=$(/usr/bin/python3 "$ZXING" "$E2E_DIR/zx.pgm")
  [ "$got" = "CODICE A BARRE" ] || fail "zxing-cpp reads '$got' in $img"
done
[ "$(identify -format '%[fx:int(resolution.x * 100 + 0.5)] %U' "$E2E_DIR/c.png")" = "23622 PixelsPerCentimeter" ] ||
  fail "the clipboard's PNG is not 600 dpi"
echo "clipboard: image/svg+xml and image/png (600 dpi), both decode"
closes_with "$APP" "$WIN" ctrl+q
