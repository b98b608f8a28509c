#!/bin/sh
# Labels by the sheet in the Windows program under Wine: the command line's
# --sheet to a PDF and through a real CUPS queue on its dots, then
# File > Etichette… from the keyboard alone: the preview holds what the PDF
# holds, "Esporta PDF…" writes the sheet, "Stampa" prints it on the queue's
# whole dots, a calibration moves the print (never the PDF) and what the
# dialog used is kept.
# usage: wine_labels_e2e.sh QUENDLE.EXE PROBE.EXE
# Exits 77 (skipped) when the win32 build is missing.
. "$(dirname "$0")/lib.sh"
win32_built "$1" "$2"

EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")
CHECK="$(dirname "$0")/sheet_check.py"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
L7160="3,7,63.5,38.1,7.21,15.15,66.04,38.1"

start_xvfb
start_cups
win_prefix "$E2E_DIR/wine"

key() { xdotool key --clearmodifiers "$@"; }
labels() { probe labels; }
labels_field() { labels | sed -n "s/^$1=//p"; }
# labels_has LINE: the probe's report holds a line starting with LINE.
labels_has() { labels | grep -q -- "^$1"; }
# check PGM DPI START TEXTS BOXES [dots [DX,DY]]
check() {
  pgm=$1 dpi=$2
  shift 2
  /usr/bin/python3 "$CHECK" labels "$pgm" "$dpi" "$L7160" "$@" || fail "labels misread or misplaced"
}
raster() { pdftoppm -r "$2" ${3:+-aa no -aaVector no} -gray -singlefile -f 1 -l 1 "$1" "$E2E_DIR/page"; }

# The command line: a start position into a PDF, a list on the queue's dots.
(cd "$OUT" && wine "$EXE" --sheet L7160 --start 5 --copies 3 "w-42" --export cli.pdf) \
  >/dev/null 2>&1 || fail "quendle.exe --sheet ... --export exited $?"
pdf_clean "$OUT/cli.pdf"
printf 'W-42\nW-42\nW-42\n' >"$E2E_DIR/three.txt"
raster "$OUT/cli.pdf" 600
check "$E2E_DIR/page.pgm" 600 5 "$E2E_DIR/three.txt" "$E2E_DIR/b0"
seq -f 'WL-%02g' 1 21 >"$E2E_DIR/list.txt"
cp "$E2E_DIR/list.txt" "$OUT/list.txt"
touch "$E2E_DIR/marker"
(cd "$OUT" && wine "$EXE" --sheet L7160 --batch list.txt --print) >/dev/null 2>&1 ||
  fail "quendle.exe --sheet ... --print exited $?"
PDF=$(wait_for_pdf 60)
raster "$PDF" 300 dots
check "$E2E_DIR/page.pgm" 300 1 "$E2E_DIR/list.txt" "$E2E_DIR/b1" dots
rm -f "$PDF"
echo "command line: --sheet to a PDF and through the queue on its dots"

# The window: a short text, then Ctrl+L.
wine "$EXE" >"$E2E_DIR/app.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout | grep -q caption=Quendle" || fail "no window"
wine_create "W-42"
# Keys reach the dialog once it has been clicked (again after another
# dialog over it): its bare bottom right corner.
click_labels() {
  IFS=, read -r l t w h <<RECT
$(labels_field rect)
RECT
  xdotool mousemove $((l + w - 6)) $((t + h - 6)) click 1
}
open_labels() {
  # shellcheck disable=SC2046
  xdotool mousemove $(centre Picture1) click 1
  key ctrl+l
  wait_for 20 sh -c "wine '$PROBE' labels" || fail "Ctrl+L opened no labels dialog"
  click_labels
  wait_for 20 labels_has 'printer_line.text=Stampante: quendle-e2e, 300 dpi' ||
    fail "the dialog does not name the queue: $(labels_field printer_line.text)"
}
open_labels
# The start position from the keyboard: Alt+L goes to its field.
key alt+l End shift+Home
xdotool type --delay 30 "5"
wait_for 10 labels_has 'start.text=5$' || fail "the start field reads $(labels_field start.text)"
wait_for 10 labels_has 'status.text=17 etichette su 1 pagina' ||
  fail "status: $(labels_field status.text)"
echo "dialog: $(labels_field printer_line.text); $(labels_field status.text)"
# The status is a box that scrolls (it was a fixed static, its 23 lines cut
# mid-line), and the sheet list opens wider than its field, to each line's
# "mm".
[ "$(labels_field status.scrolls)" = 1 ] && [ "$(labels_field status.lines)" -ge 1 ] ||
  fail "the status does not scroll: $(labels_field status.scrolls), $(labels_field status.lines) lines"
[ "$(labels_field sheet.dropped)" -gt $(($(labels_field sheet.width) * 5 / 4)) ] ||
  fail "the sheet list is $(labels_field sheet.dropped) px for a field of $(labels_field sheet.width)"
echo "status scrolls; sheet list $(labels_field sheet.dropped) px beside its field's $(labels_field sheet.width)"

# "Esporta PDF…" by its letter: the save dialog, a name, Return.
key alt+p
wait_for 20 labels_has 'owned.title=Esporta etichette in PDF' ||
  fail "Alt+P opened no save dialog: $(labels)"
IFS=, read -r l t w h <<RECT
$(labels_field owned.rect)
RECT
xdotool mousemove $((l + 8)) $((t + h - 8)) click 1
xdotool type --delay 20 "Z:$(echo "$OUT" | tr / '\\')\\dialog.pdf"
key Return
wait_for 30 test -s "$OUT/dialog.pdf" || fail "Esporta PDF wrote nothing"
wait_for 10 sh -c "! wine '$PROBE' labels | grep -q '^owned.title='" || fail "the save dialog stayed"
pdf_clean "$OUT/dialog.pdf"
seq 17 | sed 's/.*/W-42/' >"$E2E_DIR/seventeen.txt"
raster "$OUT/dialog.pdf" 600
check "$E2E_DIR/page.pgm" 600 5 "$E2E_DIR/seventeen.txt" "$E2E_DIR/b2"
echo "Alt+P: the sheet as a PDF"

# The preview paints what the PDF holds.
IFS=, read -r l t w h <<RECT
$(labels_field preview)
RECT
xwd -root -silent | convert xwd:- -colorspace gray -depth 8 "pgm:$E2E_DIR/screen.pgm"
/usr/bin/python3 "$CHECK" preview "$E2E_DIR/screen.pgm" "$((l + 1)),$((t + 1)),$((w - 2)),$((h - 2))" \
  "$OUT/dialog.pdf" 1 "$L7160" 11906,16838 || fail "the preview does not hold what the PDF holds"

# "Stampa" by its letter: the sheet on the queue's whole dots.
touch "$E2E_DIR/marker"
key alt+s
PDF=$(wait_for_pdf 60)
raster "$PDF" 300 dots
check "$E2E_DIR/page.pgm" 300 5 "$E2E_DIR/seventeen.txt" "$E2E_DIR/p1" dots
rm -f "$PDF"
echo "Alt+S: printed on the queue's dots"

# A calibration for this printer: 1 mm to the right, taken back on paper
# (12 dots at 300 dpi), never in a PDF.
key alt+d End shift+Home
xdotool type --delay 30 "1"
key Tab
touch "$E2E_DIR/marker"
key alt+s
PDF=$(wait_for_pdf 60)
raster "$PDF" 300 dots
check "$E2E_DIR/page.pgm" 300 5 "$E2E_DIR/seventeen.txt" "$E2E_DIR/p2" dots 1,0
/usr/bin/python3 "$CHECK" moved "$E2E_DIR/p1" "$E2E_DIR/p2" -12 0 || fail "the calibration moved the wrong way"
rm -f "$PDF"
key alt+p
wait_for 20 labels_has 'owned.title=Esporta etichette in PDF' || fail "no save dialog"
IFS=, read -r l t w h <<RECT
$(labels_field owned.rect)
RECT
xdotool mousemove $((l + 8)) $((t + h - 8)) click 1
xdotool type --delay 20 "Z:$(echo "$OUT" | tr / '\\')\\again.pdf"
key Return
wait_for 30 test -s "$OUT/again.pdf" || fail "the second export wrote nothing"
wait_for 10 sh -c "! wine '$PROBE' labels | grep -q '^owned.title='" || true
sleep 1
cmp "$OUT/dialog.pdf" "$OUT/again.pdf" || fail "the calibration moved the PDF"
echo "calibration: the print moved by 12 dots, the PDF the same bytes"

# What it used is kept: closed by Chiudi's letter, opened again.
click_labels
key alt+c
wait_for 10 sh -c "! wine '$PROBE' labels" || fail "Alt+C did not close the dialog"
open_labels
# All but the start position: the next sheet is a fresh one, from label 1.
[ "$(labels_field start.text)" = 1 ] || fail "the start position was kept: $(labels_field start.text)"
[ "$(labels_field status.text)" = "21 etichette su 1 pagina" ] || fail "status: $(labels_field status.text)"
wine reg query 'HKCU\Software\Quendle\Calibration' /v quendle-e2e 2>/dev/null | tr -d '\r' | grep -q '1;0' ||
  fail "no calibration kept for quendle-e2e"
key Escape
echo "kept: the form but its start position, and the printer's calibration"

# Damaged kept values (an edited registry, a text where a DWORD stood): the
# defaults where they do not read, and the dialog says which; a calibration
# that does not read is no shift, and said.
wait_for 10 sh -c "! wine '$PROBE' labels" || fail "Escape did not close the dialog"
wine reg add 'HKCU\Software\Quendle\Labels' /v sheet /t REG_SZ /d NOPE /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Quendle\Labels' /v fill /t REG_DWORD /d 2 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Quendle\Labels' /v x /t REG_SZ /d 0,3 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Quendle\Calibration' /v quendle-e2e /t REG_SZ /d sideways /f \
  >/dev/null 2>&1
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
key ctrl+l
wait_for 20 sh -c "wine '$PROBE' labels" || fail "Ctrl+L opened no labels dialog"
told=""
for _ in $(seq 1 60); do
  said=$(labels_field owned.message)
  if [ -n "$said" ]; then
    told="$told|$said"
    probe labels dismiss >/dev/null
  fi
  case $told in *"«Foglio» e «Riempi il foglio» tornano"*"«quendle-e2e» non si può leggere"* | \
    *"«quendle-e2e» non si può leggere"*"«Foglio» e «Riempi il foglio» tornano"*) break ;;
  esac
  sleep 0.5
done
case $told in *"«Foglio» e «Riempi il foglio» tornano ai valori predefiniti"*) ;;
*) fail "damaged labels values not said: $told" ;; esac
case $told in *"stampante «quendle-e2e» non si può leggere"*) ;;
*) fail "damaged calibration not said: $told" ;; esac
[ "$(labels_field x.text)" = 0,3 ] || fail "a damaged field took the others: $(labels_field x.text)"
click_labels
key Escape
echo "damaged kept values: defaults, and said by name"

# Pages turned with Space alone: a series of 60 on three pages, ▶ clicked
# once, then Space. The turner that greys hands the focus to the other
# (321 ◀, 323 ▶), so Space goes on turning pages and never reaches Stampa.
wait_for 10 sh -c "! wine '$PROBE' labels" || fail "Escape did not close the dialog"
wine reg delete 'HKCU\Software\Quendle\Calibration' /v quendle-e2e /f >/dev/null 2>&1
open_labels
[ -z "$(labels_field owned.message)" ] || fail "a message at the opening: $(labels_field owned.message)"
JOBS_BEFORE=$(job_count)
key alt+n
key alt+q End shift+Home
xdotool type --delay 30 "60"
wait_for 10 labels_has 'page_line.text=Pagina 1 di 3' || fail "pages: $(labels_field page_line.text)"
IFS=, read -r l t w h <<RECT
$(labels_field next)
RECT
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
wait_for 10 labels_has 'page_line.text=Pagina 2 di 3' || fail "▶ clicked: $(labels_field page_line.text)"
for step in "Pagina 3 di 3:321" "Pagina 2 di 3:321" "Pagina 1 di 3:323" "Pagina 2 di 3:323" \
  "Pagina 3 di 3:321"; do
  key space
  wait_for 10 labels_has "page_line.text=${step%%:*}" ||
    fail "Space: $(labels_field page_line.text), not ${step%%:*}"
  [ "$(labels_field focus)" = "${step#*:}" ] || fail "Space on ${step%%:*}: focus on $(labels_field focus)"
done
sleep 1
[ "$(job_count)" -eq "$JOBS_BEFORE" ] || fail "Space printed: $(($(job_count) - JOBS_BEFORE)) jobs"
[ -z "$(labels_field owned.title)" ] || fail "Space opened $(labels_field owned.title)"
click_labels
key Escape
echo "Space on ◀ and ▶: pages turned back and forth, the focus never on Stampa, nothing printed"
