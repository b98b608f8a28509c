#!/bin/sh
# Labels by the sheet from the command line, as a script runs it: sheets
# exported as PDF and printed through a real queue at 300 and 600 dpi, each
# label's crop read by zbar and zxing-cpp, its bars centred where the
# sheet's maker puts the label, every bar and space n or 2n printer dots; a
# start position and a calibration offset move exactly what they should.
# usage: sheets_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
CHECK="$(dirname "$0")/sheet_check.py"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

# The makers' figures, in mm: columns, rows, label, first label, pitch.
L7160="3,7,63.5,38.1,7.21,15.15,66.04,38.1"
S5160="3,10,66.675,25.4,4.7625,12.7,69.85,25.4"

q() { env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" "$@"; }

# page PDF N DPI [aa]: page N rasterised to $E2E_DIR/page.pgm; without
# anti-aliasing, as a printer lays dots, unless asked.
page() {
  if [ "${4:-}" = aa ]; then
    pdftoppm -r "$3" -gray -singlefile -f "$2" -l "$2" "$1" "$E2E_DIR/page"
  else
    pdftoppm -r "$3" -aa no -aaVector no -gray -singlefile -f "$2" -l "$2" "$1" "$E2E_DIR/page"
  fi
}
# check SHEET START TEXTS BOXES [dots [DX,DY]]: the page at $DPI.
check() {
  /usr/bin/python3 "$CHECK" labels "$E2E_DIR/page.pgm" "$DPI" "$@" || fail "labels misread or misplaced"
}
pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# The list: 21 labels of a full L7160 sheet and four more; line 24 cannot
# be written in Code 39 and leaves its label blank.
: >"$E2E_DIR/list.txt"
: >"$E2E_DIR/page1.txt"
: >"$E2E_DIR/page2.txt"
i=1
while [ $i -le 25 ]; do
  if [ $i -eq 24 ]; then text="NO#$i"; else text="ART-$(printf %04d $i)"; fi
  printf '%s\n' "$text" >>"$E2E_DIR/list.txt"
  want=$text
  [ $i -eq 24 ] && want=-
  if [ $i -le 21 ]; then echo "$want" >>"$E2E_DIR/page1.txt"; else echo "$want" >>"$E2E_DIR/page2.txt"; fi
  i=$((i + 1))
done

run 0 --sheets
grep -q '^L7160 ' "$E2E_DIR/stdout" || fail "--sheets does not list L7160"
grep -q '^5160 ' "$E2E_DIR/stdout" || fail "--sheets does not list 5160"
# The shell's completion offers the same sheets.
COMPLETION="$(dirname "$0")/../../packaging/linux/quendle.bash-completion"
listed=$(awk '$2 == "A4" || $2 == "Letter" { print $1 }' "$E2E_DIR/stdout" | sort)
offered=$(bash -c '. "$1" && COMP_WORDS=(quendle --sheet "") && COMP_CWORD=2 && _quendle &&
  printf "%s\n" "${COMPREPLY[@]}"' _ "$COMPLETION" | sort)
[ "$listed" = "$offered" ] || fail "the completion offers $(echo $offered), --sheets lists $(echo $listed)"

# The PDF, in exact millimetres, read at 600 dpi.
DPI=600
run 1 --sheet L7160 --batch "$E2E_DIR/list.txt" --export "$OUT/list.pdf"
says "riga 24: caratteri non ammessi in Code 39"
says "(pagina 2, etichetta 3, lasciata vuota)"
pdf_clean "$OUT/list.pdf"
[ "$(pages_of "$OUT/list.pdf")" = 2 ] || fail "25 labels on L7160 are not 2 pages"
[ "$(pdfimages -list "$OUT/list.pdf" | wc -l)" -eq 2 ] || fail "the PDF holds images"
pdfinfo "$OUT/list.pdf" | grep -q 'Page size: *595.3 x 841.9 pts (A4)' || fail "not A4"
page "$OUT/list.pdf" 1 600 aa
check "$L7160" 1 "$E2E_DIR/page1.txt" "$E2E_DIR/b1"
page "$OUT/list.pdf" 2 600 aa
check "$L7160" 1 "$E2E_DIR/page2.txt" "$E2E_DIR/b2"

# A full sheet of each, as made: their sizes.
run 0 --sheet L7160 --series 'ART-{0001}' --count 21 --export "$OUT/l7160.pdf"
run 0 --sheet 5160 --series 'ART-{0001}' --count 30 --export "$OUT/5160.pdf"
pdfinfo "$OUT/5160.pdf" | grep -q 'Page size: *612 x 792 pts (letter)' || fail "not Letter"
seq -f 'ART-%04g' 1 30 >"$E2E_DIR/5160.txt"
page "$OUT/5160.pdf" 1 600 aa
check "$S5160" 1 "$E2E_DIR/5160.txt" "$E2E_DIR/b5160"
echo "a full L7160 sheet: $(stat -c %s "$OUT/l7160.pdf") bytes; a full 5160 sheet: $(stat -c %s "$OUT/5160.pdf") bytes"

# A start position: three copies from label 5 of a part-used sheet, the
# labels before and after it untouched.
run 0 --sheet L7160 --start 5 --copies 3 "bin 7" --export "$OUT/start.pdf"
printf 'BIN 7\nBIN 7\nBIN 7\n' >"$E2E_DIR/start.txt"
page "$OUT/start.pdf" 1 600 aa
check "$L7160" 5 "$E2E_DIR/start.txt" "$E2E_DIR/bstart"

# Printed through a cups-pdf queue, on its dots at 300 and 600 dpi.
start_cups
for DPI in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${DPI}dpi
  touch "$E2E_DIR/marker"
  run 1 --sheet L7160 --batch "$E2E_DIR/list.txt" --print
  says "riga 24:"
  PDF=$(wait_for_pdf 60)
  [ "$(pages_of "$PDF")" = 2 ] || fail "the queue printed $(pages_of "$PDF") pages, not 2"
  page "$PDF" 1 "$DPI"
  check "$L7160" 1 "$E2E_DIR/page1.txt" "$E2E_DIR/p1.$DPI" dots
  page "$PDF" 2 "$DPI"
  check "$L7160" 1 "$E2E_DIR/page2.txt" "$E2E_DIR/p2.$DPI" dots
  rm -f "$PDF"

  # A calibration offset moves every symbol back by its whole dots, and
  # nothing else: the same page, 1.5 mm left and 1 mm down.
  touch "$E2E_DIR/marker"
  run 1 --sheet L7160 --batch "$E2E_DIR/list.txt" --print --offset 1.5,-1
  PDF=$(wait_for_pdf 60)
  page "$PDF" 1 "$DPI"
  check "$L7160" 1 "$E2E_DIR/page1.txt" "$E2E_DIR/o1.$DPI" dots 1.5,-1
  dx=$((-(15 * DPI + 127) / 254)) dy=$(((10 * DPI + 127) / 254))
  /usr/bin/python3 "$CHECK" moved "$E2E_DIR/p1.$DPI" "$E2E_DIR/o1.$DPI" "$dx" "$dy" ||
    fail "the offset did not move the labels by $dx, $dy dots at $DPI dpi"
  rm -f "$PDF"
done

# The start position on paper, at the last resolution.
touch "$E2E_DIR/marker"
run 0 --sheet L7160 --start 5 --copies 3 "bin 7" --print
PDF=$(wait_for_pdf 60)
page "$PDF" 1 "$DPI"
check "$L7160" 5 "$E2E_DIR/start.txt" "$E2E_DIR/pstart" dots
# Letter stock stays on Letter paper, unscaled.
touch "$E2E_DIR/marker"
run 0 --sheet 5160 --series 'ART-{0001}' --count 30 --print
PDF=$(wait_for_pdf 60)
pdfinfo "$PDF" | grep -q 'Page size: *612 x 792 pts (letter)' || fail "5160 not printed on Letter"
page "$PDF" 1 "$DPI"
check "$S5160" 1 "$E2E_DIR/5160.txt" "$E2E_DIR/p5160" dots
echo "sheets: PDF and print queue read back label by label"

# The test page from the command line: to a PDF, and through the queue on
# its dots, its numbers read back.
run 0 --sheet L7160 --test-page --export "$OUT/test-page.pdf"
qpdf --check "$OUT/test-page.pdf" >/dev/null || fail "the test page's PDF does not pass qpdf"
pdftotext "$OUT/test-page.pdf" - | grep -qw 100 || fail "the test page's PDF has no scale to 100 mm"
touch "$E2E_DIR/marker"
run 0 --sheet L7160 --test-page --print
PDF=$(wait_for_pdf 60)
pdfinfo "$PDF" | grep -q 'Pages: *1' || fail "the printed test page is not one page"
echo "the test page from the command line: a PDF and a printed page"
