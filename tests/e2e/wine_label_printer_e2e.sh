#!/bin/sh
# The Windows program on label printers under Wine: CUPS's Zebra driver
# queues show as Windows printers, and --print puts the symbol alone on the
# printer's paper, read back from the driver's ZPL as on Linux; the
# printer's own roll from the command line and from the labels dialog;
# office queues on their own paper, A4 and Letter.
# usage: wine_label_printer_e2e.sh QUENDLE.EXE PROBE.EXE
# Exits 77 (skipped) when the win32 build is missing.
. "$(dirname "$0")/lib.sh"
win32_built "$1" "$2"

EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")
CHECK="/usr/bin/python3 $(dirname "$0")/zpl_check.py"
start_cups
start_xvfb
label_queue z203 zebra.ppd w288h144 203
label_queue z300 zebra.ppd w288h144 300
label_queue z203small zebra.ppd w162h90 203
win_prefix "$E2E_DIR/wine"

# Wine's printer DC reports 300 dpi whatever the queue's resolution (its
# PostScript driver draws there and CUPS rasterises at the queue's), so on
# the 203-dpi queue the label's size and centring show, its whole dots
# cannot (N 0); at 300 dpi everything does.
for q in "z203 203 812 406 0 3" "z300 300 1200 600 4 4"; do
  # shellcheck disable=SC2086
  set -- $q
  wine "$EXE" --print --printer "$1" "Quendle 42" >"$E2E_DIR/out" 2>&1 ||
    fail "--print on $1: $(grep -v '^Connection' "$E2E_DIR/out")"
  $CHECK "$(printed "$1")" "$2" 1 "$3" "$4" "$5" $(($5 * 2)) "QUENDLE 42" || fail "the label of $1"
done
if wine "$EXE" --print --printer z203small "Quendle 42" >"$E2E_DIR/out" 2>&1; then
  fail "a symbol wider than the label was printed"
fi
grep -q "57,2 mm" "$E2E_DIR/out" || fail "the refusal: $(cat "$E2E_DIR/out")"
[ ! -s "$E2E_DIR/z203small.out" ] || fail "something was printed on z203small"
echo "--print: the symbol alone on the label, the refusal naming both widths"

# Office queues on their own paper through Wine's driver: A4's page on the
# A4 queue, Letter's on a Letter queue, the symbol read on both.
letter_queue letter
for q in "quendle-e2e 595x842" "letter 612x792"; do
  # shellcheck disable=SC2086
  set -- $q
  office_page "$1" "$2" wine "$EXE" --print --printer "$1" "Quendle 42"
done
echo "--print: A4 and Letter queues each on their own paper"

# The printer's own roll from the command line: a label a copy, each of
# the queue's size.
: >"$E2E_DIR/z300.out"
wine "$EXE" --sheet rotolo --copies 3 "Quendle 42" --print --printer z300 >"$E2E_DIR/out" 2>&1 ||
  fail "the printer's roll on z300: $(grep -v '^Connection' "$E2E_DIR/out")"
$CHECK "$(printed z300)" 300 3 1200 600 4 8 "QUENDLE 42" || fail "the printer's roll on z300"
echo "--sheet rotolo --print: three labels of the queue's size"

# The labels dialog on the default queue, a label printer: "Rotolo della
# stampante" (the list's last but one) from the keyboard, three copies, a
# label a page of the printer's labels.
lpadmin -d z300
wine "$EXE" >"$E2E_DIR/app.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout | grep -q caption=Quendle" || fail "no window"
wine_create "W-42"
labels_field() { probe labels | sed -n "s/^$1=//p"; }
key() { xdotool key --clearmodifiers "$@"; }
# shellcheck disable=SC2046
xdotool mousemove $(centre Picture1) click 1
key ctrl+l
wait_for 20 sh -c "wine '$PROBE' labels" || fail "Ctrl+L opened no labels dialog"
IFS=, read -r l t w h <<RECT
$(labels_field rect)
RECT
xdotool mousemove $((l + w - 6)) $((t + h - 6)) click 1
wait_for 20 sh -c "wine '$PROBE' labels | tr -d '\r' | grep -q '^printer_line.text=Stampante: z300, 300 dpi'" ||
  fail "the dialog does not name z300: $(labels_field printer_line.text)"
has() { wine "$PROBE" labels | tr -d '\r' | grep -q "^$1"; }
key alt+f End Up
wait_for 10 has 'sheet.text=Rotolo della stampante$' ||
  fail "the printer's roll not chosen: $(labels_field sheet.text)"
key alt+r
wait_for 10 has 'copies.enabled=1' || fail "Riempi il foglio did not uncheck"
# Alt+T is the copies' radio button; the field beside it by a click.
IFS=, read -r l t w h <<RECT
$(labels_field copies)
RECT
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
key End shift+Home
xdotool type --delay 30 "3"
wait_for 10 has 'status.text=3 etichette su 3 pagine' ||
  fail "the roll in the dialog: $(labels_field copies.text); $(labels_field status.text)"
: >"$E2E_DIR/z300.out"
key alt+s
$CHECK "$(printed z300)" 300 3 1200 600 4 8 "W-42" || fail "the dialog's roll on z300"
echo "the dialog's printer roll: three labels of the queue's size"
echo "ok"
