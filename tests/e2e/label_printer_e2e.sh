#!/bin/sh
# Label printers through CUPS's own label driver (rastertolabel, Zebra ZPL)
# on file: queues, read back from the ZPL the printer would get: the page
# is the queue's label, its bars whole dots, the symbol centred and alone,
# zbar and zxing-cpp read it; a symbol wider than the label is refused and
# nothing printed; a roll of three labels makes three labels. Office
# queues get their own paper, and one that says none gets A4 and is named.
# usage: label_printer_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
CHECK="/usr/bin/python3 $(dirname "$0")/zpl_check.py"
start_cups
start_xvfb

label_queue z203 zebra.ppd w288h144 203
label_queue z300 zebra.ppd w288h144 300
label_queue z203small zebra.ppd w162h90 203
label_queue epl203 zebraep2.ppd w288h144 203

# 4 x 2 in: 812 x 406 dots at 203 dpi, n 3; 1200 x 600 at 300, n 4.
"$QUENDLE" --print --printer z203 "Quendle 42" || fail "--print on z203"
$CHECK "$(printed z203)" 203 1 812 406 3 6 "QUENDLE 42" || fail "the label of z203"
"$QUENDLE" --print --printer z300 --hri "Quendle 42" || fail "--print on z300"
$CHECK "$(printed z300)" 300 1 1200 600 4 8 "QUENDLE 42" || fail "the label of z300"

# 2.25 x 1.25 in (57 x 32 mm): a short text fits, a long one is refused
# with both widths named (525 dots are 65.7 mm) and nothing printed.
"$QUENDLE" --print --printer z203small "Q42" || fail "--print Q42 on z203small"
$CHECK "$(printed z203small)" 203 1 457 254 3 6 "Q42" || fail "the label of z203small"
: >"$E2E_DIR/z203small.out"
if "$QUENDLE" --print --printer z203small "Quendle 42" 2>"$E2E_DIR/err"; then
  fail "a symbol wider than the label was printed"
fi
grep -q "65,7 mm" "$E2E_DIR/err" && grep -q "57,2 mm" "$E2E_DIR/err" ||
  fail "the refusal does not name both widths: $(cat "$E2E_DIR/err")"
sleep 1
[ ! -s "$E2E_DIR/z203small.out" ] && [ -z "$(lpstat -o z203small)" ] ||
  fail "something was printed on z203small"

# A roll of three labels on the driver: three labels of the queue's size.
: >"$E2E_DIR/z203.out"
"$QUENDLE" --sheet rotolo:101.6x50.8 --copies 3 "Quendle 42" --print --printer z203 ||
  fail "a roll of three on z203"
$CHECK "$(printed z203)" 203 3 812 406 3 6 "QUENDLE 42" || fail "the roll on z203"

# The printer's own roll: a list, a label a line, each the queue's label.
printf 'ART-1\nART-2\n' >"$E2E_DIR/list.txt"
: >"$E2E_DIR/z300.out"
"$QUENDLE" --sheet rotolo --batch "$E2E_DIR/list.txt" --print --printer z300 ||
  fail "the printer's roll on z300"
$CHECK "$(printed z300)" 300 2 1200 600 4 8 "ART-1|ART-2" || fail "the printer's roll on z300"
if "$QUENDLE" --sheet rotolo --copies 2 A --export "$E2E_DIR/r.pdf" 2>"$E2E_DIR/err"; then
  fail "the printer's roll into a file"
fi
grep -q "rotolo:LARGHEZZAxALTEZZA" "$E2E_DIR/err" || fail "the printer's roll: $(cat "$E2E_DIR/err")"

# EPL2: the label's width in the driver's q (812 dots to whole bytes), its
# rows of ink (GW, one a row) the bars' 70, all within the label's 406.
"$QUENDLE" --print --printer epl203 "Quendle 42" || fail "--print on epl203"
out=$(printed epl203)
grep -qa '^q816' "$out" || fail "the EPL2 label is not 812 dots wide: $(grep -a '^q' "$out")"
rows=$(grep -a '^GW0,[0-9]*,102,1' "$out" | cut -d, -f2 | sort -un)
[ "$(echo "$rows" | wc -l)" -eq 70 ] && [ "$(echo "$rows" | tail -n 1)" -lt 406 ] ||
  fail "the EPL2 label's ink rows: $(echo "$rows" | head -n 1) to $(echo "$rows" | tail -n 1)"

# Office paper: the A4 queue's page as it was, a Letter queue's Letter, the
# symbol on both; a queue without a driver gets A4 and the user is told,
# and it is printed all the same.
letter_queue letter
lpadmin -p grezza -E -v "file:///dev/null" -m raw 2>/dev/null || fail "lpadmin grezza"
for q in "quendle-e2e 595x842" "letter 612x792"; do
  # shellcheck disable=SC2086
  set -- $q
  office_page "$1" "$2" "$QUENDLE" --print --printer "$1" "Quendle 42"
  [ ! -s "$E2E_DIR/out" ] || fail "--print on $1 said: $(cat "$E2E_DIR/out")"
done
"$QUENDLE" --print --printer grezza "Quendle 42" 2>"$E2E_DIR/err" || fail "--print on grezza"
grep -q "«grezza» non dice quale carta contiene: .*foglio A4" "$E2E_DIR/err" ||
  fail "the A4 taken for grezza is not said: $(cat "$E2E_DIR/err")"
wait_for 30 sh -c '[ -z "$(lpstat -o grezza)" ]' || fail "the job on grezza did not end"
sent=$(ls -t "$E2E_DIR"/cups/spool/d* | head -n 1)
grep -aq '/MediaBox \[0 0 595 842\]' "$sent" || fail "grezza was not sent an A4 page"
echo "ok"
