#!/bin/sh
# --full-ascii, --ratio and --reduce as a script uses them, with no display:
# Full ASCII's pairs read back by two decoders from every format, refusals
# and the bound with pairs named on stderr, bitmaps and printed pages on
# whole dots for every ratio and reduction, exact reduction in SVG and PDF,
# the defaults byte for byte what no flag gives, and the window's kept
# choices left out of the command line. With QUENDLE.EXE and PROBE.EXE, the
# Windows program's files too (EMF included), under Wine.
#
# The flags fill symbol_options (src/model/symbol_options.h): full_ascii,
# ratio_tenths (ratio_from_text) and reduction (reduction_from_text); a bad
# value is messages::bad_ratio / bad_reduction, a usage error (status 2).
# Until the command line takes them the script says so and skips (77). In
# tests/CMakeLists.txt:
#   add_test(NAME symbol_options_command_line
#            COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/symbol_options_e2e.sh
#                    $<TARGET_FILE:quendle> ${QUENDLE_WIN32_DIR}/quendle.exe
#                    ${QUENDLE_WIN32_DIR}/tests/win32/probe.exe)
#   set_tests_properties(symbol_options_command_line PROPERTIES LABELS e2e
#                        RESOURCE_LOCK desktop TIMEOUT 300 SKIP_RETURN_CODE 77)
# usage: symbol_options_e2e.sh QUENDLE [QUENDLE.EXE PROBE.EXE]
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/caption_lib.sh"

QUENDLE=$1
if ! "$QUENDLE" --help 2>/dev/null | grep -q -- --full-ascii; then
  echo "SKIP: $QUENDLE --help names no --full-ascii yet"
  exit 77
fi
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
HERE=$(dirname "$0")

q() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$QUENDLE" "$@"; }
run() {
  q "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" || fail "quendle $* failed: $(cat "$E2E_DIR/stderr")"
}
# refused STATUS TEXT-ON-STDERR ARGS...: the run ends with STATUS and says so.
refused() {
  want=$1 says=$2
  shift 2
  q "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" && status=0 || status=$?
  [ "$status" -eq "$want" ] || fail "quendle $* ended with $status, not $want: $(cat "$E2E_DIR/stderr")"
  grep -qF -- "$says" "$E2E_DIR/stderr" || fail "quendle $* said '$(cat "$E2E_DIR/stderr")', not '$says'"
}
# whole_dots IMAGE DPI CHARACTERS RATIO REDUCTION: bars and spaces of the
# ratio (tenths) and the reduction (hundredths of a millimetre) in pixels.
whole_dots() {
  convert "$1" -colorspace Gray -depth 8 "pgm:$E2E_DIR/runs.pgm"
  /usr/bin/python3 "$HERE/symbol_runs.py" "$E2E_DIR/runs.pgm" "$2" "$3" "$4" "$5" ||
    fail "$1 is not whole pixels at ratio $4 and reduction $5"
}

# Full ASCII: every format carries the pairs, which both decoders give back
# as they are; the text is not upper-cased.
TEXT="Lotto-7a #x"
PAIRS="L+O+T+T+O-7+A /C+X"
refused 1 "$(printf '\302\253#\302\273 alla posizione 10')" --export "$OUT/plain.svg" "$TEXT"
for ext in svg pdf png; do
  run --export "$OUT/full.$ext" --full-ascii "$TEXT"
  reads "$(pixels "$OUT/full.$ext")" "$PAIRS"
done
run --export "$OUT/line.svg" --full-ascii --hri "a<b&c"
grep -q '>a&lt;b&amp;c</text>' "$OUT/line.svg" || fail "the line under the bars is not the typed text"
rsvg-convert "$OUT/line.svg" -o "$E2E_DIR/line.png" || fail "the SVG with markup in its line does not parse"
echo "--full-ascii: .svg .pdf .png read $PAIRS; the line under the bars is the text as typed"

# Past ASCII is refused as typed, where it was typed; the bound counts pairs.
refused 1 "$(printf '\302\253\303\250\302\273 alla posizione 5')" --export "$OUT/x.svg" --full-ascii "$(printf 'caff\303\250')"
run --export "$OUT/43.svg" --full-ascii "$(printf 'a%.0s' $(seq 43))"
refused 1 "44 caratteri scritti, 88 nel codice a barre" --export "$OUT/44.svg" --full-ascii \
  "$(printf 'a%.0s' $(seq 44))"
[ ! -e "$OUT/44.svg" ] || fail "a text too long left a file"
printf 'abc\n\303\250\nTHIS\n' >"$E2E_DIR/list.txt"
refused 1 "riga 2:" --batch "$E2E_DIR/list.txt" --export "$OUT/{n}.png" --full-ascii
reads "$OUT/1.png" "+A+B+C"
reads "$OUT/3.png" "THIS"
echo "--full-ascii: past ASCII refused at its typed position, 88 symbol characters refused, a batch"

# Every ratio and reduction on whole pixels at 300 and 600 dpi, read by both.
for ratio in 2 2.5 3; do
  tenths=$(echo "$ratio" | awk '{ printf "%d", $1 * 10 }')
  for mm in 0 0.05 0.10; do
    hundredths=$(echo "$mm" | awk '{ printf "%d", $1 * 100 + 0.5 }')
    for dpi in 300 600; do
      run --export "$OUT/r.png" --dpi "$dpi" --ratio "$ratio" --reduce "$mm" "Quendle 42"
      whole_dots "$OUT/r.png" "$dpi" 12 "$tenths" "$hundredths"
      reads "$OUT/r.png" "QUENDLE 42"
    done
  done
done
run --export "$OUT/comma.png" --ratio 2,5 --reduce 0,05 "Quendle 42"
whole_dots "$OUT/comma.png" 600 12 25 5
refused 2 "--ratio" --export "$OUT/bad.svg" --ratio 2.2 "A"
refused 2 "--reduce" --export "$OUT/bad.svg" --reduce 0.2 "A"
echo "--ratio, --reduce: every setting on whole pixels at 300 and 600 dpi; others refused"

# Vector files carry the reduction exactly: half of 0.05 mm, 1.417 twips,
# off each side of a 20-twip bar.
run --export "$OUT/exact.svg" --reduce 0.05 "1A"
grep -q 'd="M201.417 200h17.166v500h-17.166z' "$OUT/exact.svg" || fail "the SVG's bars are not exact"
run --export "$OUT/exact.pdf" --ratio 2.5 --reduce 0.05 "1A"
reads "$(pixels "$OUT/exact.pdf")" "1A"
reads "$(pixels "$OUT/exact.svg")" "1A"

# The defaults are no flag at all, byte for byte.
for ext in svg pdf png; do
  run --export "$OUT/none.$ext" "Quendle 42"
  run --export "$OUT/defaults.$ext" --ratio 2 --reduce 0 "Quendle 42"
  cmp -s "$OUT/none.$ext" "$OUT/defaults.$ext" || fail "--ratio 2 --reduce 0 changed the .$ext"
done

# The window's kept choices stay the window's.
mkdir -p "$XDG_CONFIG_HOME/Quendle"
printf '[options]\nfull_ascii=true\nratio=30\nreduction=10\n' >"$XDG_CONFIG_HOME/Quendle/quendle.conf"
for ext in svg pdf png; do
  run --export "$OUT/kept.$ext" "Quendle 42"
  cmp -s "$OUT/none.$ext" "$OUT/kept.$ext" || fail "the window's kept choices reached --export .$ext"
done
echo "defaults byte for byte as no flag; kept choices left out"

# Printing through a real queue at 300 and 600 dpi. A text without pairs:
# at 300 dpi a wide space of 11 dots beside bars of 3 is past what
# zxing-cpp 1.4 takes in a character whose bars are all narrow ($ / + %).
start_cups
for dpi in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${dpi}dpi
  touch "$E2E_DIR/marker"
  run --print --ratio 2.5 --reduce 0.05 --full-ascii "QUENDLE 42"
  PDF=$(wait_for_pdf 60)
  at_dots "$PDF" "$dpi" 12 "QUENDLE 42" 25 5
  rm -f "$PDF"
done
# Short enough for the window's picture at 2,5:1 (20 characters of 290
# twips are not): the page is the window's image.
touch "$E2E_DIR/marker"
run --print --ratio 2.5 --reduce 0.05 --full-ascii "Lotto-7a"
PDF=$(wait_for_pdf 60)
got=$(decode_pdf "$PDF")
[ "$got" = "L+O+T+T+O-7+A" ] || fail "the printed Full ASCII page reads '$got'"
echo "--print --ratio 2.5 --reduce 0.05 --full-ascii: whole dots at 300 and 600 dpi"

# The Windows program, when given.
[ $# -ge 3 ] && [ -f "$2" ] && [ -f "$3" ] || exit 0
EXE=$(readlink -f "$2")
PROBE=$(readlink -f "$3")
win_prefix "$E2E_DIR/wine"
cli() {
  (cd "$OUT" && wine "$EXE" "$@") >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ||
    fail "quendle.exe $* failed: $(cat "$E2E_DIR/stderr")"
}
# Pairs at 2,5:1 unreduced: zxing-cpp 1.4 gives up on "$ / + %" once bars
# are reduced at that ratio (its own width limit); the reduction is seen on
# whole pixels below.
for ext in png emf svg pdf; do
  cli --export "w.$ext" --full-ascii --ratio 2.5 "$TEXT"
  reads "$(pixels "$OUT/w.$ext")" "$PAIRS"
done
cli --export w300.png --dpi 300 --ratio 3 --reduce 0.10 "Quendle 42"
whole_dots "$OUT/w300.png" 300 12 30 10
echo "quendle.exe: .png .emf .svg .pdf read $PAIRS; PNG on whole pixels"
