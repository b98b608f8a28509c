#!/bin/sh
# The 32-bit Windows program under Wine on a real X server: its layout in
# twips, a refused text, a symbol read back from the screen, File > Stampa
# through a real CUPS queue read back from the PDF, dragging, a change of
# monitor DPI, and Alt+F4.
# usage: wine_e2e.sh QUENDLE.EXE PROBE.EXE BARWIDTHS
# With WINE_E2E_PREFIX set, runs in that prefix (made by win_prefix), where
# QUENDLE.EXE may have been installed.
. "$(dirname "$0")/lib.sh"

EXE=$1
PROBE=$2
BARWIDTHS=$3
win32_built "$EXE" "$PROBE"
TEXT="Wine e2e-7"
EXPECTED="WINE E2E-7"

start_xvfb
start_cups

if [ -n "${WINE_E2E_PREFIX:-}" ]; then
  export WINEPREFIX="$WINE_E2E_PREFIX" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  E2E_WINE=1
else
  win_prefix "$E2E_DIR/wine"
fi

wine "$EXE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout" || fail "no window appeared"

LAYOUT=$(probe layout)
echo "$LAYOUT"
get() { echo "$LAYOUT" | sed -n "s/^$1=//p"; }
DPI=$(get dpi)
[ "$DPI" -eq 144 ] || fail "prefix DPI is $DPI"
CW=${LAYOUT#*client_pixels=}; CW=${CW%%x*}
CH=$(get client_pixels | cut -dx -f2)
near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }
near "$CW" $((5535 * DPI / 1440)) || fail "client area is $CW pixels wide"
near "$CH" $((1620 * DPI / 1440)) || fail "client area is $CH pixels high"
[ "$(get sizing_frame)" = 0 ] && [ "$(get caption_bar)" = 0 ] || fail "window has a frame"
[ "$(get tool_window)" = 1 ] || fail "window would show on the task bar"
[ "$(get caption)" = Quendle ] || fail "caption"
[ "$(get Text1.text)" = "Codice a barre" ] || fail "initial text"
[ "$(get Command1.text)" = "Crea Codice a barre" ] || fail "button caption"
[ "$(get Command1.default)" = 0 ] || fail "button is the default"
[ "$(get taborder)" = "Picture1,Text1,Command1" ] || fail "tab order is $(get taborder)"
[ "$(get Text1.limit)" -gt 1000000 ] || fail "text field limited to $(get Text1.limit)"
echo "client area: ${CW}x${CH} pixels at $DPI dpi, no sizing frame"


# Nothing drawn yet: File > Stampa is greyed, as Esporta is, and prints
# nothing (the job count is checked after the first real print).
JOBS_AT_START=$(job_count)
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
ORIGIN_Y=$(get client_origin | cut -d, -f2)
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
xdotool key --clearmodifiers Escape
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -eq 1 ]" ||
  fail "the File menu stayed open"
[ "$(probe tooltip)" = "tooltip=" ] || fail "a tooltip before anything is drawn: $(probe tooltip)"

# A text Code 39 cannot carry: a message, and no bars at all.
wine_create "A#1"
wait_for 10 sh -c "wine '$PROBE' message" || fail "no message for a refused text"
MSG=$(probe message)
echo "$MSG" | grep -q "alla posizione 2" || fail "message does not name the position: $MSG"
probe dismiss
wait_for 10 sh -c "! wine '$PROBE' message" || fail "message did not close"
IFS=, read -r PL PT PW PH <<RECT
$(get Picture1)
RECT
picture_blank() {
  xwd -root -silent >"$E2E_DIR/screen.xwd" &&
    [ "$(convert "xwd:$E2E_DIR/screen.xwd" -crop "${PW}x${PH}+${PL}+${PT}" +repage -format %k info:)" = 1 ]
}
wait_for 10 picture_blank || fail "bars are left on the picture after a refused text"
echo "refused text: message shown, picture blank"

wine_create "$TEXT"
wait_for 10 screenshot_decodes "$EXPECTED" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "screen decodes: $EXPECTED"

# File, then its first item, "Stampa": after the greyed one, this is the
# first job.
geometry "$WIN"
print_from_menu "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2)) "$EXPECTED"
[ "$(job_count)" -eq $((JOBS_AT_START + 1)) ] ||
  fail "$(($(job_count) - JOBS_AT_START)) jobs: Stampa printed before anything was drawn"
echo "Stampa greyed before anything was drawn; the first job is the drawn symbol"
# Wine's printer driver works at the queue's resolution, coarser than Qt's.
PRINTER_DPI=$(probe printer_dpi)
echo "printer resolution under Wine: $PRINTER_DPI dpi"
true_size "$BARWIDTHS" "$PDF" $((${#TEXT} + 2)) "$PRINTER_DPI"
# On the printer's own dots: every bar and space n or 2n of them.
at_dots "$PDF" "$PRINTER_DPI" $((${#TEXT} + 2)) "$EXPECTED"
rm -f "$PDF"
controls_back() {
  [ "$(probe layout | sed -n 's/^Text1.visible=//p')" = 1 ] || fail "Text1 hidden after printing"
  [ "$(probe layout | sed -n 's/^Command1.visible=//p')" = 1 ] || fail "Command1 hidden after printing"
}
controls_back

# The queue's resolution changed: the next print snaps to what the printer
# DC then reports.
lpadmin -p quendle-e2e -o Resolution=600dpi
geometry "$WIN"
print_from_menu "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2)) "$EXPECTED"
PRINTER_DPI=$(probe printer_dpi)
echo "after Resolution=600dpi, printer resolution under Wine: $PRINTER_DPI dpi"
at_dots "$PDF" "$PRINTER_DPI" $((${#TEXT} + 2)) "$EXPECTED"
rm -f "$PDF"
controls_back

# A symbol wider than the picture: the tooltip says that only its start
# shows, and Stampa puts all of it on paper.
WIDE="WINDOW PRINT 25 CHARS XYZ"
wine_create "$WIDE"
TIP=$(probe tooltip)
[ "$TIP" = "tooltip=Il riquadro mostra solo l'inizio del codice a barre: la stampa e l'esportazione lo riportano intero." ] ||
  fail "the picture's tooltip: $TIP"
geometry "$WIN"
touch "$E2E_DIR/marker"
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
PDF=$(wait_for_pdf 60)
pdftoppm -r 300 -gray -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/wide"
[ "$(decodes "$E2E_DIR/wide.pgm")" = "$WIDE" ] || fail "the wide symbol's page reads '$(decodes "$E2E_DIR/wide.pgm")'"
[ "$(/usr/bin/python3 "$(dirname "$0")/zxing_read.py" "$E2E_DIR/wide.pgm")" = "$WIDE" ] ||
  fail "zxing-cpp does not read the wide symbol's page"
rm -f "$PDF"
echo "a symbol of 25 characters: the tooltip says it, the page carries it whole"
wine_create "$TEXT"
wait_for 10 screenshot_decodes "$EXPECTED" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
[ "$(probe tooltip)" = "tooltip=" ] || fail "the tooltip stayed: $(probe tooltip)"
controls_back

# message_within SECONDS: the program's message box opens; sets MSG.
message_within() {
  wait_for "$1" sh -c "wine '$PROBE' message" || fail "no message within $1 s"
  MSG=$(probe message)
}
dismiss() {
  probe dismiss
  wait_for 10 sh -c "! wine '$PROBE' message" || fail "message did not close"
}

# Ctrl+P, then Return in the system's print dialog: one page on the default
# queue. Keys reach the window once it has been clicked.
# shellcheck disable=SC2046
xdotool mousemove $(centre Text1) click 1
touch "$E2E_DIR/marker"
xdotool key --clearmodifiers ctrl+p
wait_for 20 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
  fail "Ctrl+P opened no dialog"
sleep 1
xdotool key --clearmodifiers Return
PDF=$(wait_for_pdf 60)
[ "$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the dialog printed $(pdfinfo "$PDF" | grep Pages)"
got=$(decode_pdf "$PDF")
[ "$got" = "$EXPECTED" ] || fail "the dialog's page reads '$got'"
echo "Ctrl+P, Return: one page on the default queue, reads $got"
rm -f "$PDF"
controls_back

# A queue that refuses jobs: StartDoc fails, a message names the printer,
# no page, the controls back.
cupsreject quendle-e2e
touch "$E2E_DIR/marker"
geometry "$WIN"
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
message_within 20
echo "refusing queue: message after $(($(now_ms) - STAMPA_MS)) ms: $MSG"
echo "$MSG" | grep -q "quendle-e2e" || fail "the message does not name the printer: $MSG"
sleep 1
[ -z "$(find "$PDF_OUT" -name '*.pdf' -newer "$E2E_DIR/marker")" ] || fail "a refused job printed"
dismiss
controls_back
cupsaccept quendle-e2e

# The print service stopped under the running program.
kill "$CUPSD_PID"
wait "$CUPSD_PID" 2>/dev/null || true
CUPSD_PID=
geometry "$WIN"
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
message_within 25
echo "print service down: message after $(($(now_ms) - STAMPA_MS)) ms: $MSG"
dismiss
controls_back

# The service back, for what follows.
start_cups

# A print service that stops answering under the running program (cupsd
# stopped, not ended): the window keeps painting, the wait is bounded.
IFS=, read -r PL PT PW PH <<RECT
$(get Picture1)
RECT
crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/before.png"
kill -STOP "$CUPSD_PID"
geometry "$WIN"
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
sleep 0.5
xlogo -geometry "${PW}x${PH}+${PL}+${PT}" &
LOGO=$!
covered() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && ! same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
wait_for 10 covered || fail "the other window did not cover the picture"
kill "$LOGO"
gone=$(now_ms)
repainted() { crop "$PL" "$PT" "$PW" "$PH" "$E2E_DIR/now.png" && same "$E2E_DIR/now.png" "$E2E_DIR/before.png"; }
wait_for 2 repainted || fail "the window did not repaint within 2 s while printing"
echo "stopped cupsd: picture repainted $(($(now_ms) - gone)) ms after it was uncovered"
message_within 25
echo "stopped cupsd: message after $(($(now_ms) - STAMPA_MS)) ms: $MSG"
kill -CONT "$CUPSD_PID"
dismiss
controls_back

# What a screen reader reads through MSAA. Wine 8 has no annotations
# (IAccPropServices answers E_NOTIMPL), so the picture's description and its
# role as an image cannot be seen here.
ACC=$(probe accessible)
echo "$ACC"
acc() { echo "$ACC" | sed -n "s/^$1=//p"; }
[ "$(acc Text1.acc_name)" = "Testo del codice a barre" ] || fail "text field's name: $(acc Text1.acc_name)"
[ "$(acc Picture1.acc_name)" = "Codice a barre" ] || fail "picture's name: $(acc Picture1.acc_name)"
[ "$(acc Command1.acc_name)" = "Crea Codice a barre" ] || fail "button's name: $(acc Command1.acc_name)"

# The keyboard alone. No window manager: keys go to the window under the
# pointer, so the pointer rests on whichever window the keys are meant for.
focus_is() { [ "$(wine "$PROBE" focus 2>/dev/null | tr -d '\r')" = "$1" ]; }
key() { xdotool key --clearmodifiers "$@"; }
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
for _ in 1 2 3; do focus_is Picture1 && break; key Tab; done
wait_for 5 focus_is Picture1 || fail "Tab never reaches the picture"
key Tab
wait_for 5 focus_is Text1 || fail "Tab from the picture goes to $(probe focus)"
key End shift+Home
xdotool type --delay 5 "KEYS-9"
key Tab
wait_for 5 focus_is Command1 || fail "Tab from the text field goes to $(probe focus)"
key space
wait_for 10 screenshot_decodes "KEYS-9" || fail "Space on the button: screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "keyboard: Tab, Tab, Space drew KEYS-9"
touch "$E2E_DIR/marker"
key alt+f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+F did not open File"
key s
PDF=$(wait_for_pdf 60)
[ "$(decode_pdf "$PDF")" = "KEYS-9" ] || fail "printed from the keyboard, the page reads '$(decode_pdf "$PDF")'"
rm -f "$PDF"
echo "keyboard: Alt+F, S printed KEYS-9"

# A refused text: the message takes Return, and again Escape; the focus
# comes back to the button each time.
key shift+Tab
wait_for 5 focus_is Text1 || fail "Shift+Tab from the button goes to $(probe focus)"
key End shift+Home
xdotool type --delay 5 "A#1"
key Tab
for k in Return Escape; do
  wait_for 5 focus_is Command1 || fail "focus is on $(probe focus), not the button"
  key space
  wait_for 10 sh -c "wine '$PROBE' message" || fail "no message for a refused text"
  geometry "$(visible_windows "$APP" | grep -vx "$WIN" | head -n 1)"
  xdotool mousemove $((X + 5)) $((Y + 5))
  key "$k"
  wait_for 10 sh -c "! wine '$PROBE' message" || fail "$k did not close the message"
  # shellcheck disable=SC2046
  xdotool mousemove $(centre Picture1)
  echo "keyboard: $k closed the message"
done

# The letters choose their item at once, from the keyboard alone: Alt+F,
# P the save dialog (Escape closes it); Alt+?, I the About box with the
# program's version and the licence's words. Esporta needs a drawn symbol:
# the last text was refused.
menu_open() { [ "$(xdotool search --onlyvisible --pid "$APP" | wc -l)" -ge 2 ]; }
wine_create "KEYS-9"
wait_for 10 screenshot_decodes "KEYS-9" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
key alt+f
wait_for 10 menu_open || fail "Alt+F did not open File"
key p
wait_for 20 sh -c "wine '$PROBE' dialog | grep -q 'title=Esporta codice a barre'" ||
  fail "Alt+F, P opened no save dialog: $(probe dialog)"
# Keys reach the dialog once it has been clicked: its bare bottom left corner.
IFS=, read -r l t w h <<RECT
$(probe dialog | sed -n 's/^rect=//p')
RECT
xdotool mousemove $((l + 8)) $((t + h - 8)) click 1
key Escape
wait_for 10 sh -c "! wine '$PROBE' dialog" || fail "Escape did not close the save dialog"
echo "keyboard: Alt+F, P opened the save dialog"
VERSION=$(wine "$EXE" --version 2>/dev/null | tr -d '\r' | cut -d' ' -f2)
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
key alt+question
wait_for 10 menu_open || fail "Alt+? opened no menu"
key i
wait_for 10 sh -c "wine '$PROBE' dialog | grep -q 'title=Informazioni su Quendle'" ||
  fail "Alt+?, I: no About box ($(probe dialog))"
ABOUT=$(probe message)
echo "$ABOUT" | head -n 1 | grep -qx "Quendle $VERSION" || fail "the About box says: $ABOUT"
echo "$ABOUT" | grep -q "licenza MIT" && echo "$ABOUT" | grep -q "^Permission is hereby granted" ||
  fail "the About box gives no licence: $ABOUT"
dismiss
echo "keyboard: Alt+?, I showed Quendle $VERSION with the MIT licence"
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1

# Moving the frameless window: Alt+Space opens the system menu, M its
# "Move", the arrows move the window, Return ends it.
geometry "$WIN"
x0=$X y0=$Y
key alt+space
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+Space opened no menu"
key m Right Right Right Down Return
moved_right() { geometry "$WIN"; [ "$X" -gt "$x0" ] && [ "$Y" -gt "$y0" ]; }
wait_for 10 moved_right || fail "Alt+Space, Move, arrows left the window at $X,$Y"
echo "keyboard: Alt+Space, M, arrows moved the window from $x0,$y0 to $X,$Y"

geometry "$WIN"
drag_moves "$WIN" $((X + 1000 * DPI / 1440)) $((ORIGIN_Y + 1087 * DPI / 1440))

# The symbol again, for the DPI changes to keep: the last text was refused.
# The window no longer stands at the screen's corner, so its picture is read
# on white, as a window around it would be.
wine_create "$TEXT"
wait_for 10 area_decodes "$EXPECTED" "$(field Picture1)" ||
  fail "the picture reads '$(decodes "$E2E_DIR/area.png")'"

# The manifest makes the window per-monitor DPI aware: moved to a monitor of
# another DPI, it gets WM_DPICHANGED with the new DPI and a rectangle.
[ "$(probe awareness)" = 2 ] || fail "window is not per-monitor DPI aware ($(probe awareness))"
icons() { xprop -id "$WIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x.*/\1/p' | sort -n | tr '\n' ' '; }
[ "$(icons)" = "24 48 " ] || fail "window icons at $DPI dpi are $(icons)"
EXTENT=$(probe layout | sed -n 's/^Text1.extent=//p')
for NEW in 192 144; do
  geometry "$WIN"
  X0=$X Y0=$Y
  probe dpichange $NEW 40 30
  L=$(probe layout $NEW)
  at() { echo "$L" | sed -n "s/^$1=//p"; }
  [ "$(at client_pixels)" = "$(twips_px 5535 $NEW)x$(twips_px 1620 $NEW)" ] ||
    fail "client area at $NEW dpi is $(at client_pixels)"
  box() { echo "$(twips_px "$1" $NEW),$(twips_px "$2" $NEW),$(($(twips_px $(($1 + $3)) $NEW) - $(twips_px "$1" $NEW))),$(($(twips_px $(($2 + $4)) $NEW) - $(twips_px "$2" $NEW)))"; }
  [ "$(at Picture1.client)" = "$(box 0 0 5535 975)" ] || fail "Picture1 at $NEW dpi: $(at Picture1.client)"
  [ "$(at Text1.client)" = "$(box 0 1200 2775 375)" ] || fail "Text1 at $NEW dpi: $(at Text1.client)"
  [ "$(at Command1.client)" = "$(box 2880 1200 2535 375)" ] || fail "Command1 at $NEW dpi: $(at Command1.client)"
  geometry "$WIN"
  [ "$X,$Y" = "$((X0 + 40)),$((Y0 + 30))" ] || fail "window at $X,$Y, not where suggested"
  # The font was made again at its new size.
  E=$(at Text1.extent)
  [ $((E * 144 * 10)) -ge $((EXTENT * NEW * 9)) ] && [ $((E * 144 * 10)) -le $((EXTENT * NEW * 11)) ] ||
    fail "text is $E pixels wide at $NEW dpi, $EXTENT at 144"
  # The picture holds the whole symbol, painted again from its kept drawing.
  wait_for 10 area_decodes "$EXPECTED" "$(at Picture1)" ||
    fail "the picture reads '$(decodes "$E2E_DIR/area.png")' at $NEW dpi"
  [ "$(icons)" = "$(twips_px 240 $NEW) $(twips_px 480 $NEW) " ] || fail "window icons at $NEW dpi are $(icons)"
  echo "at $NEW dpi: client $(at client_pixels), controls at their twips, text $E px, picture decodes"
done

# Closed while a job waits on the stopped service: the program ends at once.
ORIGIN_Y=$(probe layout | sed -n 's/^client_origin=//p' | cut -d, -f2)
kill -STOP "$CUPSD_PID"
geometry "$WIN"
click_stampa "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2))
sleep 0.5
geometry "$WIN"
start=$(now_ms)
closes_with "$APP" "$WIN" alt+F4
took=$(($(now_ms) - start))
kill -CONT "$CUPSD_PID"
# Wine's own teardown takes part of it.
[ "$took" -lt 5000 ] || fail "closing during a print took $took ms"
echo "closed while printing in $took ms"
wineserver -k 2>/dev/null || true
