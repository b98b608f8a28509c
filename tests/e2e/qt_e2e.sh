#!/bin/sh
# The built program on a real X server: type, click, read the screen with a
# decoder, print through a real CUPS queue, read the PDF, close.
# usage: qt_e2e.sh QUENDLE BARWIDTHS
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
BARWIDTHS=$2
TEXT="Quendle e2e-42"
EXPECTED="QUENDLE E2E-42"

start_xvfb
start_cups

# At 144 dpi a narrow bar is two device pixels; at 96 it is not readable.
QT_FONT_DPI=144 "$QUENDLE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 20 visible_windows "$APP" || fail "no window appeared"
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
# Device pixels per twip; the client area sits under the menu bar.
px() { echo $(($1 * 144 / 1440)); }
CLIENT_TOP=$((Y + H - $(px 1620)))
[ $((W - $(px 5535))) -le 1 ] && [ $(($(px 5535) - W)) -le 1 ] ||
  fail "window is $W pixels wide, not $(px 5535)"

# Into the text field, replace its text, then the button.
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$TEXT"
xdotool mousemove $((X + $(px 4147))) $((CLIENT_TOP + $(px 1387))) click 1
wait_for 10 screenshot_decodes "$EXPECTED" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "screen decodes: $EXPECTED"

# File, then its only item, "Stampa".
print_from_menu "$APP" "$WIN" $((X + 12)) $((Y + 8)) "$EXPECTED"
true_size "$BARWIDTHS" "$PDF" $((${#TEXT} + 2))
rm -f "$PDF"

geometry "$WIN"
drag_moves "$WIN" $((X + $(px 1000))) $((CLIENT_TOP + $(px 1087)))
closes_with "$APP" "$WIN" ctrl+q
