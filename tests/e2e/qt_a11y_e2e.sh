#!/bin/sh
# The built program as a screen reader and a keyboard user meet it, on a
# real X server with the accessibility bus: the names and the picture's
# description in the running window's tree, its change announced, a create
# and a print from the keyboard alone.
# usage: qt_a11y_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
TREE="/usr/bin/python3 $(dirname "$0")/atspi_tree.py"
TEXT="a11y-5"
EXPECTED="A11Y-5"

start_xvfb
start_cups

# A session bus of our own with the accessibility bus on it, as a desktop
# session has.
export XDG_RUNTIME_DIR="$E2E_DIR/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --address="unix:path=$E2E_DIR/bus" >"$E2E_DIR/dbus.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus"
wait_for 10 test -S "$E2E_DIR/bus" || fail "no session bus"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/atspi.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
a11y_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true
}
wait_for 10 a11y_bus || fail "no accessibility bus"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_FONT_DPI=144 "$QUENDLE" >"$E2E_DIR/quendle.log" 2>&1 &
APP=$!
E2E_PIDS="$E2E_PIDS $APP"
wait_for 20 visible_windows "$APP" || fail "no window appeared"
WIN=$(visible_windows "$APP" | head -n 1)
geometry "$WIN"
px() { echo $(($1 * 144 / 1440)); }
CLIENT_TOP=$((Y + H - $(px 1620)))

# node ROLE NAME: the tree's line of that node, once it is there.
tree() { $TREE tree "$APP" >"$E2E_DIR/tree" 2>"$E2E_DIR/tree.err"; }
node() { tree && grep "^$1|$2|" "$E2E_DIR/tree"; }
wait_for 20 node "text" "Testo del codice a barre" || fail "no named text field in: $(cat "$E2E_DIR/tree" "$E2E_DIR/tree.err")"
node "image" "Codice a barre" | grep -q "^image|Codice a barre|nessun codice|" ||
  fail "picture: $(node image 'Codice a barre')"
node "push button" "Crea Codice a barre" >/dev/null || fail "no button named after its caption"
echo "tree: text field, picture and button named; picture: nessun codice"

$TREE watch "$APP" 120 >"$E2E_DIR/events" 2>"$E2E_DIR/events.err" &
E2E_PIDS="$E2E_PIDS $!"
wait_for 10 grep -q ready "$E2E_DIR/events" || fail "cannot listen to the accessibility bus"

# The keyboard alone, after one click on the picture (which does nothing):
# under plain Xvfb keys reach a window only once it has been clicked.
focused() { tree && grep -q "^$1|$2|.*|focused$" "$E2E_DIR/tree"; }
key() { xdotool key --clearmodifiers "$@"; }
# Alt and a letter as a person presses them: Alt first, the letter a moment
# after. With the accessibility bus on, Qt holds every key press until the
# bus's registry answers and then sends it again, but takes a menu's letter
# at once: under load a letter close behind Alt opened its menu before Alt
# came, and the late Alt closed it again.
alt_key() {
  xdotool keydown alt
  sleep 0.3
  xdotool key "$1"
  xdotool keyup alt
}
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 500))) click 1
wait_for 10 focused image "Codice a barre" || fail "the picture does not have the focus first"
key Tab
wait_for 10 focused text "Testo del codice a barre" || fail "Tab from the picture: $(grep focused "$E2E_DIR/tree")"
key ctrl+a
xdotool type --delay 5 "$TEXT"
key Tab
wait_for 10 focused "push button" "Crea Codice a barre" || fail "Tab from the field: $(grep focused "$E2E_DIR/tree")"
key space
wait_for 10 screenshot_decodes "$EXPECTED" || fail "Space on the button: screen reads '$(decodes "$E2E_DIR/screen.xwd")'"
wait_for 10 sh -c "grep -qx 'Codice a barre|\\*$EXPECTED\\*' '$E2E_DIR/events'" ||
  fail "no description change announced: $(cat "$E2E_DIR/events")"
node image "Codice a barre" | grep -q "^image|Codice a barre|\*$EXPECTED\*|" ||
  fail "picture after a create: $(node image 'Codice a barre')"
echo "keyboard: Tab, Tab, Space drew $EXPECTED; description *$EXPECTED* announced"

alt_key f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+F did not open File"
key s
PDF=$(wait_for_pdf 60)
[ "$(decode_pdf "$PDF")" = "$EXPECTED" ] || fail "printed from the keyboard, the page reads '$(decode_pdf "$PDF")'"
echo "keyboard: Alt+F, S printed $EXPECTED"
wait_for 10 focused "push button" "Crea Codice a barre" || fail "after printing the focus is on $(grep focused "$E2E_DIR/tree")"

# The menus' letters as a screen reader announces them (an item with a
# shortcut announces that instead): each once in the bar, once in a menu.
$TREE keys "$APP" >"$E2E_DIR/keys" 2>"$E2E_DIR/keys.err" || fail "no menus: $(cat "$E2E_DIR/keys.err")"
[ "$(cut -d'|' -f1,2 "$E2E_DIR/keys" | grep -c '^|')" -eq 4 ] || fail "menu bar: $(cat "$E2E_DIR/keys")"
twice=$(awk -F'|' '$3 ~ /^Alt\+/ { print $1 " " $3 }' "$E2E_DIR/keys" | sort | uniq -d)
[ -z "$twice" ] || fail "letters that stand twice: $twice"
echo "letters: $(awk -F'|' '$1 == "" { printf "%s ", $3 }' "$E2E_DIR/keys")across the bar, none twice in a menu"

# Qt's own dialogs in Italian: Ctrl+E, and Alt+F, P (Esporta's letter),
# open the save dialog with "Salva" and "Annulla"; Escape closes it.
no_node() { ! node "$@"; }
save_dialog_in_italian() {
  wait_for 20 node "push button" "Salva" || fail "$1: no Salva button in: $(grep -a 'button' "$E2E_DIR/tree")"
  node "push button" "Annulla" >/dev/null || fail "$1: no Annulla button"
  ! grep -Eq '^push button\|(Save|Cancel)\|' "$E2E_DIR/tree" || fail "$1: English buttons"
  key Escape
  wait_for 10 no_node "push button" "Salva" || fail "$1: Escape did not close the save dialog"
  echo "keyboard: $1 opened the save dialog: Salva, Annulla"
  # Keys reach the window again once it has been clicked.
  xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 500))) click 1
}
key ctrl+e
save_dialog_in_italian Ctrl+E
alt_key f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+F did not open File"
key p
save_dialog_in_italian "Alt+F, P"

# Alt+?, I: the About box, its version the program's own.
VERSION=$("$QUENDLE" --version | cut -d' ' -f2)
alt_key question
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+? did not open its menu"
key i
# The box's text, a line of the tree each of its own lines.
about_shown() { tree && grep -qx "label|Quendle $VERSION" "$E2E_DIR/tree"; }
wait_for 20 about_shown || fail "Alt+?, I: no About box in: $(grep -a 'label' "$E2E_DIR/tree")"
grep -q '^Realizzato con Qt [0-9]' "$E2E_DIR/tree" || fail "the About box does not name Qt"
key Return
about_gone() { ! about_shown; }
wait_for 10 about_gone || fail "Return did not close the About box"
echo "keyboard: Alt+?, I showed Quendle $VERSION and its Qt"
xdotool mousemove $((X + $(px 1000))) $((CLIENT_TOP + $(px 500))) click 1

# Alt+F, E: Esci, by its own letter.
alt_key f
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $APP | wc -l) -ge 2 ]" || fail "Alt+F did not open File"
key e
wait_for 20 sh -c "! kill -0 $APP" || fail "Alt+F, E did not close the window"
wait "$APP" && status=0 || status=$?
# Once under AddressSanitizer in a loaded run this ended with 1: what the
# program said is kept for the next time.
[ "$status" -eq 0 ] || fail "exit status $status: $(tail -c 3000 "$E2E_DIR/quendle.log")"
echo "keyboard: Alt+F, E closed the window with status 0"
