#!/bin/sh
# --check and --hri as a script uses them, with no display: the check
# character read back by two decoders from every format and from a printed
# page, the text under the bars in the right place, and the window's kept
# choices left out of the command line (and left as they were).
# usage: options_command_line_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
ZXING="$(dirname "$0")/zxing_read.py"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

q() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$QUENDLE" "$@"; }
run() {
  q "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" || fail "quendle $* failed: $(cat "$E2E_DIR/stderr")"
}

# reads IMAGE EXPECTED: zbar and zxing-cpp both read EXPECTED.
reads() {
  got=$(zbarimg -q --raw "$1" 2>/dev/null | head -n 1)
  [ "$got" = "$2" ] || fail "zbar reads '$got' in $1, not '$2'"
  convert "$1" -colorspace Gray -depth 8 "pgm:$E2E_DIR/zx.pgm"
  got=$(/usr/bin/python3 "$ZXING" "$E2E_DIR/zx.pgm")
  [ "$got" = "$2" ] || fail "zxing-cpp reads '$got' in $1, not '$2'"
}

# pixels IMAGE: an 8-bit grey PNG of the first page or image, at 600 dpi.
pixels() {
  case "$1" in
  *.svg) rsvg-convert -d 600 -p 600 -b white "$1" -o "$E2E_DIR/px.png" ;;
  *.pdf) pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$1" "$E2E_DIR/px" ;;
  *) cp "$1" "$E2E_DIR/px.png" ;;
  esac
  echo "$E2E_DIR/px.png"
}

# under IMAGE: the ink under the bars, as "W H X Y" with Y from the image's
# top, or nothing. The whole symbol at 600 dpi: bars from 200 to 700 twips
# down.
under() {
  top=$((700 * 600 / 1440 + 3))
  h=$(identify -format %h "$1")
  convert "$1" -crop "x$((h - top))+0+$top" +repage -threshold 50% "$E2E_DIR/under.png"
  [ "$(convert "$E2E_DIR/under.png" -format %k info:)" = 1 ] && return 0
  convert "$E2E_DIR/under.png" -format '%@\n' info: | tr 'x+' '  ' |
    { read -r w h x y && echo "$w $h $x $((y + top))"; }
}

# centred IMAGE: a line under the bars, inside their width and
# centred on them within a fifth of an em (200 twips), clear of the quiet
# zone below.
centred() {
  line=$(under "$1")
  [ -n "$line" ] || fail "no line under the bars in $1"
  bottom=$(($(identify -format %h "$1") - 200 * 600 / 1440))
  # shellcheck disable=SC2086
  set -- "$1" "$1" $line
  w=$3 x=$5
  [ $(($6 + $4)) -le "$bottom" ] || fail "the line reaches the quiet zone under it in $1"
  # The bars as drawn, measured along a row through them (a PNG's modules
  # are whole pixels, so not quite 600 / 1440 of the twips).
  read -r left right <<BARS
$(convert "$1" -crop "0x1+0+$((450 * 600 / 1440))" +repage -colorspace Gray -threshold 50% \
    -depth 8 gray:- | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; i++) { if ($i < 128) { if (f == "") f = n; l = n } n++ } }
         END { print f, l + 1 }')
BARS
  [ "$x" -ge "$left" ] && [ $((x + w)) -le $((right + 1)) ] ||
    fail "the line ($x to $((x + w))) leaves the bars ($left to $right) in $1"
  off=$((2 * x + w - left - right))
  [ "${off#-}" -le $((2 * 40 * 600 / 1440)) ] || fail "the line is off centre by $off half pixels in $1"
}

TEXT="Code 39"
PLAIN="CODE 39"
CHECKED="CODE 39R"
# Twips: the symbol and its quiet zone, 375 more under the bars for the line.
HEIGHT=900
WITH_LINE=$((900 + 375))

# Every format, with each flag and both.
for ext in svg pdf png; do
  run --export "$OUT/plain.$ext" "$TEXT"
  reads "$(pixels "$OUT/plain.$ext")" "$PLAIN"
  [ -z "$(under "$E2E_DIR/px.png")" ] || fail "a line under the bars without --hri in .$ext"
  run --export "$OUT/check.$ext" --check "$TEXT"
  reads "$(pixels "$OUT/check.$ext")" "$CHECKED"
  [ -z "$(under "$E2E_DIR/px.png")" ] || fail "a line under the bars with --check alone in .$ext"
  run --export "$OUT/both.$ext" --check --hri "$TEXT"
  px=$(pixels "$OUT/both.$ext")
  reads "$px" "$CHECKED"
  centred "$px"
  [ "$(identify -format %h "$px")" -eq $((WITH_LINE * 600 / 1440)) ] ||
    [ "$(identify -format %h "$px")" -eq $((WITH_LINE * 600 / 1440 + 1)) ] ||
    fail "the .$ext with the line is $(identify -format %h "$px") pixels high"
  run --export "$OUT/hri.$ext" --hri "$TEXT"
  px=$(pixels "$OUT/hri.$ext")
  reads "$px" "$PLAIN"
  centred "$px"
  echo ".$ext: reads $PLAIN, with --check $CHECKED; --hri puts the line under the bars, centred"
done
pdfimages -list "$OUT/both.pdf" | awk 'NR > 2 { exit 1 }' || fail "the PDF holds an image"

# A batch: every line with its own check character.
printf 'wikipedia\nTHIS IS CODE 39\n' >"$E2E_DIR/list.txt"
run --batch "$E2E_DIR/list.txt" --export "$OUT/{n}.png" --check --hri
reads "$OUT/1.png" 'WIKIPEDIA$'
reads "$OUT/2.png" "THIS IS CODE 39Q"
centred "$OUT/1.png"
run --batch "$E2E_DIR/list.txt" --export "$OUT/all.pdf" --check
pdftoppm -r 600 -gray -png -f 2 -l 2 -singlefile "$OUT/all.pdf" "$E2E_DIR/page2"
reads "$E2E_DIR/page2.png" "THIS IS CODE 39Q"
echo "--batch: each line with its check character, as files and as PDF pages"

# The window's kept choices are the window's: not the command line's.
mkdir -p "$XDG_CONFIG_HOME/Quendle"
printf '[options]\ncheck_character=true\ntext_under_bars=true\n' >"$XDG_CONFIG_HOME/Quendle/quendle.conf"
cp "$XDG_CONFIG_HOME/Quendle/quendle.conf" "$E2E_DIR/kept.conf"
run --export "$OUT/kept.png" "$TEXT"
reads "$OUT/kept.png" "$PLAIN"
[ -z "$(under "$OUT/kept.png")" ] || fail "the window's kept choice reached --export"
[ "$(identify -format %h "$OUT/kept.png")" -eq $((HEIGHT * 600 / 1440)) ] || fail "kept.png is not plain"

# Printing, through a real queue, with both; the kept choices stay as
# they were even though --print goes through the window.
printf '[options]\ncheck_character=false\ntext_under_bars=false\n' >"$XDG_CONFIG_HOME/Quendle/quendle.conf"
cp "$XDG_CONFIG_HOME/Quendle/quendle.conf" "$E2E_DIR/kept.conf"
startcups
run --print --check --hri "$TEXT"
PDF=$(waitforpdf 60)
pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/printed"
reads "$E2E_DIR/printed.png" "$CHECKED"
# On the page: the window's image 720 twips from the corner, the picture's
# bars from 50 to 550 twips down, its bottom at 975.
convert "$E2E_DIR/printed.png" -crop "$((5535 * 600 / 1440))x$(((975 - 550) * 600 / 1440 - 6))+$((720 * 600 / 1440))+$(((720 + 550) * 600 / 1440 + 3))" \
  +repage "$E2E_DIR/printed_under.png"
[ "$(convert "$E2E_DIR/printed_under.png" -threshold 50% -format %k info:)" -gt 1 ] ||
  fail "no line under the bars on the printed page"
cmp -s "$XDG_CONFIG_HOME/Quendle/quendle.conf" "$E2E_DIR/kept.conf" ||
  fail "--print changed the window's kept choices: $(cat "$XDG_CONFIG_HOME/Quendle/quendle.conf")"
echo "--print --check --hri: the page reads $CHECKED with the line under the bars; kept choices untouched"
