#!/bin/sh
# The Windows program's menus under Wine: every title and item has its
# underlined letter, each letter once in the bar and once in each menu
# (read inside the program's process by menu_letters.exe).
# usage: wine_menu_letters.sh MENU_LETTERS.EXE
. "$(dirname "$0")/lib.sh"

EXE=$1
if [ ! -f "$EXE" ]; then
  echo "SKIP: $EXE is not built (cmake --preset win32 && cmake --build --preset win32)"
  exit 77
fi
start_xvfb
win_prefix "$E2E_DIR/wine"
wine "$EXE" >"$E2E_DIR/menus" 2>/dev/null && status=0 || status=$?
tr -d '\r' <"$E2E_DIR/menus"
[ "$status" -eq 0 ] || fail "menu letters (status $status)"
grep -q '^&File: ' "$E2E_DIR/menus" && grep -q '^&?: ' "$E2E_DIR/menus" || fail "no File or ? menu read"
