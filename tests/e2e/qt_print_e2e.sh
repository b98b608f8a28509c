#!/bin/sh
# Printing from the Qt window on a real X server through a real CUPS: the
# page on the queue's own dots at 300 and then 600 dpi without a restart,
# the print dialog, a refusing queue, a stopped print service, and a print
# server that never answers while the window keeps painting.
# usage: qt_print_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
TEXT="Dots 300-600"
EXPECTED="DOTS 300-600"
CHARACTERS=$((${#TEXT} + 2))

startxvfb
startcups

px() { echo $(($1 * 144 / 1440)); }

# startquendle: the window at 144 dpi; sets APP, WIN, X, Y, W, H, CLIENT_TOP.
startquendle() {
  QT_FONT_DPI=144 "$QUENDLE" >>"$E2E_DIR/quendle.log" 2>&1 &
  APP=$!
  E2E_PIDS="$E2E_PIDS $APP"
  waitfor 20 visiblewindows "$APP" || fail "no window appeared"
  WIN=$(visiblewindows "$APP" | head -n 1)
  geometry "$WIN"
  CLIENT_TOP=$((Y + H - $(px 1620)))
  MENU_X=$((X + 12)) MENU_Y=$((Y + 8))
}

createsymbol() {
  xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  xdotool mousemove $((X + $(px 4147))) $((CLIENT_TOP + $(px 1387))) click 1
  waitfor 10 screenshot_decodes "$2" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
}

# messagewithin SECONDS: a message box opens over the window; sets MSG_MS.
messagewithin() {
  waitfor "$1" sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
    fail "no message within $1 s"
  MSG_MS=$(now_ms)
}

# controlsback: Text1 and Command1 are painted again (not just background),
# once the message no longer covers them.
controlsback() {
  [ "$(colours "$X" $((CLIENT_TOP + $(px 1200))) "$(px 2775)" "$(px 375)")" -gt 2 ] ||
    fail "Text1 is not back"
  [ "$(colours $((X + $(px 2880))) $((CLIENT_TOP + $(px 1200))) "$(px 2535)" "$(px 375)")" -gt 2 ] ||
    fail "Command1 is not back"
}

# dismiss: Return over the message box closes it.
dismiss() {
  geometry "$(visiblewindows "$APP" | grep -vx "$WIN" | head -n 1)"
  xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1 key Return
  waitfor 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -eq 1 ]" ||
    fail "the message did not close"
  geometry "$WIN"
  # Keys reach the window again once it is clicked.
  xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
}

startquendle
createsymbol "$TEXT" "$EXPECTED"
echo "screen decodes: $EXPECTED"

# The queue's resolution changes between two prints: each print snaps to it.
for RES in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${RES}dpi
  before=$(jobcount)
  touch "$E2E_DIR/marker"
  clickstampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
  waitfor 20 sh -c "[ \$(lpstat -W all -o quendle-e2e 2>/dev/null | wc -l) -gt $before ]" ||
    fail "the queue took no job"
  echo "at $RES dpi: Stampa to job accepted: $(($(now_ms) - STAMPA_MS)) ms"
  PDF=$(waitforpdf 60)
  echo "at $RES dpi: Stampa to finished PDF: $(($(now_ms) - STAMPA_MS)) ms"
  atdots "$PDF" "$RES" "$CHARACTERS" "$EXPECTED"
  rm -f "$PDF"
  geometry "$WIN"
done

# Ctrl+P opens the system's print dialog; Return prints one page on the
# default queue. Keys reach the window once it has been clicked.
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
touch "$E2E_DIR/marker"
xdotool key --clearmodifiers ctrl+p
waitfor 20 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
  fail "Ctrl+P opened no dialog"
geometry "$(visiblewindows "$APP" | grep -vx "$WIN" | head -n 1)"
# Keys reach a new window once it is clicked: its margin, where nothing is.
xdotool mousemove $((X + 4)) $((Y + 4)) click 1 sleep 0.3 key --clearmodifiers Return
PDF=$(waitforpdf 60)
[ "$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the dialog printed $(pdfinfo "$PDF" | grep Pages)"
got=$(decodepdf "$PDF")
[ "$got" = "$EXPECTED" ] || fail "the dialog's page reads '$got'"
echo "Ctrl+P, Return: one page on the default queue, reads $got"
rm -f "$PDF"
geometry "$WIN"
waitfor 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -eq 1 ]" ||
  fail "the dialog stayed open"

# A queue that refuses jobs: a message, no page, the controls back.
cupsreject quendle-e2e
touch "$E2E_DIR/marker"
before=$(jobcount)
clickstampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
messagewithin 20
echo "refusing queue: message after $((MSG_MS - STAMPA_MS)) ms"
sleep 1
[ -z "$(find "$PDF_OUT" -name '*.pdf' -newer "$E2E_DIR/marker")" ] || fail "a refused job printed"
[ "$(jobcount)" -eq "$before" ] || fail "the refusing queue holds a job"
dismiss
controlsback
cupsaccept quendle-e2e

# A print service that is not running: a message (the offscreen tests read
# its words: the service, not a missing printer), the controls back.
kill "$CUPSD_PID"
wait "$CUPSD_PID" 2>/dev/null || true
CUPSD_PID=
clickstampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
messagewithin 20
echo "print service down: message after $((MSG_MS - STAMPA_MS)) ms"
dismiss
controlsback
closeswith "$APP" "$WIN" ctrl+q

# A print server that takes the connection and never answers.
silentserver "$E2E_DIR/silent.sock"
export CUPS_SERVER="$E2E_DIR/silent.sock"
startquendle
createsymbol "SILENT 1" "SILENT 1"
PL=$X PT=$CLIENT_TOP PW=$(px 5535) PH=$(px 975)
crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/before.png"
clickstampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
sleep 0.5
# Another window over the picture, then away: the window paints it again.
xlogo -geometry "${PW}x${PH}+${PL}+${PT}" &
LOGO=$!
E2E_PIDS="$E2E_PIDS $LOGO"
covered() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && ! same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
waitfor 10 covered || fail "the other window did not cover the picture"
kill "$LOGO"
gone=$(now_ms)
repainted() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
waitfor 2 repainted || fail "the window did not repaint within 2 s while printing"
echo "never-answering server: picture repainted $(($(now_ms) - gone)) ms after it was uncovered"
messagewithin 20
echo "never-answering server: message after $((MSG_MS - STAMPA_MS)) ms"
dismiss
controlsback

# Closing the window while a job waits on the silent server ends the
# program at once.
clickstampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
sleep 0.5
geometry "$WIN"
start=$(now_ms)
closeswith "$APP" "$WIN" ctrl+q
took=$(($(now_ms) - start))
[ "$took" -lt 3000 ] || fail "closing during a print took $took ms"
echo "closed while printing in $took ms"
