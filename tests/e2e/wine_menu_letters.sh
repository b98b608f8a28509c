#!/bin/sh
# The Windows program's menus under Wine: every title and item has its
# underlined letter, each letter once in the bar and once in each menu
# (read inside the program's process by menu_letters.exe); and Esci, which
# shared its E with Esporta, closes the window by its letter.
# usage: wine_menu_letters.sh MENU_LETTERS.EXE QUENDLE.EXE
. "$(dirname "$0")/lib.sh"

LETTERS=$1
EXE=$2
win32_built "$LETTERS" "$EXE"
start_xvfb
win_prefix "$E2E_DIR/wine"
wine "$LETTERS" >"$E2E_DIR/menus" 2>/dev/null && status=0 || status=$?
tr -d '\r' <"$E2E_DIR/menus"
[ "$status" -eq 0 ] || fail "menu letters (status $status)"
grep -q '^&File: ' "$E2E_DIR/menus" && grep -q '^&?: ' "$E2E_DIR/menus" || fail "no File or ? menu read"

wine "$EXE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 visible_windows "$APP" || fail "no window appeared"
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
# Keys reach the window once it has been clicked: its bare bottom left.
xdotool mousemove $((X + 10)) $((Y + H - 5)) click 1
xdotool key --clearmodifiers alt+f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+F did not open File"
xdotool key --clearmodifiers e
wait_for 20 sh -c "! kill -0 $APP" || fail "Alt+F, E did not close the window"
wait "$APP" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "keyboard: Alt+F, E closed the window with status 0"
