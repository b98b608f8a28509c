#!/bin/sh
# The Windows program's Opzioni menu under Wine on a real X server: both
# options off in a fresh prefix, turned on from the menu, kept under
# HKCU\Software\Quendle, applied at the next Crea Codice a barre on screen
# and on paper, and still on after a restart.
# usage: wine_options_e2e.sh QUENDLE.EXE PROBE.EXE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/caption_lib.sh"

win32_built "$1" "$2"
EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")
TEXT="code 39"
PLAIN="CODE 39"
CHECKED="CODE 39R"

start_xvfb
start_cups

export WINEPREFIX="$E2E_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
# 144 dpi: a narrow bar is two pixels, readable from a screenshot.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
E2E_WINE=1

# option NAME: the value the program keeps in the registry, empty if none.
option() {
  wine reg query 'HKCU\Software\Quendle' /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/.*$1 *REG_DWORD *//p"
}

start() {
  wine "$EXE" >"$E2E_DIR/quendle.log" 2>&1 &
  APP=$!
  E2E_PIDS="$E2E_PIDS $APP"
  wait_for 30 sh -c "wine '$PROBE' layout" || fail "no window appeared"
  LAYOUT=$(probe layout)
  DPI=$(get dpi)
  [ "$DPI" -eq 144 ] || fail "prefix DPI is $DPI"
  IFS=, read -r PL PT PW PH <<RECT
$(get Picture1)
RECT
  WIN=$(visible_windows "$APP" | head -n 1)
}
get() { echo "$LAYOUT" | sed -n "s/^$1=//p"; }

# The ink under the bars on the screen, as W H X Y in the picture's pixels,
# or nothing when the rows from under the bars to the picture's bottom are
# one colour.
line_on_screen() {
  xwd -root -silent >"$E2E_DIR/screen.xwd"
  top=$((550 * DPI / 1440 + 2))
  convert "xwd:$E2E_DIR/screen.xwd" -crop "${PW}x$((PH - top))+${PL}+$((PT + top))" +repage \
    "$E2E_DIR/under.png"
  [ "$(convert "$E2E_DIR/under.png" -format %k info:)" = 1 ] && return 0
  convert "$E2E_DIR/under.png" -format '%@\n' info: | tr 'x+' '  ' |
    { read -r w h x y && echo "$w $h $x $((y + top))"; }
}

# check_line W H X Y CHARACTERS SCALE: a line of ink under the bars, inside
# their width, centred on them within a fifth of an em, from SCALE pixels a
# twip (dots per inch over 1440, given as dots per inch).
check_line() {
  w=$1 h=$2 x=$3 y=$4 n=$5 dpi=$6
  left=$((50 * dpi / 1440)) right=$(((50 + (n + 2) * 260 - 20) * dpi / 1440))
  [ "$y" -gt $((550 * dpi / 1440)) ] || fail "the line touches the bars (top at $y)"
  [ "$x" -ge "$left" ] && [ $((x + w)) -le $((right + 1)) ] ||
    fail "the line ($x to $((x + w))) leaves the bars ($left to $right)"
  mid2=$((2 * x + w)) want2=$(((50 + (50 + (n + 2) * 260 - 20)) * dpi / 1440))
  off=$((mid2 - want2))
  [ "${off#-}" -le $((2 * 40 * dpi / 1440)) ] || fail "the line is off centre by $off half pixels"
  echo "line under the bars: ${w}x$h at $x,$y; centre off by $off half pixels"
}

# A fresh prefix: both options off, nothing kept yet.
start
[ -z "$(option TextUnderBars)$(option CheckCharacter)" ] || fail "options kept before any choice"
wine_create "$TEXT"
wait_for 10 screenshot_decodes "$PLAIN" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
[ -z "$(line_on_screen)" ] || fail "ink under the bars with the option off"
echo "options off: screen reads $PLAIN, nothing under the bars"

# Opzioni, by its mnemonics: the text under the bars, then the check.
toggle() {
  xdotool mousemove $(centre Text1) click 1
  xdotool key --clearmodifiers alt+o
  sleep 0.3
  xdotool key --clearmodifiers "$1"
  wait_for 10 sh -c "[ \"\$(wine reg query 'HKCU\\Software\\Quendle' /v $2 2>/dev/null | tr -d '\r' | sed -n 's/.*$2 *REG_DWORD *//p')\" = 0x1 ]" ||
    fail "$2 was not kept as on (it is '$(option "$2")')"
}
toggle t TextUnderBars
toggle c CheckCharacter
echo "kept: TextUnderBars=$(option TextUnderBars) CheckCharacter=$(option CheckCharacter)"
# Applied from the next Crea Codice a barre, not before.
screenshot_decodes "$PLAIN" || fail "the options redrew the picture by themselves"
wine_create "$TEXT"
wait_for 10 screenshot_decodes "$CHECKED" || fail "screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
LINE=$(line_on_screen)
[ -n "$LINE" ] || fail "no line under the bars"
# shellcheck disable=SC2086
check_line $LINE ${#CHECKED} "$DPI"
echo "options on: screen reads $CHECKED"

# On paper too.
geometry "$WIN"
ORIGIN_Y=$(get client_origin | cut -d, -f2)
print_from_menu "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2)) "$CHECKED"
pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 -x 0 -y $(((720 + 550) * 600 / 1440 + 3)) \
  -W $(((720 + 5535) * 600 / 1440)) -H $(((975 - 550) * 600 / 1440 - 4)) "$PDF" "$E2E_DIR/paper"
[ "$(convert "$E2E_DIR/paper.png" -format %k info:)" -gt 1 ] || fail "no line under the bars on paper"
echo "printed page: a line under the bars"
rm -f "$PDF"

# A restart keeps both.
closes_with "$APP" "$WIN" alt+F4
start
wine_create "$TEXT"
wait_for 10 screenshot_decodes "$CHECKED" || fail "after a restart the screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
[ -n "$(line_on_screen)" ] || fail "no line under the bars after a restart"
echo "after a restart: screen reads $CHECKED, with the line under the bars"

# Modifica > Copia codice a barre: the same symbol on the clipboard.
geometry "$WIN"
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+shift+c
wait_for 10 sh -c "wine '$PROBE' clipboard '$E2E_DIR' | grep -q format=PNG" || fail "nothing copied"
probe clipboard "$E2E_DIR" >/dev/null
wine "$PROBE" emf "$E2E_DIR/clip.emf" "$E2E_DIR/clipemf.bmp" 600 >/dev/null 2>&1 ||
  fail "the probe cannot play the clipboard's EMF"
for f in clip.png clip.bmp clipemf.bmp; do
  convert "$E2E_DIR/$f" "$E2E_DIR/$f.png"
  reads "$E2E_DIR/$f.png" "$CHECKED"
  centred "$E2E_DIR/$f.png"
done
echo "Copia: PNG, DIB and EMF read $CHECKED, with the line under the bars"
closes_with "$APP" "$WIN" alt+F4

# Full ASCII, 2,5:1 and 0,05 mm by the menu's mnemonics (the ratio and the
# reduction in their submenus), the check character off again.
start
# set_option KEYS NAME VALUE: Opzioni, then the keys; the registry then
# holds VALUE under NAME.
set_option() {
  xdotool mousemove $(centre Text1) click 1
  xdotool key --clearmodifiers alt+o
  for key in $1; do
    sleep 0.3
    xdotool key --clearmodifiers "$key"
  done
  wait_for 10 sh -c "[ \"\$(wine reg query 'HKCU\\Software\\Quendle' /v $2 2>/dev/null | tr -d '\r' | sed -n 's/.*$2 *REG_DWORD *//p')\" = $3 ]" ||
    fail "$2 was not kept as $3 (it is '$(option "$2")')"
}
# The ratio's advice beside its submenu, in a tooltip, so that the submenu
# is as wide as its items (its advice line made it 1221 px at 144 dpi).
# shellcheck disable=SC2046
xdotool mousemove $(centre Text1) click 1
xdotool key --clearmodifiers alt+o
sleep 0.3
xdotool key --clearmodifiers r
wait_for 10 sh -c "wine '$PROBE' menus | grep -q '^tip=I lettori leggono rapporti'" ||
  fail "no advice beside the ratio's submenu: $(probe menus)"
MENUS=$(probe menus | sed -n 's/^menus=//p')
OUTER=${MENUS%%,*}
INNER=${MENUS#*,}
[ "$INNER" != "$MENUS" ] && [ "$INNER" -lt $((OUTER / 2)) ] ||
  fail "the ratio's submenu is ${INNER} px wide beside its menu's $OUTER"
xdotool key --clearmodifiers Escape Escape Escape
wait_for 10 sh -c "! wine '$PROBE' menus | grep -q '^tip='" || fail "the advice stayed after the menus closed"
echo "ratio submenu: $INNER px wide (Opzioni $OUTER), its advice in a tooltip beside it"
set_option c CheckCharacter 0x0
set_option e FullAscii 0x1
set_option "r 5" Ratio 0x19
set_option "b 5" Reduction 0x5
echo "kept: FullAscii=$(option FullAscii) Ratio=$(option Ratio) Reduction=$(option Reduction)"
# Both decoders give Full ASCII's pairs back as they are.
PAIRS="L+O+T+T+O-7+A"
wine_create "Lotto-7a"
wait_for 10 screenshot_decodes "$PAIRS" || fail "Full ASCII on screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
echo "Full ASCII at 2,5:1: the screen reads $PAIRS"
# The clipboard's bitmaps at 600 dpi: n 8, wide 20, the reduction 1.
geometry "$WIN"
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1 key --clearmodifiers ctrl+shift+c
wait_for 10 sh -c "wine '$PROBE' clipboard '$E2E_DIR' | grep -q format=PNG" || fail "nothing copied"
rm -f "$E2E_DIR/clip.png" "$E2E_DIR/clip.bmp" "$E2E_DIR/clip.emf"
probe clipboard "$E2E_DIR" >/dev/null
wine "$PROBE" emf "$E2E_DIR/clip.emf" "$E2E_DIR/clipemf.bmp" 600 >/dev/null 2>&1 ||
  fail "the probe cannot play the clipboard's EMF"
for f in clip.png clip.bmp clipemf.bmp; do
  convert "$E2E_DIR/$f" "$E2E_DIR/$f.png"
  reads "$E2E_DIR/$f.png" "$PAIRS"
done
for f in clip.png clip.bmp; do
  convert "$E2E_DIR/$f" -colorspace Gray -depth 8 "pgm:$E2E_DIR/$f.pgm"
  /usr/bin/python3 "$(dirname "$0")/symbol_runs.py" "$E2E_DIR/$f.pgm" 600 $((${#PAIRS} + 2)) 25 5 ||
    fail "the clipboard's $f is not whole pixels of 2,5:1 and 0,05 mm"
done
echo "Copia: PNG, DIB and EMF read $PAIRS; the bitmaps on whole pixels of 2,5:1 and 0,05 mm"
# On paper at 300 and 600 dpi. A text without pairs: at 300 dpi a wide
# space of 11 dots beside bars of 3 is past what zxing-cpp 1.4 takes in a
# character whose bars are all narrow, as $ / + % are (zbar reads it).
wine_create "QUENDLE 42"
wait_for 10 screenshot_decodes "QUENDLE 42" || fail "the screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
ORIGIN_Y=$(get client_origin | cut -d, -f2)
for RES in 300 600; do
  lpadmin -p quendle-e2e -o Resolution=${RES}dpi
  geometry "$WIN"
  print_from_menu "$APP" "$WIN" $((X + 12)) $(((Y + ORIGIN_Y) / 2)) "QUENDLE 42"
  # Wine's printer driver may keep the queue's first resolution a while.
  PRINTER_DPI=$(probe printer_dpi)
  echo "queue at $RES dpi: the printer DC reports $PRINTER_DPI dpi"
  at_dots "$PDF" "$PRINTER_DPI" 12 "QUENDLE 42" 25 5
  rm -f "$PDF"
done
lpadmin -p quendle-e2e -o Resolution=300dpi
closes_with "$APP" "$WIN" alt+F4

# The command line: its own flags, never the kept choices (the text under
# the bars, Full ASCII, 2,5:1 and 0,05 mm still on).
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
cli() {
  (cd "$OUT" && wine "$EXE" "$@") >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ||
    fail "quendle.exe $* failed: $(cat "$E2E_DIR/stderr")"
}
for ext in png emf svg pdf; do
  cli --export "plain.$ext" "$TEXT"
  reads "$(pixels "$OUT/plain.$ext")" "$PLAIN"
  [ -z "$(under "$E2E_DIR/px.png")" ] || fail "the kept choices reached --export .$ext"
  cli --export "both.$ext" --check --hri "$TEXT"
  px=$(pixels "$OUT/both.$ext")
  reads "$px" "$CHECKED"
  centred "$px"
  got=$(ocr "$px")
  [ "$got" = "$CHECKED" ] || fail "tesseract reads '$got' under the bars of both.$ext"
  echo ".$ext from the command line: $PLAIN plain, $CHECKED with --check --hri"
done
printf 'wikipedia\r\nTHIS IS CODE 39\r\n' >"$OUT/list.txt"
cli --batch list.txt --export '{n}.png' --check
reads "$OUT/1.png" 'WIKIPEDIA$'
reads "$OUT/2.png" "THIS IS CODE 39Q"
touch "$E2E_DIR/marker"
cli --print --check --hri "$TEXT"
PDF=$(wait_for_pdf 60)
pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$PDF" "$E2E_DIR/printed" 2>/dev/null
reads "$E2E_DIR/printed.png" "$CHECKED"
pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 -x 0 -y $(((720 + 550) * 600 / 1440 + 3)) \
  -W $(((720 + 5535) * 600 / 1440)) -H $(((975 - 550) * 600 / 1440 - 4)) "$PDF" "$E2E_DIR/paper"
[ "$(convert "$E2E_DIR/paper.png" -threshold 50% -format %k info:)" -gt 1 ] ||
  fail "no line under the bars on the page --print made"
echo "command line: --batch --check, --print --check --hri read back"

# A damaged key (a text, a number other than 0 or 1) turns nothing on, and
# the user is told once the window is up.
for v in FullAscii Ratio Reduction; do
  wine reg delete 'HKCU\Software\Quendle' /v $v /f >/dev/null 2>&1 || true
done
wine reg add 'HKCU\Software\Quendle' /v CheckCharacter /t REG_SZ /d maybe /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Quendle' /v TextUnderBars /t REG_DWORD /d 2 /f >/dev/null 2>&1
start
wait_for 10 sh -c "wine '$PROBE' message" || fail "no word of the damaged options"
probe message | grep -q "non si possono leggere" || fail "damaged options: $(probe message)"
probe dismiss
wait_for 10 sh -c "! wine '$PROBE' message" || fail "the message did not close"
wine_create "$TEXT"
wait_for 10 screenshot_decodes "$PLAIN" || fail "damaged options: screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
[ -z "$(line_on_screen)" ] || fail "ink under the bars with damaged options"
closes_with "$APP" "$WIN" alt+F4
echo "damaged options: both off, said once"
wineserver -k 2>/dev/null || true
