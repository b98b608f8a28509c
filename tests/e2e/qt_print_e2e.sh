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

start_xvfb
start_cups

px() { echo $(($1 * 144 / 1440)); }

# start_quendle: the window at 144 dpi; sets APP, WIN, X, Y, W, H, CLIENT_TOP.
start_quendle() {
  QT_FONT_DPI=144 "$QUENDLE" >>"$E2E_DIR/quendle.log" 2>&1 &
  APP=$!
  E2E_PIDS="$E2E_PIDS $APP"
  wait_for 20 visible_windows "$APP" || fail "no window appeared"
  WIN=$(visible_windows "$APP" | head -n 1)
  geometry "$WIN"
  CLIENT_TOP=$((Y + H - $(px 1620)))
  MENU_X=$((X + 12)) MENU_Y=$((Y + 8))
}

create_symbol() {
  xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  xdotool mousemove $((X + $(px 4147))) $((CLIENT_TOP + $(px 1387))) click 1
  wait_for 10 screenshot_decodes "$2" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
}

# message_within SECONDS: a message box opens over the window; sets MSG_MS.
message_within() {
  wait_for "$1" sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
    fail "no message within $1 s"
  MSG_MS=$(now_ms)
}

# controls_back: Text1 and Command1 are painted again (not just background),
# once the message no longer covers them.
controls_back() {
  [ "$(colours "$X" $((CLIENT_TOP + $(px 1200))) "$(px 2775)" "$(px 375)")" -gt 2 ] ||
    fail "Text1 is not back"
  [ "$(colours $((X + $(px 2880))) $((CLIENT_TOP + $(px 1200))) "$(px 2535)" "$(px 375)")" -gt 2 ] ||
    fail "Command1 is not back"
}

# dismiss: Return over the message box closes it.
dismiss() {
  geometry "$(visible_windows "$APP" | grep -vx "$WIN" | head -n 1)"
  xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1 key Return
  wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -eq 1 ]" ||
    fail "the message did not close"
  geometry "$WIN"
  # Keys reach the window again once it is clicked.
  xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
}

# mapped LIBRARY: whether the window has the library in its memory.
mapped() { grep -q "$1" "/proc/$APP/maps"; }

start_quendle
create_symbol "$TEXT" "$EXPECTED"
echo "screen decodes: $EXPECTED"
# Printing is loaded on the first print: until then the window maps no
# QtPrintSupport, no libcups and not its own print plugin.
for lib in libQt6PrintSupport libcups quendle-print; do
  ! mapped "$lib" || fail "$lib mapped before the first print"
done

# The queue's resolution changes between two prints: each print snaps to it.
for RES in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${RES}dpi
  before=$(job_count)
  touch "$E2E_DIR/marker"
  click_stampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
  wait_for 20 sh -c "[ \$(lpstat -W all -o quendle-e2e 2>/dev/null | wc -l) -gt $before ]" ||
    fail "the queue took no job"
  echo "at $RES dpi: Stampa to job accepted: $(($(now_ms) - STAMPA_MS)) ms"
  mapped quendle-print && mapped libcups || fail "printed without the print plugin loaded"
  PDF=$(wait_for_pdf 60)
  echo "at $RES dpi: Stampa to finished PDF: $(($(now_ms) - STAMPA_MS)) ms"
  at_dots "$PDF" "$RES" "$CHARACTERS" "$EXPECTED"
  # What reached the queue stays shapes, no image.
  [ "$(pdfimages -list "$PDF" | tail -n +3 | wc -l)" -eq 0 ] || fail "the printed page holds an image"
  # What we sent: our own PDF, clean, on the queue's dots (72/RES points a
  # dot).
  DOC=$(last_document)
  [ -n "$DOC" ] || fail "no document in the spool"
  pdf_clean "$DOC"
  scale=$(awk -v r="$RES" 'BEGIN { printf "%g", 72 / r }')
  grep -aq "^$scale 0 0 -$scale 0 842 cm\$" "$DOC" || fail "the page sent is not on $RES-dpi dots"
  ! grep -aq "/Producer" "$DOC" || fail "the page sent was not made by our writer"
  echo "at $RES dpi: sent $(stat -c %s "$DOC") bytes, qpdf clean, no image on the printed page"
  rm -f "$PDF"
  geometry "$WIN"
done

# Ctrl+P opens the system's print dialog; Return prints one page on the
# default queue. Keys reach the window once it has been clicked.
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
touch "$E2E_DIR/marker"
xdotool key --clearmodifiers ctrl+p
wait_for 20 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
  fail "Ctrl+P opened no dialog"
geometry "$(visible_windows "$APP" | grep -vx "$WIN" | head -n 1)"
# Keys reach a new window once it is clicked: its margin, where nothing is.
xdotool mousemove $((X + 4)) $((Y + 4)) click 1 sleep 0.3 key --clearmodifiers Return
PDF=$(wait_for_pdf 60)
[ "$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the dialog printed $(pdfinfo "$PDF" | grep Pages)"
got=$(decode_pdf "$PDF")
[ "$got" = "$EXPECTED" ] || fail "the dialog's page reads '$got'"
echo "Ctrl+P, Return: one page on the default queue, reads $got"
rm -f "$PDF"
geometry "$WIN"
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -eq 1 ]" ||
  fail "the dialog stayed open"

# A queue that refuses jobs: a message, no page, the controls back.
cupsreject quendle-e2e
touch "$E2E_DIR/marker"
before=$(job_count)
click_stampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
message_within 20
echo "refusing queue: message after $((MSG_MS - STAMPA_MS)) ms"
sleep 1
[ -z "$(find "$PDF_OUT" -name '*.pdf' -newer "$E2E_DIR/marker")" ] || fail "a refused job printed"
[ "$(job_count)" -eq "$before" ] || fail "the refusing queue holds a job"
dismiss
controls_back
cupsaccept quendle-e2e

# A print service that is not running: a message (the offscreen tests read
# its words: the service, not a missing printer), the controls back.
kill "$CUPSD_PID"
wait "$CUPSD_PID" 2>/dev/null || true
CUPSD_PID=
click_stampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
message_within 20
echo "print service down: message after $((MSG_MS - STAMPA_MS)) ms"
dismiss
controls_back
closes_with "$APP" "$WIN" ctrl+q

# A print server that takes the connection and never answers.
silent_server "$E2E_DIR/silent.sock"
export CUPS_SERVER="$E2E_DIR/silent.sock"
start_quendle
create_symbol "SILENT 1" "SILENT 1"
PL=$X PT=$CLIENT_TOP PW=$(px 5535) PH=$(px 975)
crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/before.png"
click_stampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
sleep 0.5
# Another window over the picture, then away: the window paints it again.
xlogo -geometry "${PW}x${PH}+${PL}+${PT}" &
LOGO=$!
E2E_PIDS="$E2E_PIDS $LOGO"
covered() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && ! same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
wait_for 10 covered || fail "the other window did not cover the picture"
kill "$LOGO"
gone=$(now_ms)
repainted() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
wait_for 2 repainted || fail "the window did not repaint within 2 s while printing"
echo "never-answering server: picture repainted $(($(now_ms) - gone)) ms after it was uncovered"
message_within 20
echo "never-answering server: message after $((MSG_MS - STAMPA_MS)) ms"
dismiss
controls_back

# Ctrl+P on the silent server: the service is asked off the GUI thread
# before the dialog opens; meanwhile the window takes typed text and draws
# it, and the silence is told in place of the dialog.
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 1387))) click 1
start=$(now_ms)
xdotool key --clearmodifiers ctrl+p
sleep 0.5
xdotool key --clearmodifiers End
xdotool type --delay 30 "7"
xdotool mousemove $((X + $(px 4147))) $((CLIENT_TOP + $(px 1387))) click 1
wait_for 5 screenshot_decodes "SILENT 17" ||
  fail "typed text was not drawn while Stampa su... waited: screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "Ctrl+P, never-answering server: typed text drawn after $(($(now_ms) - start)) ms"
message_within 20
shown=$(xdotool getwindowname "$(visible_windows "$APP" | grep -vx "$WIN" | head -n 1)")
[ "$shown" = "Quendle" ] || fail "Ctrl+P on a silent server opened '$shown', not the message"
echo "Ctrl+P, never-answering server: message in place of the dialog after $((MSG_MS - start)) ms"
dismiss
controls_back

# Closing the window while a job waits on the silent server ends the
# program at once.
click_stampa "$APP" "$WIN" "$MENU_X" "$MENU_Y"
sleep 0.5
geometry "$WIN"
start=$(now_ms)
closes_with "$APP" "$WIN" ctrl+q
took=$(($(now_ms) - start))
[ "$took" -lt 3000 ] || fail "closing during a print took $took ms"
echo "closed while printing in $took ms"
