#!/bin/sh
# The command line as a script runs it, with no display: each format read
# back by two decoders at its true size, refusals, unwritable places and a
# full disk, batches, printing through a real queue.
# usage: command_line_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
ZXING="$(dirname "$0")/zxing_read.py"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
MOUNTS=""
cleanup_mounts() { for m in $MOUNTS; do umount "$m" 2>/dev/null || true; done; cleanup; }
trap cleanup_mounts EXIT INT TERM

# No display, and xcb asked for: anything opening a display would fail.
q() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$QUENDLE" "$@"; }

no_file() { [ ! -e "$1" ] || fail "$1 was left behind"; }
# No temporary file either.
no_temp() { [ -z "$(find "$1" -name '.quendle-*' -o -name '*.quendle*')" ] || fail "temporary file left in $1"; }

# reads IMAGE EXPECTED: zbar and zxing-cpp both read EXPECTED.
reads() {
  got=$(decodes "$1")
  [ "$got" = "$2" ] || fail "zbar reads '$got' in $1, not '$2'"
  convert "$1" -colorspace Gray -depth 8 "pgm:$E2E_DIR/zx.pgm"
  got=$(/usr/bin/python3 "$ZXING" "$E2E_DIR/zx.pgm")
  [ "$got" = "$2" ] || fail "zxing-cpp reads '$got' in $1, not '$2'"
}

# our_png FILE: a PNG we wrote, as pngcheck reads it (chunks, CRCs, the
# image data inflated to its rows).
our_png() { pngcheck -q "$1" >"$E2E_DIR/pngcheck" 2>&1 || fail "pngcheck: $(cat "$E2E_DIR/pngcheck")"; }

# within_one GOT WANT: GOT within 1 % of WANT.
within_one() {
  awk -v g="$1" -v w="$2" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= w / 100) }' ||
    fail "$1 is not within 1 % of $2"
}

TEXT="Quendle 42"
EXPECTED="QUENDLE 42"
# The symbol with its quiet zone, in twips: 13 narrow widths a character of
# "*TEXT*" less the last gap, and ten narrow widths each side.
WIDTH=$(((${#TEXT} + 2) * 260 - 20 + 400))
HEIGHT=900

# SVG: rasterised at 600 dpi, its size in millimetres.
run 0 --export "$OUT/a.svg" "$TEXT"
rsvg-convert -d 600 -p 600 "$OUT/a.svg" -o "$E2E_DIR/svg.png"
reads "$E2E_DIR/svg.png" "$EXPECTED"
within_one "$(identify -format %w "$E2E_DIR/svg.png")" $((WIDTH * 600 / 1440))
within_one "$(identify -format %h "$E2E_DIR/svg.png")" $((HEIGHT * 600 / 1440))
echo "SVG: $(stat -c %s "$OUT/a.svg") bytes, decodes, true size"

# PDF: one page the symbol's size, vector only.
run 0 --export "$OUT/a.pdf" "$TEXT"
pdftoppm -r 600 -gray -png -singlefile "$OUT/a.pdf" "$E2E_DIR/pdf"
reads "$E2E_DIR/pdf.png" "$EXPECTED"
size=$(pdfinfo "$OUT/a.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
within_one "${size% *}" "$(echo "$WIDTH / 20" | bc -l)"
within_one "${size#* }" "$(echo "$HEIGHT / 20" | bc -l)"
[ "$(pdfinfo "$OUT/a.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "not one page"
[ "$(pdfimages -list "$OUT/a.pdf" | wc -l)" -eq 2 ] || fail "the PDF holds images"
pdf_clean "$OUT/a.pdf"
echo "PDF: $(stat -c %s "$OUT/a.pdf") bytes, decodes, true size, no images"

# PNG at 600 and 300 dpi: modules of exactly n pixels, the resolution in pHYs.
for dpi in 600 300; do
  n=$((dpi == 600 ? 8 : 4))
  if [ "$dpi" = 600 ]; then run 0 --export "$OUT/a.png" "$TEXT"; else run 0 --export "$OUT/a.png" --dpi 300 "$TEXT"; fi
  our_png "$OUT/a.png"
  reads "$OUT/a.png" "$EXPECTED"
  [ "$(identify -format %w "$OUT/a.png")" -eq $((WIDTH / 20 * n)) ] || fail "PNG is not $((WIDTH / 20)) modules of $n pixels"
  [ "$(identify -format '%[fx:int(resolution.x * 100 + 0.5)] %U' "$OUT/a.png")" = "$(awk -v d=$dpi 'BEGIN { printf "%d PixelsPerCentimeter", int(d / 0.0254 + 0.5) }')" ] ||
    fail "PNG resolution is $(identify -format '%x %U' "$OUT/a.png")"
  # Every run of one colour across the middle row is n or 2n pixels, the
  # quiet zones 10n.
  convert "$OUT/a.png" -crop "x1+0+$((HEIGHT * dpi / 1440 / 2))" -depth 8 gray:- | od -An -v -tu1 |
    tr -s ' ' '\n' | grep -v '^$' | uniq -c | awk -v n=$n '
      { runs[NR] = $1 } END {
        if (runs[1] != 10 * n || runs[NR] != 10 * n) exit 1
        for (i = 2; i < NR; i++) if (runs[i] != n && runs[i] != 2 * n) exit 1 }' ||
    fail "PNG at $dpi dpi has modules other than $n and $((2 * n)) pixels"
  echo "PNG at $dpi dpi: $(stat -c %s "$OUT/a.png") bytes, decodes, modules of $n pixels"
done

# Other resolutions and lengths, from one module a pixel to rows thousands
# of pixels wide: whole files that both decoders read.
for c in "72 A" "203 Codice a barre" "1200 abc-./ +%\$" "2400 Q-1"; do
  dpi=${c%% *} text=${c#* }
  run 0 --export "$OUT/r.png" --dpi "$dpi" "$text"
  our_png "$OUT/r.png"
  reads "$OUT/r.png" "$(printf '%s' "$text" | tr a-z A-Z)"
done
echo "PNG at 72, 203, 1200 and 2400 dpi: whole for pngcheck, both decoders read them"

# A refused text: status 1, its characters named, no file.
run 1 --export "$OUT/r.svg" "$(printf 'Caff\303\250 & co')"
says "quendle: caratteri non ammessi in Code 39: «è» alla posizione 5, «&» alla posizione 7"
no_file "$OUT/r.svg"
# Longer than the bound.
run 1 --export "$OUT/long.svg" "$(printf '%0100d' 0)"
says "100 caratteri"
no_file "$OUT/long.svg"
echo "refused and too long: status 1, named, no file"

# A folder that does not exist, a device, a read-only disk, a full disk.
run 1 --export "$E2E_DIR/none/a.svg" "$TEXT"
says "la cartella non esiste"
ln -s /dev/full "$E2E_DIR/full.svg"
run 1 --export "$E2E_DIR/full.svg" "$TEXT"
says "non è un file normale"
[ -c /dev/full ] && [ -L "$E2E_DIR/full.svg" ] || fail "/dev/full was replaced"
small="$E2E_DIR/small"
mkdir -p "$small"
mount -t tmpfs -o size=64k tmpfs "$small" || fail "cannot mount a small tmpfs"
MOUNTS="$small"
echo old >"$small/kept.pdf"
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
for f in kept.pdf new.png; do
  run 1 --export "$small/$f" "$TEXT"
  says "spazio esaurito sul disco"
done
[ "$(cat "$small/kept.pdf")" = old ] || fail "a failed write changed the file it would replace"
no_file "$small/new.png"
no_temp "$small"
printf 'A\nB\n' >"$E2E_DIR/two.txt"
run 1 --batch "$E2E_DIR/two.txt" --export "$small/x{n}.svg"
# Every following file would meet the full disk too: said once, counted.
says "riga 1: impossibile scrivere"
says "interrotto: l'ultima riga non è stata scritta, per lo stesso motivo"
no_file "$small/x1.svg"
no_temp "$small"
# One PDF of a batch, written as it is made: the name kept as it was.
run 1 --batch "$E2E_DIR/two.txt" --export "$small/kept.pdf"
says "impossibile scrivere «$small/kept.pdf»: spazio esaurito sul disco"
[ "$(cat "$small/kept.pdf")" = old ] || fail "a failed batch changed the PDF it would replace"
no_temp "$small"
rm -f "$small/filler"
# A PDF that fills the disk part of the way through: told after the lines,
# nothing left behind.
awk 'BEGIN { for (i = 1; i <= 400; i++) print "PAGINA " i; print "caff\303\250" }' >"$E2E_DIR/many.txt"
run 1 --batch "$E2E_DIR/many.txt" --export "$small/many.pdf"
[ "$(printf '%s\n' "$ERR" | sed -n 1p | cut -c1-8)" = "riga 401" ] || fail "the refused line is not told first: $ERR"
says "impossibile scrivere «$small/many.pdf»: spazio esaurito sul disco"
no_file "$small/many.pdf"
no_temp "$small"
run 1 --batch "$E2E_DIR/two.txt" --export "$E2E_DIR/none/all.pdf"
says "la cartella non esiste"
ln -s /dev/full "$E2E_DIR/full.pdf"
run 1 --batch "$E2E_DIR/two.txt" --export "$E2E_DIR/full.pdf"
says "non è un file normale"
[ -c /dev/full ] && [ -L "$E2E_DIR/full.pdf" ] || fail "/dev/full was replaced by a batch"
mount -o remount,ro "$small"
run 1 --export "$small/ro.svg" "$TEXT"
says "permesso negato"
run 1 --batch "$E2E_DIR/two.txt" --export "$small/ro.pdf"
says "permesso negato"
umount "$small"
MOUNTS=""
echo "missing folder, device, full disk, read-only: status 1, said, nothing left"

# A file replaced keeps its mode, owner and group; a link stays a link and
# its target takes the symbol; a read-only file is refused, even to root.
echo old >"$OUT/mine.svg"
chmod 600 "$OUT/mine.svg"
chown nobody:nogroup "$OUT/mine.svg"
run 0 --export "$OUT/mine.svg" "$TEXT"
[ "$(stat -c '%a %U %G' "$OUT/mine.svg")" = "600 nobody nogroup" ] ||
  fail "the replaced file is $(stat -c '%a %U %G' "$OUT/mine.svg")"
ln -s mine.svg "$OUT/link.svg"
run 0 --export "$OUT/link.svg" "ALTRO"
[ -L "$OUT/link.svg" ] || fail "the link was replaced by a file"
rsvg-convert -d 600 -p 600 "$OUT/mine.svg" -o "$E2E_DIR/mine.png"
reads "$E2E_DIR/mine.png" ALTRO
echo old >"$OUT/ro.svg"
chmod 444 "$OUT/ro.svg"
run 1 --export "$OUT/ro.svg" "$TEXT"
says "impossibile scrivere «$OUT/ro.svg»: il file è di sola lettura"
[ "$(cat "$OUT/ro.svg")" = old ] || fail "the read-only file was replaced"
no_temp "$OUT"
echo "replaced: mode, owner and group kept, a link followed; read-only: refused, status 1"

# A batch: CRLF, no final newline, refused lines among good ones.
printf 'UNO\r\ncaff\303\250\r\n\377\r\n%s\r\nquattro 4\r\n\r\nSEI-6' "$(printf '%090d' 0)" >"$E2E_DIR/list.txt"
mkdir -p "$OUT/b"
run 1 --batch "$E2E_DIR/list.txt" --export "$OUT/b/{n}.png"
says "riga 2: caratteri non ammessi in Code 39: «è» alla posizione 5"
says "riga 3: non è testo UTF-8"
says "riga 4: testo troppo lungo: 90 caratteri"
says "riga 6: testo vuoto"
[ "$(printf '%s
' "$ERR" | wc -l)" -eq 4 ] || fail "more than the refused lines named: $ERR"
for n in 2 3 4 6; do no_file "$OUT/b/$n.png"; done
for n in 1 5 7; do our_png "$OUT/b/$n.png"; done
reads "$OUT/b/1.png" UNO
reads "$OUT/b/5.png" "QUATTRO 4"
reads "$OUT/b/7.png" SEI-6
no_temp "$OUT/b"
echo "batch of PNGs: good lines written and decoded, refused ones named, status 1"

# The same list as SVG files, LF this time, all good.
printf 'ALFA\nBETA\n' >"$E2E_DIR/lf.txt"
run 0 --batch "$E2E_DIR/lf.txt" --export "$OUT/b/s{n}.svg"
rsvg-convert -d 600 -p 600 "$OUT/b/s2.svg" -o "$E2E_DIR/s2.png"
reads "$E2E_DIR/s2.png" BETA

# One PDF, a page a good line.
run 1 --batch "$E2E_DIR/list.txt" --export "$OUT/all.pdf"
[ "$(pdfinfo "$OUT/all.pdf" | sed -n 's/^Pages: *//p')" = 3 ] || fail "not 3 pages"
[ "$(pdfimages -list "$OUT/all.pdf" | wc -l)" -eq 2 ] || fail "the PDF holds images"
pdf_clean "$OUT/all.pdf"
page=1
for want in UNO "QUATTRO 4" SEI-6; do
  pdftoppm -r 600 -gray -png -singlefile -f $page -l $page "$OUT/all.pdf" "$E2E_DIR/p"
  reads "$E2E_DIR/p.png" "$want"
  page=$((page + 1))
done
echo "one PDF of a batch: 3 pages, each decodes"

# The list as a stream: from standard input, and an endless one read in
# flat memory (a stop by the clock, not by memory).
printf 'ALFA\nBETA\n' | q --batch - --export "$OUT/in{n}.svg" 2>"$E2E_DIR/stdin.err" ||
  fail "--batch - failed: $(cat "$E2E_DIR/stdin.err")"
[ -f "$OUT/in1.svg" ] && [ -f "$OUT/in2.svg" ] || fail "--batch - wrote $(ls "$OUT")"
mkdir -p "$OUT/zero"
run 2 --batch /dev/zero --export "$OUT/zero/{n}.svg"
says "non è in UTF-8 né UTF-16"
# A line of 100 MiB, read under a memory bound far below it: counted, never
# held, and named with its length. The sanitizers reserve more address
# space than any bound leaves: under them it is read without one.
bound="ulimit -v 300000"
if ldd "$QUENDLE" | grep -q libasan; then bound=true; fi
($bound && head -c 104857600 /dev/zero | tr '\000' A |
  env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" --batch - --export "$OUT/zero/{n}.svg" \
    2>"$E2E_DIR/zero.err") && got=0 || got=$?
[ "$got" -eq 1 ] || fail "a line of 100 MiB ended with $got: $(head -c 300 "$E2E_DIR/zero.err")"
grep -q "riga 1: testo troppo lungo: 104857600 caratteri" "$E2E_DIR/zero.err" ||
  fail "a line of 100 MiB: $(head -c 300 "$E2E_DIR/zero.err")"
[ -z "$(ls "$OUT/zero")" ] || fail "a line of 100 MiB wrote $(ls "$OUT/zero")"
echo "lists from standard input; /dev/zero said once; a line of 100 MiB read in flat memory"

# A list that cannot be read says why, as a file that cannot be written
# does; so does a name too long to be a file's.
run 2 --batch "$OUT/zero" --export "$OUT/l/{n}.svg"
says "impossibile leggere l'elenco «$OUT/zero»: è una cartella"
run 2 --batch "$OUT/missing.txt" --export "$OUT/l/{n}.svg"
says "«$OUT/missing.txt»: il file non esiste"
long=$(printf 'n%.0s' $(seq 300))
run 2 --batch "$OUT/$long.txt" --export "$OUT/l/{n}.svg"
says "nome troppo lungo"
run 1 --export "$OUT/$long.svg" A
says "nome troppo lungo"
echo "a folder, a missing list and 300-character names: the reason said"

# Out of memory: said in Italian with what could not be made, status 1, no
# partial file; a batch on many jobs falls back to what memory holds. The
# sanitizers' shadow memory takes more than the bound leaves.
if ! ldd "$QUENDLE" | grep -q libasan; then
  a86=$(printf 'A%.0s' $(seq 86))
  # The bound is what the program needs to start, found here since it
  # grows with the libraries it links, and 2 MB more: this PNG takes 13.
  start=4000
  until (ulimit -v $start && "$QUENDLE" --version >/dev/null 2>&1); do
    start=$((start + 1000))
    [ "$start" -le 64000 ] || fail "quendle --version does not start under 64 MB"
  done
  (ulimit -v $((start + 2000)) && env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" --export "$OUT/huge.png" \
    --dpi 2400 "$a86" 2>"$E2E_DIR/oom.err") && got=0 || got=$?
  [ "$got" -eq 1 ] || fail "a PNG too big for memory ended with $got: $(cat "$E2E_DIR/oom.err")"
  grep -q "memoria insufficiente per il file" "$E2E_DIR/oom.err" ||
    fail "a PNG too big for memory: $(cat "$E2E_DIR/oom.err")"
  no_file "$OUT/huge.png"
  seq 1 300 >"$E2E_DIR/300.txt"
  mkdir -p "$OUT/oom"
  (ulimit -v 42000 && env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" --batch "$E2E_DIR/300.txt" \
    --export "$OUT/oom/{n}.svg" --jobs 256 2>"$E2E_DIR/oom.err") && got=0 || got=$?
  [ "$got" -eq 0 ] || fail "--jobs 256 under a memory bound ended with $got: $(cat "$E2E_DIR/oom.err")"
  [ "$(ls "$OUT/oom" | wc -l)" -eq 300 ] || fail "--jobs 256 under a memory bound wrote $(ls "$OUT/oom" | wc -l)"
  echo "out of memory: said in Italian, status 1, no file; --jobs 256 falls back"
fi

# Empty texts make no file: a symbol of nothing reads as nothing.
run 1 --export "$OUT/empty.svg" ""
says "testo vuoto"
no_file "$OUT/empty.svg"
: >"$E2E_DIR/empty.txt"
run 1 --batch "$E2E_DIR/empty.txt" --export "$OUT/none.pdf"
says "è vuoto"
no_file "$OUT/none.pdf"
echo "empty text and empty list: status 1, said, no file"

# Names are bytes: two Latin-1 names stay two files, and a message shows
# the byte that is not UTF-8.
run 0 --export "$(printf "$OUT/y\340.svg")" A
run 0 --export "$(printf "$OUT/y\350.svg")" B
[ -f "$(printf "$OUT/y\340.svg")" ] && [ -f "$(printf "$OUT/y\350.svg")" ] ||
  fail "a Latin-1 name was not kept byte for byte: $(ls "$OUT")"
printf 'X\n' >"$(printf "$E2E_DIR/l\340.txt")"
run 0 --batch "$(printf "$E2E_DIR/l\340.txt")" --export "$OUT/l{n}.svg"
run 2 --batch "$(printf "$E2E_DIR/n\340.txt")" --export "$OUT/l{n}.svg"
says 'n\xE0.txt'
run 1 --export "$OUT/bytes.svg" "$(printf 'A\340')"
says 'A\xE0'
echo "names kept as bytes, shown escaped"

# Usage errors: status 2.
run 2 --export "$OUT/u.svg"
run 2 --export "$OUT/u.svg" A B
run 2 --export "$OUT/u.jpg" A
run 2 --export "$OUT/u.png" --dpi 10 A
run 2 --batch "$E2E_DIR/list.txt" --export "$OUT/same.svg"
says "{n}"
run 2 --batch "$E2E_DIR/nolist.txt" --export "$OUT/{n}.svg"
run 2 --bogus
says "opzione sconosciuta: --bogus"
run 2 --print --export "$OUT/u.svg" A
no_file "$OUT/u.svg"
run 0 --help
grep -q -- "--batch ELENCO --export SCHEMA" "$E2E_DIR/stdout" || fail "--help does not show the batch"
for form in -h /? -help; do
  run 0 "$form"
  grep -q -- "--batch ELENCO" "$E2E_DIR/stdout" || fail "$form does not show the help"
done
q --help >/dev/full 2>"$E2E_DIR/full.err" && fail "--help into a full disk exits 0"
grep -q "standard output" "$E2E_DIR/full.err" || fail "--help into a full disk says nothing"
run 2 --check A
says "--export FILE o --print"
run 2 --export "$OUT/a.svg" --export "$OUT/b.svg" A
says "--export è indicata più di una volta"
run 2 --export "$OUT/a.svg" -12
says "opzione sconosciuta: -12"
run 0 --version
grep -q "^quendle 1.0.0$" "$E2E_DIR/stdout" || fail "--version"
# A text starting with "-" after "--".
run 0 --export "$OUT/dash.png" -- -12
reads "$OUT/dash.png" -12
echo "usage errors: status 2; --help, --version, --"

# The window with nowhere to show: one line of ours, status 1, for the
# plain start and a text alike.
for args in "" "hello"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUENDLE" $args 2>"$E2E_DIR/nodisplay" &&
    got=0 || got=$?
  [ "$got" -eq 1 ] || fail "without a display 'quendle $args' exited $got"
  [ "$(wc -l <"$E2E_DIR/nodisplay")" -eq 1 ] && grep -q "nessun display" "$E2E_DIR/nodisplay" ||
    fail "without a display: $(cat "$E2E_DIR/nodisplay")"
done
echo "no display: one Italian line, status 1"

# Letters in a PNG need Qt's GUI part: still only our own lines on stderr,
# whatever Qt thinks of the machine.
env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" --export "$OUT/hri.png" --hri "$TEXT" \
  2>"$E2E_DIR/hri.err" || fail "--hri PNG failed: $(cat "$E2E_DIR/hri.err")"
# Only our own lines: the note on the PNG's printed size.
! grep -v '^quendle: a 600 punti per pollice il PNG si stampa largo' "$E2E_DIR/hri.err" ||
  fail "--hri PNG said: $(cat "$E2E_DIR/hri.err")"

# Printing through a real queue, as File > Stampa does.
start_cups
env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" --print "$TEXT" 2>"$E2E_DIR/print.err" ||
  fail "--print failed: $(cat "$E2E_DIR/print.err")"
[ ! -s "$E2E_DIR/print.err" ] || fail "--print said: $(cat "$E2E_DIR/print.err")"
wait_for_pdf 60 >/dev/null
rm -f "$PDF_OUT"/*.pdf
run 0 --print "$TEXT"
PDF=$(wait_for_pdf 60)
got=$(decode_pdf "$PDF")
[ "$got" = "$EXPECTED" ] || fail "printed page reads '$got'"
run 1 --print --printer nessuna "$TEXT"
says "nessuna stampante di nome «nessuna»"
run 1 --print "$(printf 'a\303\247')"
says "alla posizione 2"
echo "--print: the page decodes; unknown printer and refused text: status 1"

# Symbols wider than the window's picture: the page carries the whole
# symbol with its quiet zone, read by both decoders; past the export's bound
# nothing is printed.
ALPHABET="ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.$/+%"
for n in 20 30 86; do
  long=$(printf 'QUENDLE-%s %s%s%s' "$n" "$ALPHABET" "$ALPHABET" "$ALPHABET" | cut -c "1-$n")
  [ ${#long} -eq "$n" ] || fail "the test's text is ${#long} characters, not $n"
  touch "$E2E_DIR/marker"
  run 0 --print "$long"
  PDF=$(wait_for_pdf 60)
  pdftoppm -r 300 -gray -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/long"
  reads "$E2E_DIR/long.pgm" "$long"
  echo "--print of $n characters: $(pdfinfo "$PDF" | sed -n 's/^Page size: *//p'), both decoders read it"
  rm -f "$PDF"
done
before=$(job_count)
run 1 --print "$(printf '%087d' 0)"
says "testo troppo lungo: 87 caratteri"
[ "$(job_count)" -eq "$before" ] || fail "87 characters were sent to the queue"
echo "--print of 87 characters: status 1, nothing sent"

# PRINTER stands for the default: a name that is not there is named, though
# the queue has a default.
ERR=$(PRINTER=NOPE q --print "$TEXT" 2>&1) && fail "PRINTER=NOPE printed"
says "nessuna stampante di nome «NOPE»"
says "PRINTER"
echo "PRINTER=NOPE: $ERR"

# --printer NAME looks the printer up within the print's bound, and tells a
# print service that is down or silent from a missing printer.
ERR=$(CUPS_SERVER=/nonexistent.sock q --print --printer Q "$TEXT" 2>&1) && fail "printed with no service"
says "servizio di stampa non è raggiungibile"
silent_server "$E2E_DIR/silent.sock"
start=$(now_ms)
ERR=$(CUPS_SERVER="$E2E_DIR/silent.sock" timeout 60 "$QUENDLE" --print --printer Q "$TEXT" 2>&1) && status=0 || status=$?
took=$(($(now_ms) - start))
[ "$status" -eq 1 ] || fail "--printer against a silent service exited $status after $took ms: $ERR"
says "non ha risposto entro 15 secondi"
echo "--printer Q, service down: unreachable; silent: message after $took ms"
