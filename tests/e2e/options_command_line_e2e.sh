#!/bin/sh
# --check and --hri as a script uses them, with no display: the check
# character read back by two decoders from every format and from a printed
# page, the text under the bars in the right place, and the window's kept
# choices left out of the command line (and left as they were).
# usage: options_command_line_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/caption_lib.sh"

QUENDLE=$1
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

q() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$QUENDLE" "$@"; }
run() {
  q "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" || fail "quendle $* failed: $(cat "$E2E_DIR/stderr")"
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
  got=$(ocr "$px")
  [ "$got" = "$CHECKED" ] || fail "tesseract reads '$got' under the bars of both.$ext"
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
pdf_clean "$OUT/both.pdf"

# A batch: every line with its own check character.
printf 'wikipedia\nTHIS IS CODE 39\n' >"$E2E_DIR/list.txt"
run --batch "$E2E_DIR/list.txt" --export "$OUT/{n}.png" --check --hri
reads "$OUT/1.png" 'WIKIPEDIA$'
reads "$OUT/2.png" "THIS IS CODE 39Q"
centred "$OUT/1.png"
run --batch "$E2E_DIR/list.txt" --export "$OUT/all.pdf" --check
pdf_clean "$OUT/all.pdf"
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
start_cups
run --print --check --hri "$TEXT"
PDF=$(wait_for_pdf 60)
pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/printed" 2>/dev/null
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
