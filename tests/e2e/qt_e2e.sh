#!/bin/sh
# The built program on a real X server: type, click, read the screen with a
# decoder, print through a real CUPS queue, read the PDF, close.
# usage: qt_e2e.sh QUENDLE BARWIDTHS
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
BARWIDTHS=$2
TEXT="Quendle e2e-42"
EXPECTED="QUENDLE E2E-42"

startxvfb
startcups

# At 144 dpi a narrow bar is two device pixels; at 96 it is not readable.
QT_FONT_DPI=144 "$QUENDLE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
waitfor 20 visiblewindows "$APP" || fail "no window appeared"
WIN=$(visiblewindows "$APP" | head -n 1)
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
waitfor 10 screenshot_decodes "$EXPECTED" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "screen decodes: $EXPECTED"

# File, then its only item, "Stampa".
xdotool mousemove $((X + 12)) $((Y + 8)) click 1
waitfor 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
  fail "the File menu did not open"
MENU=$(visiblewindows "$APP" | grep -vx "$WIN" | head -n 1)
geometry "$MENU"
START=$(now_ms)
xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
PDF=$(waitforpdf 30)
echo "print to finished PDF: $(($(now_ms) - START)) ms"
GOT=$(decodepdf "$PDF")
[ "$GOT" = "$EXPECTED" ] || fail "printed page reads '$GOT'"
echo "printed page decodes: $GOT"
truesize "$BARWIDTHS" "$PDF" $((${#TEXT} + 2))
rm -f "$PDF"

# Dragging the background moves the frameless window.
geometry "$WIN"
X0=$X Y0=$Y
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1087))) mousedown 1
xdotool mousemove_relative -- 30 20
xdotool mousemove_relative -- 30 20 mouseup 1
# Within two pixels: Qt moves in logical pixels, 1.5 device pixels each here.
close2() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
moved() { geometry "$WIN"; close2 "$X" $((X0 + 60)) && close2 "$Y" $((Y0 + 40)); }
waitfor 10 moved || fail "dragging the background moved the window to $X,$Y from $X0,$Y0"
echo "dragged from $X0,$Y0 to $X,$Y"

# No window manager here: keys go to the window under the pointer.
geometry "$WIN"
xdotool mousemove $((X + 20)) $((Y + H - 20)) key --clearmodifiers ctrl+q
waitfor 10 sh -c "! kill -0 $APP" || fail "window did not close"
wait "$APP" && STATUS=0 || STATUS=$?
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"
echo "closed with status 0"
