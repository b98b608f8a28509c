#!/bin/sh
# Labels from a table in the Windows program under Wine: the same parser
# and the same sheets as on Linux. A sheet from a CSV read back label by
# label (code and lines), an unknown field a usage error with no file, and
# file names from fields kept inside the pattern's folder; then the labels
# dialog from the keyboard.
# usage: wine_table_e2e.sh QUENDLE.EXE PROBE.EXE
# Exits 77 (skipped) when the win32 build is missing.
. "$(dirname "$0")/lib.sh"
win32_built "$1" "$2"

EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")
HERE="$(dirname "$0")"
OUT="$E2E_DIR/out"
mkdir -p "$OUT/files/sub"
L7160="3,7,63.5,38.1,7.21,15.15,66.04,38.1"

start_xvfb
win_prefix "$E2E_DIR/wine"

# quendle.exe, run in $OUT.
q() { (cd "$OUT" && wine "$EXE" "$@"); }

printf '\357\273\277Codice;Nome;Lotto\r\nW-1;Vite M4;L1\r\nW-2;"Dado; acciaio";\r\nW-3;Caff\303\250;L3\r\n' \
  >"$OUT/table.csv"
run 0 --sheet L7160 --csv table.csv --line '{Nome}' --line 'Lotto {Lotto}' --export table.pdf
cat >"$E2E_DIR/want.json" <<'JSON'
[{"code": "W-1", "lines": ["Vite M4", "Lotto L1"]}, {"code": "W-2", "lines": ["Dado; acciaio"]},
 {"code": "W-3", "lines": ["Caff\u00e8", "Lotto L3"]}]
JSON
/usr/bin/python3 "$HERE/table_check.py" "$OUT/table.pdf" 1 600 "$L7160" "$E2E_DIR/want.json" ||
  fail "the Windows program's labels misread or misplaced"

run 2 --sheet L7160 --csv table.csv --code '{Codic}' --export none.pdf
says "il campo «Codic» non è nella tabella; i suoi campi sono «Codice», «Nome», «Lotto»"
[ ! -e "$OUT/none.pdf" ] || fail "an unknown field left a file"

printf 'Codice,Cartella\nA1,sub\nB/2,sub\nC3,..\nNUL,sub\n' >"$OUT/names.csv"
run 1 --csv names.csv --export 'files\{Cartella}\{Codice}.svg'
says "riga 3: il file è «files\\sub\\B_2.svg»"
says "riga 4: nessun file"
says "riga 5: nessun file"
made=$(cd "$OUT" && find . -name '*.svg' | sort | tr '\n' ' ')
[ "$made" = "./files/sub/A1.svg ./files/sub/B_2.svg " ] || fail "files made: $made"
echo "Windows: a sheet from a table read back, an unknown field refused, file names kept in their folder"

# File > Etichette… from the keyboard alone: the table typed as the source,
# its fields listed; a field chosen from the list and a template typed
# change the preview, which holds what the PDF "Esporta PDF…" writes, each
# label's code and lines inside it.
key() { xdotool key --clearmodifiers "$@"; }
labels() { probe labels; }
labels_field() { labels | sed -n "s/^$1=//p"; }
labels_has() { labels | grep -q -- "^$1"; }
wine "$EXE" >"$E2E_DIR/app.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout | grep -q caption=Quendle" || fail "no window"
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
key ctrl+l
wait_for 20 sh -c "wine '$PROBE' labels" || fail "Ctrl+L opened no labels dialog"
# Keys reach the dialog once it has been clicked: its bare bottom right corner.
click_labels() {
  IFS=, read -r l t w h <<RECT
$(labels_field rect)
RECT
  xdotool mousemove $((l + w - 6)) $((t + h - 6)) click 1
}
click_labels
[ "$(labels_field code.enabled)" = 0 ] || fail "the code's field is enabled before a table"
# Alt+B: the table's button, then its field.
key alt+b
wait_for 10 labels_has 'from_table.checked=1' || fail "Alt+B did not choose the table"
key Tab
xdotool type --delay 20 "Z:$(echo "$OUT" | tr / '\\')\\table.csv"
wait_for 10 labels_has 'fields.text=Campi: Codice, Nome, Lotto$' ||
  fail "the table's fields are not listed: $(labels_field fields.text)"
wait_for 10 labels_has 'status.text=3 etichette su 1 pagina' || fail "status: $(labels_field status.text)"
[ "$(labels_field text.enabled)" = 0 ] || fail "the copies' text is enabled with a table"
# Past Apri… to the code, then the first line: its list's second choice.
key Tab Tab Tab Down Down
wait_for 10 labels_has 'line1.text={Nome}$' || fail "the first line reads $(labels_field line1.text)"
key Tab
xdotool type --delay 30 "Lotto {Lotto}"
wait_for 10 labels_has 'line2.text=Lotto {Lotto}$' || fail "the second line reads $(labels_field line2.text)"
echo "dialog: $(labels_field fields.text); $(labels_field status.text)"

key alt+p
wait_for 20 labels_has 'owned.title=Esporta etichette in PDF' || fail "Alt+P opened no save dialog"
IFS=, read -r l t w h <<RECT
$(labels_field owned.rect)
RECT
xdotool mousemove $((l + 8)) $((t + h - 8)) click 1
xdotool type --delay 20 "Z:$(echo "$OUT" | tr / '\\')\\dialog.pdf"
key Return
wait_for 30 test -s "$OUT/dialog.pdf" || fail "Esporta PDF wrote nothing"
wait_for 10 sh -c "! wine '$PROBE' labels | grep -q '^owned.title='" || fail "the save dialog stayed"
pdf_clean "$OUT/dialog.pdf"
/usr/bin/python3 "$HERE/table_check.py" "$OUT/dialog.pdf" 1 600 "$L7160" "$E2E_DIR/want.json" ||
  fail "the dialog's labels misread or misplaced"
IFS=, read -r l t w h <<RECT
$(labels_field preview)
RECT
xwd -root -silent | convert xwd:- -colorspace gray -depth 8 "pgm:$E2E_DIR/screen.pgm"
/usr/bin/python3 "$HERE/sheet_check.py" preview "$E2E_DIR/screen.pgm" \
  "$((l + 1)),$((t + 1)),$((w - 2)),$((h - 2))" "$OUT/dialog.pdf" 1 "$L7160" 11906,16838 ||
  fail "the preview does not hold what the PDF holds"
click_labels
key Escape
echo "Windows dialog: the table's fields chosen and typed, the preview and the PDF alike"
