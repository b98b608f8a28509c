#!/bin/sh
# The Windows program's ways out under Wine: --export to PNG, EMF, SVG,
# PDF and ZPL read back by zbar and zxing-cpp and measured, refused texts and
# unwritable paths (no file left behind), a batch, --print through a real
# CUPS queue, and Modifica > Copia read from the clipboard by a probe.
# usage: wine_export_e2e.sh QUENDLE.EXE PROBE.EXE
# Exits 77 (skipped) when the win32 build is missing.
. "$(dirname "$0")/lib.sh"
win32_built "$1" "$2"

EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")
CHECK="/usr/bin/python3 $(dirname "$0")/export_check.py"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

start_xvfb
export WINEPREFIX="$E2E_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
E2E_WINE=1
wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
wineserver -w

# quendle ARGS...: the command line as a script runs it; sets STATUS, and
# ERR to what it said on stderr.
quendle() {
  STATUS=0
  (cd "$OUT" && wine "$EXE" "$@") >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" || STATUS=$?
  ERR=$(grep -v -e '^Connection ' "$E2E_DIR/stderr" || true)
}
expect() {
  [ "$STATUS" -eq "$1" ] || fail "exit status $STATUS, not $1, for $2 (stderr: $ERR)"
}
leftovers() { find "$1" -name '~quendle-*' | head -n 1; }

TEXT="Wine-Export 7"
EXPECTED="WINE-EXPORT 7"
N=${#TEXT}

# PNG at several resolutions: whole-pixel modules, pHYs, both decoders.
for dpi in 600 300 203; do
  quendle --export "s$dpi.png" --dpi "$dpi" "$TEXT"
  expect 0 "--export s$dpi.png"
  # Nothing said but how whole pixels take the PNG off its true size.
  ! printf '%s\n' "$ERR" | grep -v '^$' | grep -v "^quendle: a $dpi punti per pollice il PNG si stampa largo" ||
    fail "a written file said: $ERR"
  convert "$OUT/s$dpi.png" -colorspace gray -depth 8 "pgm:$E2E_DIR/s.pgm"
  $CHECK exact "$E2E_DIR/s.pgm" "$dpi" "$N" "$EXPECTED" || fail "PNG at $dpi dpi"
  $CHECK phys "$OUT/s$dpi.png" "$dpi" || fail "PNG resolution at $dpi dpi"
  pngcheck -q "$OUT/s$dpi.png" || fail "pngcheck refuses the PNG at $dpi dpi"
  [ "$(decodes "$E2E_DIR/s.pgm")" = "$EXPECTED" ] || fail "zbar does not read the PNG at $dpi dpi"
  echo "PNG at $dpi dpi: $(stat -c %s "$OUT/s$dpi.png") bytes, zbar reads $EXPECTED"
done

# --verify reads the scan through WIC: its own PNG, a TIFF and a JPEG
# with their resolution, a PGM with --dpi, graded as the Linux program does.
convert "$OUT/s600.png" -density 600 -units PixelsPerInch "$OUT/s600.tif"
convert "$OUT/s600.png" -density 600 -units PixelsPerInch -quality 95 "$OUT/s600.jpg"
convert "$OUT/s600.png" "$OUT/s600.pgm"
for scan in s600.png s600.tif s600.jpg "s600.pgm --dpi 600"; do
  # shellcheck disable=SC2086
  quendle --verify $scan --expect "$TEXT"
  expect 0 "--verify $scan"
  tr -d '\r' <"$E2E_DIR/stdout" | grep -q '^Voto del simbolo: 4.0/10/660 (A)' ||
    fail "--verify $scan: $(cat "$E2E_DIR/stdout")"
done
quendle --verify s600.pgm
expect 2 "--verify of a PGM without --dpi"
echo "--verify grades its PNG, a TIFF, a JPEG and a PGM 4.0/10/660"

# EMF: its records are the bars in twips, its frame the true size, and
# played into a bitmap it decodes.
quendle --export s.emf "$TEXT"
expect 0 "--export s.emf"
wine "$PROBE" emf "$OUT/s.emf" "$E2E_DIR/emf.bmp" 600 2>/dev/null | tr -d '\r' >"$E2E_DIR/emf.txt" ||
  fail "the probe cannot read the EMF"
$CHECK emf "$E2E_DIR/emf.txt" "$N" || fail "EMF records"
convert "$E2E_DIR/emf.bmp" -colorspace gray -depth 8 "pgm:$E2E_DIR/emf.pgm"
$CHECK size "$E2E_DIR/emf.pgm" 600 "$N" "$EXPECTED" || fail "EMF played at 600 dpi"
[ "$(decodes "$E2E_DIR/emf.pgm")" = "$EXPECTED" ] || fail "zbar does not read the played EMF"
echo "EMF: $(stat -c %s "$OUT/s.emf") bytes, played at 600 dpi zbar reads $EXPECTED"

# SVG through rsvg-convert, PDF through pdftoppm: true size, both decoders.
quendle --export s.svg "$TEXT"
expect 0 "--export s.svg"
rsvg-convert -d 600 -p 600 -b white "$OUT/s.svg" -o "$E2E_DIR/svg.png"
convert "$E2E_DIR/svg.png" -colorspace gray -depth 8 "pgm:$E2E_DIR/svg.pgm"
$CHECK size "$E2E_DIR/svg.pgm" 600 "$N" "$EXPECTED" || fail "SVG at 600 dpi"
[ "$(decodes "$E2E_DIR/svg.pgm")" = "$EXPECTED" ] || fail "zbar does not read the SVG"
echo "SVG: $(stat -c %s "$OUT/s.svg") bytes, zbar reads $EXPECTED"
quendle --export s.pdf "$TEXT"
expect 0 "--export s.pdf"
[ "$(pdfimages -list "$OUT/s.pdf" | tail -n +3 | wc -l)" -eq 0 ] || fail "the PDF holds images"
pdf_clean "$OUT/s.pdf"
pdftoppm -r 600 -gray -singlefile "$OUT/s.pdf" "$E2E_DIR/pdf"
$CHECK size "$E2E_DIR/pdf.pgm" 600 "$N" "$EXPECTED" || fail "PDF at 600 dpi"
[ "$(decodes "$E2E_DIR/pdf.pgm")" = "$EXPECTED" ] || fail "zbar does not read the PDF"
echo "PDF: $(stat -c %s "$OUT/s.pdf") bytes, no images, zbar reads $EXPECTED"

# ZPL: the same bytes as the Linux program's (the golden file both match).
quendle --export s.zpl --dpi 300 --check --hri "Code 39"
expect 0 "--export s.zpl"
cmp "$OUT/s.zpl" "$(dirname "$0")/../formats/golden/check-and-text-300dpi.zpl" ||
  fail "the ZPL differs from the Linux program's"
echo "ZPL: $(stat -c %s "$OUT/s.zpl") bytes, the Linux program's"

# Lower case is upper-cased as in the window.
quendle --export lower.png "abc"
expect 0 "--export of lower case"
[ "$(decodes "$OUT/lower.png")" = "ABC" ] || fail "lower case reads '$(decodes "$OUT/lower.png")'"

# A refused text: status 1, the position named, no file.
quendle --export refused.png "A#1"
expect 1 "a refused text"
echo "$ERR" | grep -q "alla posizione 2" || fail "refusal does not name the position: $ERR"
[ ! -e "$OUT/refused.png" ] || fail "a file was written for a refused text"
quendle --export long.svg "$(printf '%0100d' 0)"
expect 1 "a text of 100 characters"
echo "$ERR" | grep -q "troppo lungo" || fail "no message for a text too long: $ERR"
[ ! -e "$OUT/long.svg" ] || fail "a file was written for a text too long"
echo "refused texts: status 1, named, nothing written"

# Unwritable paths: a missing folder, a folder in the way, a read-only
# file system, a full disk. Status 1, the reason, nothing left behind, and
# a file already there kept as it was.
quendle --export 'nowhere/x.png' "$TEXT"
expect 1 "a missing folder"
echo "$ERR" | grep -q "la cartella non esiste" || fail "missing folder: $ERR"
mkdir "$OUT/dir.svg"
quendle --export dir.svg "$TEXT"
expect 1 "a folder in the way"
echo "$ERR" | grep -q "non è un file normale" || fail "folder in the way: $ERR"
[ -z "$(leftovers "$OUT")" ] || fail "a temporary file was left: $(leftovers "$OUT")"
# Names Windows takes for no file: a device's, and one with a wildcard.
quendle --export CON.svg "$TEXT"
expect 1 "a device's name"
echo "$ERR" | grep -q "nome riservato da Windows" || fail "CON.svg: $ERR"
quendle --export 'a*b.svg' "$TEXT"
expect 1 "a wildcard in the name"
echo "$ERR" | grep -q "nome di file non valido" || fail "a*b.svg: $ERR"
echo "CON.svg and a*b.svg: status 1, the reason named"
quendle --export 'CONIN$.svg' "$TEXT"
expect 1 "the console's input"
echo "$ERR" | grep -q "nome riservato da Windows" || fail "CONIN\$.svg: $ERR"
LONG=$(printf 'n%.0s' $(seq 300))
quendle --export "$LONG.svg" "$TEXT"
expect 1 "a 300-character name"
echo "$ERR" | grep -q "nome troppo lungo" || fail "a 300-character name: $ERR"
quendle --batch "$LONG.txt" --export 'l/{n}.svg'
expect 2 "a 300-character list's name"
echo "$ERR" | grep -q "nome troppo lungo" || fail "a 300-character list's name: $ERR"
# A list named after a device is refused as a file written is, at once:
# AUX and COM1 would read a serial port and never return.
for device in aux.txt com1.txt nul.txt con.txt; do
  STATUS=0
  (cd "$OUT" && timeout 60 wine "$EXE" --batch "$device" --export 'dev/{n}.svg') \
    >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" </dev/null || STATUS=$?
  ERR=$(grep -v -e '^Connection ' "$E2E_DIR/stderr" || true)
  expect 2 "a list named $device"
  echo "$ERR" | grep -q "impossibile leggere l'elenco «$device»: nome riservato da Windows" ||
    fail "a list named $device: $ERR"
done
quendle --batch dir.svg --export 'l/{n}.svg'
expect 2 "a list that is a folder"
echo "$ERR" | grep -q "è una cartella" || fail "a list that is a folder: $ERR"
quendle --batch missing.txt --export 'l/{n}.svg'
expect 2 "a missing list"
echo "$ERR" | grep -q "il file non esiste" || fail "a missing list: $ERR"
echo "lists named after devices, folders, missing lists and 300-character names: refused with the reason"
if mkdir "$E2E_DIR/ro" "$E2E_DIR/full" && mount -t tmpfs -o ro,size=64k tmpfs "$E2E_DIR/ro" 2>/dev/null; then
  quendle --export "$E2E_DIR/ro/x.png" "$TEXT"
  umount "$E2E_DIR/ro"
  expect 1 "a read-only file system"
  echo "$ERR" | grep -q "permesso negato" || fail "read-only: $ERR"
  mount -t tmpfs -o size=64k tmpfs "$E2E_DIR/full"
  echo "the old file" >"$E2E_DIR/full/x.pdf"
  dd if=/dev/zero of="$E2E_DIR/full/filler" bs=4k 2>/dev/null || true
  quendle --export "$E2E_DIR/full/x.pdf" "$TEXT"
  status=$STATUS err=$ERR left=$(leftovers "$E2E_DIR/full") old=$(cat "$E2E_DIR/full/x.pdf")
  umount "$E2E_DIR/full"
  [ "$status" -eq 1 ] || fail "exit status $status on a full disk"
  echo "$err" | grep -q "spazio esaurito" || fail "full disk: $err"
  [ -z "$left" ] || fail "a temporary file was left on the full disk: $left"
  [ "$old" = "the old file" ] || fail "the file already there was changed"
  # One PDF of a batch, written as it is made, on the full disk.
  mount -t tmpfs -o size=64k tmpfs "$E2E_DIR/full"
  echo "the old file" >"$E2E_DIR/full/all.pdf"
  awk 'BEGIN { for (i = 1; i <= 400; i++) print "PAGINA " i }' >"$OUT/many.txt"
  quendle --batch many.txt --export "$E2E_DIR/full/all.pdf"
  status=$STATUS err=$ERR left=$(leftovers "$E2E_DIR/full") old=$(cat "$E2E_DIR/full/all.pdf")
  umount "$E2E_DIR/full"
  [ "$status" -eq 1 ] || fail "exit status $status for a batch PDF on a full disk"
  echo "$err" | grep -q "spazio esaurito" || fail "batch PDF on a full disk: $err"
  [ -z "$left" ] || fail "a batch left a temporary file on the full disk: $left"
  [ "$old" = "the old file" ] || fail "a failed batch changed the PDF already there"
  echo "read-only and full file systems: status 1, said so, nothing left"
else
  echo "no tmpfs mounts here (not root?): read-only and full disks not tried"
fi

# Usage errors: status 2.
quendle --export x.txt "$TEXT"
expect 2 "an unknown format"
echo "$ERR" | grep -q "formato sconosciuto" || fail "unknown format: $ERR"
quendle --export x.png --dpi 5 "$TEXT"
expect 2 "a resolution out of range"
quendle --export x.png
expect 2 "no text"
quendle --frobnicate
expect 2 "an unknown option"
quendle --help
expect 0 "--help"
grep -q -- "--batch ELENCO --export SCHEMA" "$E2E_DIR/stdout" || fail "--help does not show the batch"
quendle --version
expect 0 "--version"
grep -q "^quendle " "$E2E_DIR/stdout" || fail "--version"
echo "usage errors: status 2; --help and --version: status 0"

# A batch: CRLF, no final newline, refused lines among good ones.
printf 'Uno 1\r\nDue#\r\ntre-3\r\n%s\r\nquattro' "$(printf '%0090d' 7)" >"$OUT/list.txt"
quendle --batch list.txt --export 'b/{n}.png'
expect 1 "a batch into a missing folder"
# Every following file would meet the missing folder too: said once, the
# rest counted.
[ "$(echo "$ERR" | grep -c "la cartella non esiste")" -eq 1 ] || fail "missing folder in a batch: $ERR"
echo "$ERR" | grep -q "le altre 4 righe non sono state scritte" || fail "missing folder in a batch: $ERR"
mkdir -p "$OUT/b"
quendle --batch list.txt --export 'b/{n}.png'
expect 1 "a batch with refused lines"
echo "$ERR" | grep -q "^riga 2: .*«#» alla posizione 4" || fail "line 2 not named: $ERR"
echo "$ERR" | grep -q "^riga 4: testo troppo lungo" || fail "line 4 not named: $ERR"
[ "$(echo "$ERR" | wc -l)" -eq 2 ] || fail "more than the two refused lines named: $ERR"
for line in "1 UNO 1" "3 TRE-3" "5 QUATTRO"; do
  set -- $line
  [ "$(decodes "$OUT/b/$1.png")" = "$2${3:+ $3}" ] || fail "batch line $1 reads '$(decodes "$OUT/b/$1.png")'"
done
[ ! -e "$OUT/b/2.png" ] && [ ! -e "$OUT/b/4.png" ] || fail "files written for refused lines"
quendle --batch list.txt --export all.pdf
expect 1 "a batch into one PDF"
[ "$(pdfinfo "$OUT/all.pdf" | sed -n 's/^Pages: *//p')" -eq 3 ] || fail "the PDF does not hold 3 pages"
pdf_clean "$OUT/all.pdf"
pdftoppm -r 600 -gray -f 3 -l 3 -singlefile "$OUT/all.pdf" "$E2E_DIR/page3"
[ "$(decodes "$E2E_DIR/page3.pgm")" = "QUATTRO" ] || fail "page 3 of the PDF"
quendle --batch missing.txt --export 'b/{n}.svg'
expect 2 "a missing list"
echo "batch: good lines written and decoded, refused lines 2 and 4 named, status 1"

# Four jobs, on the system's threads, write what one writes: the same files
# (PNG through WIC, EMF through GDI, SVG), messages and status; one PDF the
# same bytes.
awk 'BEGIN { for (n = 1; n <= 300; n++) print (n % 29 == 3 ? "" : n % 31 == 5 ? "Lotto#" n : "Lotto-" n) }' \
  >"$OUT/jobs.txt"
for jobs in 1 4; do
  mkdir -p "$OUT/j$jobs"
  for format in png emf svg; do
    quendle --batch jobs.txt --export "j$jobs/{n}.$format" --jobs "$jobs" --dpi 150
    expect 1 "a batch with --jobs $jobs into .$format"
    echo "$ERR" >"$E2E_DIR/jobs-$jobs-$format.err"
  done
  quendle --batch jobs.txt --export "j$jobs/all.pdf" --jobs "$jobs"
  expect 1 "one PDF with --jobs $jobs"
  echo "$ERR" >"$E2E_DIR/jobs-$jobs-pdf.err"
done
diff -r "$OUT/j1" "$OUT/j4" >/dev/null || fail "--jobs 4 wrote other files than --jobs 1"
for format in png emf svg pdf; do
  cmp -s "$E2E_DIR/jobs-1-$format.err" "$E2E_DIR/jobs-4-$format.err" ||
    fail "--jobs 4 said other lines than --jobs 1 for .$format"
done
[ "$(ls "$OUT/j4" | wc -l)" -gt 800 ] || fail "--jobs 4 wrote $(ls "$OUT/j4" | wc -l) files"
[ -z "$(leftovers "$OUT/j4")" ] || fail "--jobs 4 left a temporary file"
[ "$(decodes "$OUT/j4/300.png")" = "LOTTO-300" ] || fail "300.png by 4 jobs reads '$(decodes "$OUT/j4/300.png")'"
echo "batch: 4 jobs write the same PNG, EMF, SVG files, PDF and messages as 1"

# --print through the window's own job, on a private cups-pdf queue.
start_cups
quendle --print "$TEXT"
expect 0 "--print"
PDF=$(wait_for_pdf 60)
[ "$(decode_pdf "$PDF")" = "$EXPECTED" ] || fail "the printed page reads '$(decode_pdf "$PDF")'"
[ "$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')" -eq 1 ] || fail "--print printed more than one page"
rm -f "$PDF"
touch "$E2E_DIR/marker"
quendle --print --printer quendle-e2e --copies 2 "$TEXT"
expect 0 "--print --printer --copies 2"
PDF=$(wait_for_pdf 60)
[ "$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')" -eq 2 ] || fail "--copies 2 did not print two copies"
pdftoppm -r 600 -gray -f 2 -l 2 -singlefile "$PDF" "$E2E_DIR/copy2"
[ "$(decodes "$E2E_DIR/copy2.pgm")" = "$EXPECTED" ] || fail "the second copy does not decode"
rm -f "$PDF"
echo "--print: the page from the queue reads $EXPECTED; --printer NAME --copies 2 gave two"
quendle --print --printer no-such-printer "$TEXT"
expect 1 "an unknown printer"
echo "$ERR" | grep -q "no-such-printer" || fail "unknown printer not named: $ERR"
quendle --print "A#1"
expect 1 "printing a refused text"
quendle --print --copies 0 "$TEXT"
expect 2 "no copies"

# Symbols wider than the window's picture: the page carries the whole
# symbol with its quiet zone, on a sheet of the printer that holds it, read
# by both decoders; past the export's bound nothing is printed.
ALPHABET="ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.$/+%"
for n in 20 30 86; do
  long=$(printf 'WINE-%s %s%s%s' "$n" "$ALPHABET" "$ALPHABET" "$ALPHABET" | cut -c "1-$n")
  [ ${#long} -eq "$n" ] || fail "the test's text is ${#long} characters, not $n"
  touch "$E2E_DIR/marker"
  quendle --print "$long"
  expect 0 "--print of $n characters"
  PDF=$(wait_for_pdf 60)
  pdftoppm -r 300 -gray -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/long"
  [ "$(decodes "$E2E_DIR/long.pgm")" = "$long" ] || fail "$n characters: zbar reads '$(decodes "$E2E_DIR/long.pgm")'"
  [ "$(/usr/bin/python3 "$(dirname "$0")/zxing_read.py" "$E2E_DIR/long.pgm")" = "$long" ] ||
    fail "$n characters: zxing-cpp does not read the page"
  echo "--print of $n characters: $(pdfinfo "$PDF" | sed -n 's/^Page size: *//p'), both decoders read it"
  rm -f "$PDF"
done
before=$(job_count)
quendle --print "$(printf '%087d' 0)"
expect 1 "87 characters"
echo "$ERR" | grep -q "testo troppo lungo: 87 caratteri" || fail "87 characters: $ERR"
[ "$(job_count)" -eq "$before" ] || fail "87 characters were sent to the queue"
echo "--print of 87 characters: status 1, nothing sent"

# A print service that takes the job and never answers: the command line
# waits as long as the window does, then says so.
silent_job_server "$CUPS_SERVER" "$E2E_DIR/jobsilent.sock"
start=$(now_ms)
STATUS=0
(cd "$OUT" && CUPS_SERVER="$E2E_DIR/jobsilent.sock" timeout 90 wine "$EXE" --print "$TEXT") \
  >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" || STATUS=$?
took=$(($(now_ms) - start))
ERR=$(grep -v -e '^Connection ' "$E2E_DIR/stderr" || true)
expect 1 "--print to a service that never answers the job (after $took ms)"
echo "$ERR" | grep -q "non ha risposto entro 15 secondi" || fail "silent service: $ERR"
echo "--print, a service silent at the job: status 1 and its message after $took ms"

# Modifica > Copia codice a barre from the window: nothing before a symbol
# is drawn, then an EMF, a 600 dpi DIB and a PNG that all decode.
wine "$EXE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout" || fail "no window appeared"
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
copy_keys() {
  # Keys reach the window under the pointer once it has been clicked.
  xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+shift+c
}
copy_keys
! wait_for 5 sh -c "wine '$PROBE' clipboard '$E2E_DIR' | grep -q format=PNG" ||
  fail "Copia before anything was drawn put a symbol there"
IFS=, read -r l t w h <<RECT
$(field Command1)
RECT
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
copy_keys
wait_for 10 sh -c "wine '$PROBE' clipboard '$E2E_DIR' | grep -q format=PNG" || fail "nothing copied"
probe clipboard "$E2E_DIR" >"$E2E_DIR/clip.txt"
cat "$E2E_DIR/clip.txt"
for f in CF_ENHMETAFILE CF_DIB PNG; do
  grep -q "^format=$f\$" "$E2E_DIR/clip.txt" || fail "the clipboard holds no $f"
done
grep -q "^dib=.*,1 bits,23622 ppm" "$E2E_DIR/clip.txt" || fail "the DIB is not 1 bit at 600 dpi"
convert "$E2E_DIR/clip.bmp" -colorspace gray -depth 8 "pgm:$E2E_DIR/clip.pgm"
$CHECK exact "$E2E_DIR/clip.pgm" 600 14 "CODICE A BARRE" || fail "the DIB's modules"
[ "$(decodes "$E2E_DIR/clip.pgm")" = "CODICE A BARRE" ] || fail "zbar does not read the DIB"
$CHECK phys "$E2E_DIR/clip.png" 600 || fail "the clipboard's PNG resolution"
pngcheck -q "$E2E_DIR/clip.png" || fail "pngcheck refuses the clipboard's PNG"
[ "$(decodes "$E2E_DIR/clip.png")" = "CODICE A BARRE" ] || fail "zbar does not read the PNG"
wine "$PROBE" emf "$E2E_DIR/clip.emf" "$E2E_DIR/clipemf.bmp" 600 2>/dev/null | tr -d '\r' >"$E2E_DIR/clipemf.txt"
$CHECK emf "$E2E_DIR/clipemf.txt" 14 || fail "the clipboard's EMF"
[ "$(decodes "$E2E_DIR/clipemf.bmp")" = "CODICE A BARRE" ] || fail "zbar does not read the EMF"
echo "Copia: EMF, 600 dpi DIB and PNG on the clipboard, each decodes"

# File > Esporta… (Ctrl+E): the save dialog, then the PNG's resolution.
win_path() { echo "Z:$1" | tr / '\\'; }
dialog() { probe dialog | sed -n "s/^$1=//p"; }
# Keys reach a dialog once it has been clicked (no window manager here):
# a click on its bottom left corner, bare background, moves no focus.
over_dialog() {
  IFS=, read -r l t w h <<RECT
$(dialog rect)
RECT
  xdotool mousemove $((l + 8)) $((t + h - 8)) click 1
}
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+e
wait_for 20 sh -c "wine '$PROBE' dialog | grep -q 'title=Esporta codice a barre'" ||
  fail "Ctrl+E opened no save dialog"
xdotool type --delay 5 "$(win_path "$OUT/dialog.png")"
xdotool key Return
wait_for 20 sh -c "wine '$PROBE' dialog | grep -q 'title=Risoluzione del PNG'" ||
  fail "no question for the PNG's resolution"
over_dialog
xdotool type --delay 5 "300"
xdotool key Return
wait_for 20 test -s "$OUT/dialog.png" || fail "Esporta wrote no file"
convert "$OUT/dialog.png" -colorspace gray -depth 8 "pgm:$E2E_DIR/dialog.pgm"
$CHECK exact "$E2E_DIR/dialog.pgm" 300 14 "CODICE A BARRE" || fail "the exported PNG"
$CHECK phys "$OUT/dialog.png" 300 || fail "the exported PNG's resolution"
echo "Esporta: the save dialog and the resolution wrote a 300 dpi PNG that decodes"

# File > Verifica stampa… (Alt+F, V): a PGM, which carries no resolution,
# asks for one; then the grades beside the worst line's profile, its
# failing element in red. The spot: a grey of 150 (above the threshold)
# in the start's first wide space (quiet zone 80 px, its narrow bar 8,
# then the wide space from 88 to 104), a defect of 41 %.
verify() { probe verify | sed -n "s/^$1=//p"; }
convert "$OUT/s600.pgm" -fill 'gray(150)' -draw "rectangle 92,0 99,10000" "$OUT/spot.pgm"
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers alt+f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" ||
  fail "Alt+F did not open File"
xdotool key v
wait_for 20 sh -c "wine '$PROBE' dialog | grep -q 'title=Verifica stampa'" ||
  fail "Verifica stampa opened no file dialog"
xdotool type --delay 5 "$(win_path "$OUT/spot.pgm")"
xdotool key Return
wait_for 20 sh -c "wine '$PROBE' verify | grep -q '^question='" ||
  fail "no question for the scan's resolution: $(probe verify)"
[ "$(verify question)" = "L'immagine «$(win_path "$OUT/spot.pgm")» non dice la sua risoluzione: indicare i punti per pollice della scansione." ] ||
  fail "the question: $(verify question)"
over_dialog
xdotool key End shift+Home
xdotool type --delay 5 "600"
xdotool key Return
wait_for 30 sh -c "wine '$PROBE' verify | grep -q '^summary='" || fail "no grades shown: $(probe verify)"
# Defects 0.41 are an F (D takes up to 0.30) on every line: 0.0.
verify summary | grep -q "^Voto del simbolo: 0\.0/10/660 (F), la media delle 10 linee|Letto: «$EXPECTED», girato di 0 gradi|" ||
  fail "the grades: $(verify summary)"
GRADE=$(verify summary | sed -n 's/^Voto del simbolo: \([^ ]*\).*/\1/p')
verify table | grep -q '^Linea' || fail "the table: $(verify table)"
IFS=, read -r pl pt pw ph <<RECT
$(verify picture)
RECT
crop "$pl" "$pt" "$pw" "$ph" "$E2E_DIR/profile.png"
# Failing elements are filled 255,200,200; the profile is drawn black.
# count COLOUR: how many of the picture's pixels are that colour.
count() {
  convert "$E2E_DIR/profile.png" -fill white +opaque "$1" -fill black -opaque "$1" \
    -colorspace gray -format '%[fx:int((1-mean)*w*h+0.5)]' info:
}
RED=$(count 'rgb(255,200,200)')
BLACK=$(count black)
[ "$RED" -gt 100 ] || fail "no failing element marked in red ($RED pixels)"
[ "$BLACK" -gt 300 ] || fail "no profile drawn ($BLACK black pixels)"
over_dialog
xdotool key Escape
wait_for 10 sh -c "! wine '$PROBE' verify" || fail "Verifica stampa did not close"
echo "Verifica stampa: asked 600 dpi, graded $GRADE, the spot's space in red ($RED px), the profile ($BLACK px)"

# create TEXT: types TEXT into the field and presses the button.
create() {
  xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1
  IFS=, read -r l t w h <<RECT
$(field Text1)
RECT
  xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1 key --clearmodifiers End shift+Home
  xdotool type --delay 2 "$1"
  wait_for 10 sh -c "[ \"\$(wine '$PROBE' layout | tr -d '\r' | sed -n 's/^Text1.text=//p')\" = '$1' ]" ||
    fail "typed text did not arrive"
  IFS=, read -r l t w h <<RECT
$(field Command1)
RECT
  xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
}

# A text drawn in the window but too long for a file: Esporta says so.
create "$(printf '%090d' 5)"
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+e
wait_for 10 sh -c "wine '$PROBE' message" || fail "no message for a text too long to export"
probe message | grep -q "troppo lungo: 90 caratteri" || fail "too long: $(probe message)"
probe dismiss
wait_for 10 sh -c "! wine '$PROBE' message" || fail "message did not close"
echo "a text of 90 characters: Esporta says it is too long"

# After a refused text neither item does anything.
create "A#1"
wait_for 10 sh -c "wine '$PROBE' message" || fail "no message for a refused text"
probe dismiss
wait_for 10 sh -c "! wine '$PROBE' message" || fail "message did not close"
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+e
! wait_for 5 sh -c "wine '$PROBE' dialog" || fail "Esporta opened after a refused text: $(dialog title)"
echo "after a refused text Esporta does nothing"

# Ctrl+C stays the text field's: it copies the selected text, no symbol.
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1
IFS=, read -r l t w h <<RECT
$(field Text1)
RECT
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1 key --clearmodifiers End shift+Home ctrl+c
wait_for 10 sh -c "wine '$PROBE' clipboard '$E2E_DIR' | grep -q '^text=A#1'" ||
  fail "Ctrl+C in the text field did not copy its text"
! probe clipboard "$E2E_DIR" | grep -q "^format=PNG" || fail "Ctrl+C copied the symbol"
echo "Ctrl+C copies the text field's text"

closes_with "$APP" "$WIN" ctrl+q
