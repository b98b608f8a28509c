#!/bin/sh
# The Windows program under Wine with no printer at all (a fresh prefix, no
# print service): Stampa su… says so in Italian, as Stampa does, instead of
# leaving the system's own box alone.
# usage: wine_no_printer_e2e.sh QUENDLE.EXE PROBE.EXE
. "$(dirname "$0")/lib.sh"

win32_built "$1" "$2"
EXE=$(readlink -f "$1")
PROBE=$(readlink -f "$2")

export CUPS_SERVER="$E2E_DIR/none.sock"
start_xvfb
win_prefix "$E2E_DIR/wine"
wine "$EXE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 30 sh -c "wine '$PROBE' layout" || fail "no window appeared"
wine_create "A1"

# Stampa su… by its keys: the program's own message, and no other window.
# shellcheck disable=SC2046
xdotool mousemove $(centre Text1) click 1
xdotool key --clearmodifiers ctrl+p
wait_for 20 sh -c "wine '$PROBE' message" || fail "Stampa su… with no printer said nothing of ours"
MSG=$(probe message)
case $MSG in "Nessuna stampante predefinita: non è stato stampato nulla."*) ;;
*) fail "Stampa su… with no printer: $MSG" ;; esac
[ "$(xdotool search --onlyvisible --pid "$APP" | wc -l)" -eq 2 ] ||
  fail "another window beside the message: $(xdotool search --onlyvisible --pid "$APP" | wc -l)"
probe dismiss
wait_for 10 sh -c "! wine '$PROBE' message" || fail "the message did not close"
echo "Stampa su… with no printer: $MSG" | head -n 1
wineserver -k 2>/dev/null || true
