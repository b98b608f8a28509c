# Shared by the tests of the Opzioni: two decoders on an image, and where the
# text under the bars stands in the whole symbol at 600 dpi. Sourced after
# lib.sh.

ZXING="$(dirname "$0")/zxing_read.py"

# reads IMAGE EXPECTED: zbar and zxing-cpp both read EXPECTED.
reads() {
  got=$(zbarimg -q --raw "$1" 2>/dev/null | head -n 1)
  [ "$got" = "$2" ] || fail "zbar reads '$got' in $1, not '$2'"
  convert "$1" -colorspace Gray -depth 8 "pgm:$E2E_DIR/zx.pgm"
  got=$(/usr/bin/python3 "$ZXING" "$E2E_DIR/zx.pgm")
  [ "$got" = "$2" ] || fail "zxing-cpp reads '$got' in $1, not '$2'"
}

# pixels FILE: the first page or image of a file as a PNG, at 600 dpi (an
# EMF played by the Windows probe, PROBE).
pixels() {
  case "$1" in
  *.svg) rsvg-convert -d 600 -p 600 -b white "$1" -o "$E2E_DIR/px.png" ;;
  *.pdf) pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$1" "$E2E_DIR/px" ;;
  *.emf) wine "$PROBE" emf "$1" "$E2E_DIR/px.bmp" 600 >/dev/null 2>&1 &&
    convert "$E2E_DIR/px.bmp" "$E2E_DIR/px.png" ;;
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

# centred IMAGE: a line under the bars, inside their width, centred on them
# within a fifth of an em (200 twips), clear of the quiet zone below.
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
  echo "  line under the bars: ${w}x$4 pixels at 600 dpi, bars $left to $right, centre off by $off half pixels"
}

# ocr IMAGE: what tesseract reads in the rows under the bars of a whole
# symbol at 600 dpi, as one line.
ocr() {
  top=$((700 * 600 / 1440 + 3))
  h=$(identify -format %h "$1")
  convert "$1" -crop "x$((h - top))+0+$top" +repage "$E2E_DIR/ocr.png"
  tesseract "$E2E_DIR/ocr.png" - --psm 7 2>/dev/null | head -n 1
}
