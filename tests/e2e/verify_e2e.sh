#!/bin/sh
# Grading what was printed, as a script runs it: our own PNG and our pages
# printed through a cups-pdf queue at 300 and 600 dpi, rasterised, graded
# clean (4.0) and degraded in known ways, each moving the parameter it
# should; decoding agrees with zbar and zxing-cpp; a whole sheet's scan
# graded label by label with the worst named.
# usage: verify_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
ZXING="$(dirname "$0")/zxing_read.py"
D="$E2E_DIR"
TEXT=QUENDLE-29

q() { env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" "$@"; }
run() {
  want=$1
  shift
  q "$@" >"$D/stdout" 2>"$D/stderr" && got=0 || got=$?
  ERR=$(cat "$D/stderr")
  [ "$got" -eq "$want" ] || fail "quendle $* exited $got, not $want: $ERR"
}
says() { grep -qF -- "$1" "$D/stderr" || fail "no '$1' in: $(cat "$D/stderr")"; }
# field EXPRESSION: a value of the JSON object on stdout, in Python.
field() { /usr/bin/python3 -c "import json,sys; j=json.load(open('$D/stdout')); print($1)"; }
zxing() {
  convert "$1" -depth 8 "$D/zx.pgm"
  /usr/bin/python3 "$ZXING" "$D/zx.pgm"
}
# grade IMAGE [OPTIONS]: the JSON of --verify on stdout, its exit status kept.
grade() {
  image=$1
  shift
  q --verify "$image" --json "$@" >"$D/stdout" 2>"$D/stderr" && STATUS=0 || STATUS=$?
}
# Lines in the log the closing note quotes.
note() { echo "grade: $*"; }

# Our own PNG: 4.0, read as zbar and zxing-cpp read it; the table in Italian.
run 0 --export "$D/own.png" --dpi 600 "$TEXT"
run 0 --verify "$D/own.png" --expect quendle-29
grep -q '^Voto del simbolo: 4.0/10/660 (A)' "$D/stdout" || fail "own PNG: $(cat "$D/stdout")"
grep -q '^Linea  Rmax' "$D/stdout" || fail "no table: $(cat "$D/stdout")"
[ "$(decodes "$D/own.png")" = "$TEXT" ] || fail "zbar does not read our PNG"
[ "$(zxing "$D/own.png")" = "$TEXT" ] || fail "zxing-cpp does not read our PNG"
note "own PNG 600 dpi $(sed -n 's/^Voto del simbolo: //p' "$D/stdout")"
run 1 --verify "$D/own.png" --expect OTHER
says "letto «QUENDLE-29», atteso «OTHER»"

# The resolution: from the file, or --dpi, or a message; formats read.
convert "$D/own.png" "$D/own.pgm"
run 2 --verify "$D/own.pgm"
says "non dice la sua risoluzione: indicarla con --dpi N"
run 0 --verify "$D/own.pgm" --dpi 600
convert "$D/own.png" -density 600 -units PixelsPerInch "$D/own.tif"
convert "$D/own.png" -density 600 -units PixelsPerInch -quality 95 "$D/own.jpg"
for f in own.tif own.jpg; do
  grade "$D/$f"
  [ "$STATUS" = 0 ] || fail "$f: exit $STATUS $(cat "$D/stderr")"
  [ "$(field "round(j['x_mm'], 2)")" = 0.34 ] || fail "$f: X $(field "j['x_mm']") mm at the file's 600 dpi"
done
printf 'not an image' >"$D/text.png"
run 2 --verify "$D/text.png"
says "impossibile leggere l'immagine"
convert -size 600x300 xc:white -density 600 -units PixelsPerInch "$D/blank.png"
run 1 --verify "$D/blank.png"
says "nessun codice Code 39 leggibile"

# Printed through the queue at 300 and 600 dpi, rasterised on its dots.
start_cups
for DPI in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${DPI}dpi
  touch "$D/marker"
  run 0 --print "$TEXT"
  PDF=$(wait_for_pdf 60)
  pdftoppm -r "$DPI" -aa no -aaVector no -gray -singlefile "$PDF" "$D/printed$DPI"
  rm -f "$PDF"
  grade "$D/printed$DPI.pgm" --dpi "$DPI" --expect "$TEXT"
  [ "$STATUS" = 0 ] || fail "printed at $DPI: exit $STATUS $(cat "$D/stderr")"
  [ "$(field "j['written']")" = "4.0/10/660" ] || fail "printed at $DPI: $(field "j['written']")"
  [ "$(decodes "$D/printed$DPI.pgm")" = "$TEXT" ] || fail "zbar does not read the page at $DPI"
  [ "$(zxing "$D/printed$DPI.pgm")" = "$TEXT" ] || fail "zxing-cpp does not read the page at $DPI"
  note "printed $DPI dpi $(field "j['written']") X $(field "j['x_mm']") mm ratio $(field "j['ratio']")"
done

# Degraded from the 600 dpi page, each in one known way. The symbol's box
# says where a spot or a cut goes.
# The symbol and 20 X around it, cut from the page as a scanner's
# preview would, so that each change takes a moment.
grade "$D/printed600.pgm" --dpi 600
set -- $(field "' '.join(map(str, j['box_px']))")
X=$(field "round(j['x_px'])")
convert "$D/printed600.pgm" -crop "$(($3 - $1 + 40 * X))x$(($4 - $2 + 40 * X))+$(($1 - 20 * X))+$(($2 - 20 * X))" +repage "$D/crop.pgm"
P="$D/crop.pgm"
grade "$P" --dpi 600
[ "$(field "j['written']")" = "4.0/10/660" ] || fail "the cut page graded $(field "j['written']")"
set -- $(field "' '.join(map(str, j['box_px']))")
L=$1 T=$2 R=$3 B=$4
MID=$(((T + B) / 2))
clean_ec=$(field "min(s['ecmin'] for s in j['scans'])")
clean_v=$(field "min(s['decodability'] for s in j['scans'])")
# least VALUE of the worst scan for a parameter
worst() { field "min(s['$1'] for s in j['scans'])"; }
most() { field "max(s['$1'] for s in j['scans'])"; }
less() { /usr/bin/python3 -c "import sys; sys.exit(0 if $1 < $2 else 1)"; }

# Contrast lowered: paper at 80 %, bars at 35 %: SC about 45, C; nothing
# else moves.
convert "$P" +level 35%,80% "$D/low.pgm"
grade "$D/low.pgm" --dpi 600
[ "$STATUS" = 0 ] || fail "low contrast does not decode"
[ "$(field "j['scans'][0]['grades']['sc']")" = C ] || fail "low contrast: SC $(worst sc)"
[ "$(field "j['letter']")" = C ] || fail "low contrast graded $(field "j['written']")"
note "contrast lowered $(field "j['written']") SC $(worst sc)"

# Blurred: the narrow spaces no longer reach white: ECmin and MOD fall.
convert "$P" -blur 0x3 "$D/blur.pgm"
grade "$D/blur.pgm" --dpi 600
less "$(worst ecmin)" "$clean_ec" || fail "blur: ECmin $(worst ecmin), clean $clean_ec"
less "$(worst mod)" 0.9 || fail "blur: MOD $(worst mod)"
less "$(field "j['grade']")" 4 || fail "blur graded $(field "j['written']")"
note "blurred $(field "j['written']") ECmin $(worst ecmin) MOD $(worst mod)"

# A grey spot in the quiet zone's middle row band: defects rise, nothing
# decodes differently.
SX=$((L - 5 * X)) SY=$((MID - 40))
convert "$P" -fill 'gray(55%)' -draw "rectangle $SX,$SY $((SX + X)),$((SY + 80))" "$D/spot.pgm"
grade "$D/spot.pgm" --dpi 600
[ "$STATUS" = 0 ] || fail "spot: does not decode"
less 0.15 "$(most defects)" || fail "spot: defects $(most defects)"
less "$(field "j['grade']")" 4 || fail "spot graded $(field "j['written']")"
note "spot $(field "j['written']") defects $(most defects)"

# Ink spread: bars a dot wider on each side: decodability falls.
convert "$P" -morphology Erode Disk:1 "$D/spread.pgm"
grade "$D/spread.pgm" --dpi 600
less "$(worst decodability)" "$clean_v" || fail "spread: V $(worst decodability), clean $clean_v"
[ "$(field "j['decoded']")" = "$TEXT" ] || fail "spread: read $(field "j['decoded']")"
note "ink spread $(field "j['written']") V $(worst decodability) ratio $(field "j['ratio']")"

# The quiet zone cut: a black line 4 X before the start.
CX=$((L - 4 * X))
convert "$P" -fill black -draw "rectangle $CX,$((T - 20)) $((CX + X)),$((B + 20))" "$D/cut.pgm"
grade "$D/cut.pgm" --dpi 600
[ "$(field "j['scans'][0]['grades']['quiet_zones']")" = F ] || fail "cut: quiet zones pass"
[ "$(field "j['grade']")" = 0.0 ] || fail "cut graded $(field "j['written']")"
note "quiet zone cut $(field "j['written']") left $(field "j['scans'][0]['quiet_zones_x'][0]") X"

# Turned by 90 degrees: the same grade.
convert "$P" -rotate 90 "$D/turned.pgm"
grade "$D/turned.pgm" --dpi 600 --expect "$TEXT"
[ "$STATUS" = 0 ] || fail "turned: exit $STATUS"
[ "$(field "j['degrees']")" = 90 ] || fail "turned: $(field "j['degrees']") degrees"
[ "$(field "j['written']")" = "4.0/10/660" ] || fail "turned graded $(field "j['written']")"
note "turned 90 $(field "j['written']")"

# A whole sheet: every label graded, the worst named; one label spoilt.
# The PDF is drawn at true size, off the 600 dpi grid: rasterised with
# anti-aliasing, as a scanner sees edges between its pixels (without it,
# every bar would take each pixel it touches, a dot wider).
run 0 --sheet L7160 --series 'ART-{0001}' --count 21 --export "$D/sheet.pdf"
pdftoppm -r 600 -gray -singlefile "$D/sheet.pdf" "$D/sheet"
run 0 --verify "$D/sheet.pgm" --dpi 600 --sheet L7160
[ "$(grep -c '^Etichetta [0-9]*: 4.0/10/660 (A) «ART-00' "$D/stdout")" = 21 ] ||
  fail "sheet: $(head -n 22 "$D/stdout")"
# Label 8 (row 3, column 2: 73.25 mm across, 91.35 mm down) greyed whole:
# its contrast falls.
convert "$D/sheet.pgm" -region 1500x900+1730+2158 +level 30%,75% "$D/spoilt.pgm"
# Still read: exit 0, the grade says the rest.
run 0 --verify "$D/spoilt.pgm" --dpi 600 --sheet L7160 --json
[ "$(field "j['worst']")" = 8 ] || fail "sheet: worst $(field "j['worst']")"
[ "$(field "len(j['labels'])")" = 21 ] || fail "sheet: $(field "len(j['labels'])") labels"
note "sheet worst label 8 $(field "[l['written'] for l in j['labels'] if l['label'] == 8][0]")"
echo "verify: prints graded at 300 and 600 dpi, degraded cases move their parameters"
