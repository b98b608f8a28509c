# Shared pieces of the end-to-end tests: a private X server, a private CUPS
# with a cups-pdf queue as the default, and polling instead of fixed sleeps.

set -eu

E2E_DIR=$(mktemp -d /tmp/quendle-e2e.XXXXXX)
chmod 755 "$E2E_DIR"
# The program's settings of its own: the user's options stay out of the test.
export XDG_CONFIG_HOME="$E2E_DIR/config"
E2E_PIDS=""

cleanup() {
  # Wine's processes gone before their prefix is removed.
  if [ -n "${E2E_WINE:-}" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  for pid in $E2E_PIDS; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${CUPSD_PID:-}" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  if [ -n "${E2E_PDF_INSTANCE:-}" ]; then rm -f "/etc/cups/cups-pdf-$E2E_PDF_INSTANCE.conf"; fi
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $E2E_DIR" >&2; else rm -rf "$E2E_DIR"; fi
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, or fails.
wait_for() {
  limit=$1
  shift
  end=$(($(date +%s%N) + limit * 1000000000))
  while ! "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run STATUS ARGS...: the program as the script starts it (its own q) with
# ARGS, what it said on stderr in ERR; fails unless it exits with STATUS.
# says TEXT: ERR holds TEXT.
run() {
  want=$1
  shift
  q "$@" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" && got=0 || got=$?
  ERR=$(cat "$E2E_DIR/stderr")
  [ "$got" -eq "$want" ] || fail "quendle $* exited $got, not $want: $ERR"
}
says() { printf '%s\n' "$ERR" | grep -qF -- "$1" || fail "no '$1' in: $ERR"; }

# Xvfb picks a free display itself (-displayfd): tests started side by side
# that each probed for a free number could both take the same one, and one
# then lost its server when the other ended.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
  xpid=$!
  E2E_PIDS="$E2E_PIDS $xpid"
  wait_for 10 test -s "$E2E_DIR/display" || fail "no X server could be started"
  export DISPLAY=":$(head -n 1 "$E2E_DIR/display")"
  wait_for 10 xdpyinfo -display "$DISPLAY" || fail "the X server on $DISPLAY does not answer"
}

# A cupsd of our own, listening on a socket under E2E_DIR, with a cups-pdf
# queue as its default. CUPS_SERVER is pinned to it for every client.
start_cups() {
  c="$E2E_DIR/cups"
  mkdir -p "$c/spool" "$c/cache" "$c/state" "$c/tmp" "$c/ppd"
  # Filters run as lp and write their temporary files here.
  chmod 1777 "$c/tmp"
  cat >"$c/cupsd.conf" <<CONF
Listen $c/sock
LogLevel warn
# The documents sent stay in the spool, for the tests to read what we sent.
PreserveJobFiles Yes
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$c/cups-files.conf" <<CONF
ServerRoot $c
RequestRoot $c/spool
CacheDir $c/cache
StateDir $c/state
TempDir $c/tmp
AccessLog $c/access_log
ErrorLog $c/error_log
PageLog $c/page_log
# Label printers' queues write what the printer would get into a file.
FileDevice Yes
CONF
  /usr/sbin/cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" &
  CUPSD_PID=$!
  export CUPS_SERVER="$c/sock"
  wait_for 10 sh -c 'lpstat -r | grep -q "is running"' || fail "cupsd did not start"
  # An instance of cups-pdf of our own (cups-pdf:/NAME reads
  # cups-pdf-NAME.conf), writing into E2E_DIR: runs side by side never see
  # each other's pages.
  E2E_PDF_INSTANCE="e2e$$"
  PDF_OUT="$E2E_DIR/pdf"
  mkdir -p "$PDF_OUT"
  chmod 1777 "$PDF_OUT"
  for root in /etc/cups "$c"; do
    printf 'Out %s\nGrp lpadmin\nDecodeHexStrings 1\n' "$PDF_OUT" >"$root/cups-pdf-$E2E_PDF_INSTANCE.conf"
  done
  lpadmin -p quendle-e2e -E -v "cups-pdf:/$E2E_PDF_INSTANCE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  lpadmin -d quendle-e2e
  lpstat -d | grep -q quendle-e2e || fail "no default queue"
  touch "$E2E_DIR/marker"
}

# label_queue NAME PPD PAGESIZE DPI: a label printer of CUPS's own drivers
# (drv:///sample.drv/PPD) that writes what the printer would get into
# E2E_DIR/NAME.out; printed NAME: that file, once its job is done.
label_queue() {
  : >"$E2E_DIR/$1.out"
  chmod 666 "$E2E_DIR/$1.out"
  lpadmin -p "$1" -E -v "file://$E2E_DIR/$1.out" -m "drv:///sample.drv/$2" -o "PageSize=$3" \
    -o "Resolution=$4dpi" 2>/dev/null || fail "lpadmin $1"
}
printed() {
  wait_for 60 sh -c "[ -z \"\$(lpstat -o $1)\" ] && [ -s $E2E_DIR/$1.out ]" ||
    fail "nothing reached $1"
  echo "$E2E_DIR/$1.out"
}

# letter_queue NAME: a cups-pdf queue whose paper is Letter, beside the
# default one on A4.
letter_queue() {
  lpadmin -p "$1" -E -v "cups-pdf:/$E2E_PDF_INSTANCE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o PageSize=Letter 2>/dev/null || fail "lpadmin $1"
}

# office_page QUEUE WIDTHxHEIGHT COMMAND...: COMMAND prints "Quendle 42" on
# the cups-pdf queue QUEUE, and the page cups-pdf writes is WIDTH x HEIGHT
# points and reads QUENDLE 42. What COMMAND said is in E2E_DIR/out.
office_page() {
  queue=$1 size=$2
  shift 2
  touch "$E2E_DIR/marker"
  sleep 1 # file times in whole seconds
  "$@" >"$E2E_DIR/out" 2>&1 || fail "--print on $queue: $(grep -v '^Connection' "$E2E_DIR/out")"
  wait_for 60 sh -c "[ -z \"\$(lpstat -o $queue)\" ] &&
    find '$PDF_OUT' -name '*.pdf' -newer '$E2E_DIR/marker' | grep -q ." || fail "no page from $queue"
  pdf=$(find "$PDF_OUT" -name '*.pdf' -newer "$E2E_DIR/marker" | head -n 1)
  pdfinfo "$pdf" | grep -q "^Page size: *$(echo "$size" | sed 's/x/ x /') pts" ||
    fail "the page on $queue: $(pdfinfo "$pdf" | grep 'Page size')"
  [ "$(decode_pdf "$pdf")" = "QUENDLE 42" ] || fail "the page on $queue does not read QUENDLE 42"
  rm -f "$pdf"
}

# The PDF cups-pdf wrote for a job since start_cups, once the queue is empty.
job_done() {
  [ -z "$(lpstat -o quendle-e2e 2>/dev/null)" ] || return 1
  f=$(find "$PDF_OUT" -maxdepth 1 -name '*.pdf' -newer "$E2E_DIR/marker" | head -n 1)
  [ -n "$f" ] || return 1
  echo "$f" >"$E2E_DIR/printed"
}
wait_for_pdf() {
  wait_for "$1" job_done || fail "no PDF arrived from the print queue"
  cat "$E2E_DIR/printed"
}

# What zbarimg reads in an image, raw text only.
decodes() { zbarimg -q --raw "$1" 2>/dev/null | head -n 1; }

# pdf_clean PDF: qpdf finds neither an error nor a warning in it (a /Length
# that overruns its stream, a cross-reference off by a byte).
pdf_clean() {
  qpdf --check "$1" >"$E2E_DIR/qpdf.txt" 2>&1 || fail "qpdf --check $1: $(cat "$E2E_DIR/qpdf.txt")"
}

decode_pdf() {
  pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$1" "$E2E_DIR/page"
  decodes "$E2E_DIR/page.png"
}

# true_size BARWIDTHS PDF CHARACTERS [PRINTER_DPI]: bars measure 20 and 40
# twips on paper within one printer dot, 720 twips from the paper's corner.
true_size() {
  pdftoppm -r 600 -gray -singlefile -f 1 -l 1 -x 0 -y 0 -W 3000 -H 1000 "$2" "$E2E_DIR/page"
  "$1" "$E2E_DIR/page.pgm" 600 720 "$3" ${4:-} || fail "printed bars are not at true size"
}

# screenshot_decodes EXPECTED: the whole screen reads as EXPECTED.
screenshot_decodes() {
  xwd -root -silent >"$E2E_DIR/screen.xwd" || return 1
  [ "$(decodes "$E2E_DIR/screen.xwd")" = "$1" ]
}

# area_decodes EXPECTED LEFT,TOP,WIDTH,HEIGHT: that part of the screen, on
# white as a window around it would be, reads as EXPECTED. Under Xvfb the
# screen around a window is black.
area_decodes() {
  xwd -root -silent >"$E2E_DIR/screen.xwd" || return 1
  IFS=, read -r al at aw ah <<AREA
$2
AREA
  convert "xwd:$E2E_DIR/screen.xwd" -crop "${aw}x${ah}+${al}+${at}" +repage -bordercolor white \
    -border 40 "$E2E_DIR/area.png" || return 1
  [ "$(decodes "$E2E_DIR/area.png")" = "$1" ]
}

# geometry WINDOW: sets X, Y, W and H of a window, in device pixels.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  X=$X Y=$Y W=$WIDTH H=$HEIGHT
}

visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# open_menu APP WIN X Y: clicks the File menu at X,Y; sets X, Y, W and H of
# the menu that opens.
open_menu() {
  xdotool mousemove "$3" "$4" click 1
  wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $1 | wc -l) -ge 2 ]" ||
    fail "the File menu did not open"
  geometry "$(visible_windows "$1" | grep -vx "$2" | head -n 1)"
}

# click_stampa APP WIN X Y: File at X,Y, then its first item, "Stampa".
# Sets STAMPA_MS, when it was clicked.
click_stampa() {
  open_menu "$@"
  # Stampa is the first of its items: a quarter of the first third.
  STAMPA_MS=$(now_ms)
  xdotool mousemove $((X + W / 2)) $((Y + H / 12 + 4)) click 1
}

# print_from_menu APP WIN X Y EXPECTED: clicks the File menu at X,Y, then its
# first item, "Stampa"; the PDF from the queue must decode as EXPECTED. Sets PDF.
print_from_menu() {
  touch "$E2E_DIR/marker"
  click_stampa "$1" "$2" "$3" "$4"
  start=$STAMPA_MS
  PDF=$(wait_for_pdf 60)
  echo "print to finished PDF: $(($(now_ms) - start)) ms"
  got=$(decode_pdf "$PDF")
  [ "$got" = "$5" ] || fail "printed page reads '$got'"
  echo "printed page decodes: $got"
}

# drag_moves WIN X Y: dragging the window's background from X,Y by 60,40
# moves the window with it, within two pixels (toolkits move in logical
# pixels).
drag_moves() {
  geometry "$1"
  x0=$X y0=$Y
  xdotool mousemove "$2" "$3" mousedown 1
  xdotool mousemove_relative -- 30 20
  xdotool mousemove_relative -- 30 20 mouseup 1
  close2() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
  moved() { geometry "$1"; close2 "$X" $((x0 + 60)) && close2 "$Y" $((y0 + 40)); }
  wait_for 10 moved "$1" || fail "dragging the background moved the window to $X,$Y from $x0,$y0"
  echo "dragged from $x0,$y0 to $X,$Y"
}

# closes_with APP WIN KEYS: the keys, pressed over the window (no window
# manager here: keys go to the window under the pointer), end the program
# with status 0.
closes_with() {
  geometry "$2"
  xdotool mousemove $((X + 20)) $((Y + H - 5)) key --clearmodifiers "$3"
  wait_for 20 sh -c "! kill -0 $1" || fail "window did not close"
  wait "$1" && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
  echo "closed by $3 with status 0"
}

# win32_built FILE...: the test is skipped (77) unless every file, a
# program of the Windows build, is there.
win32_built() {
  for f in "$@"; do
    [ -f "$f" ] && continue
    echo "SKIP: $f is not built (cmake --preset win32 && cmake --build --preset win32)"
    exit 77
  done
}

# win_prefix DIR: a fresh Wine prefix at 144 dpi, where a narrow bar is two
# pixels, readable from a screenshot. Sets WINEPREFIX.
win_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all
  # No .desktop files in the user's own menus from installs under test.
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  E2E_WINE=1
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wineserver -w
}

# twips_px TWIPS DPI: logical pixels of a window position, to the nearest.
twips_px() { echo $((($1 * $2 * 2 + 1440) / 2880)); }

# silent_server SOCKET: a print server that takes connections and never
# answers, as a stopped cupsd or a stalled network server does.
silent_server() {
  /usr/bin/python3 - "$1" <<'PY' &
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(16)
held = []
while True:
    held.append(s.accept()[0])
PY
  E2E_PIDS="$E2E_PIDS $!"
  wait_for 10 test -S "$1" || fail "silent server did not start"
}

# silent_job_server REAL PROXY: a print service at PROXY that answers as
# REAL does until a job comes (Create-Job, Print-Job, Send-Document), then
# takes it and never answers, as a print server that stalls does. The
# program's start, which lists the printers, still goes through.
silent_job_server() {
  /usr/bin/python3 - "$1" "$2" <<'PY' &
import socket, sys, threading

real, proxy = sys.argv[1], sys.argv[2]
JOBS = {0x0002, 0x0005, 0x0006}

def serve(client):
    server = socket.socket(socket.AF_UNIX)
    server.connect(real)
    held = threading.Event()
    pending = bytearray()

    def back():
        while True:
            data = server.recv(65536)
            if not data:
                break
            if not held.is_set():
                client.sendall(data)

    def need(n):
        while len(pending) < n:
            data = client.recv(65536)
            if not data:
                raise EOFError
            pending.extend(data)

    def take(n):
        need(n)
        out = bytes(pending[:n])
        del pending[:n]
        return out

    def line():
        while b"\r\n" not in pending:
            need(len(pending) + 1)
        return take(pending.index(b"\r\n") + 2)

    threading.Thread(target=back, daemon=True).start()
    try:
        while True:
            head = b""
            while not head.endswith(b"\r\n\r\n"):
                head += line()
            server.sendall(head)
            fields = head.decode("latin-1").lower()
            if "transfer-encoding: chunked" in fields:
                first = True
                while True:
                    size_line = line()
                    size = int(size_line.split(b";")[0], 16)
                    chunk = take(size + 2)
                    if first and size >= 4 and int.from_bytes(chunk[2:4], "big") in JOBS:
                        held.set()
                    if held.is_set():
                        break
                    first = False
                    server.sendall(size_line + chunk)
                    if size == 0:
                        server.sendall(line())
                        break
            elif "content-length:" in fields:
                n = int(fields.split("content-length:")[1].split("\r\n")[0])
                body = take(n)
                if n >= 4 and int.from_bytes(body[2:4], "big") in JOBS:
                    held.set()
                else:
                    server.sendall(body)
            if held.is_set():
                while client.recv(65536):
                    pass
                return
    except (EOFError, OSError):
        pass

s = socket.socket(socket.AF_UNIX)
s.bind(proxy)
s.listen(16)
while True:
    threading.Thread(target=serve, args=(s.accept()[0],), daemon=True).start()
PY
  E2E_PIDS="$E2E_PIDS $!"
  wait_for 10 test -S "$2" || fail "silent job server did not start"
}

# job_count: jobs the queue has taken so far, done or not.
job_count() { lpstat -W all -o quendle-e2e 2>/dev/null | wc -l; }

# last_document: the file of the last job the queue took, as it was sent.
last_document() { ls -t "$E2E_DIR/cups/spool"/d*-001 2>/dev/null | head -n 1; }

# at_dots PDF DPI CHARACTERS EXPECTED [RATIO REDUCTION]: the page rasterised
# at the printer's resolution without anti-aliasing has every bar and space
# exactly n or 2n dots (or of the ratio, in tenths, and the reduction, in
# hundredths of a millimetre), and both zbar and zxing-cpp read it.
at_dots() {
  w=$(((2 * 720 + 5535) * $2 / 1440)) h=$(((2 * 720 + 1620) * $2 / 1440))
  pdftoppm -r "$2" -aa no -aaVector no -gray -singlefile -f 1 -l 1 -x 0 -y 0 -W "$w" -H "$h" \
    "$1" "$E2E_DIR/dots"
  /usr/bin/python3 "$(dirname "$0")/dots_check.py" "$E2E_DIR/dots.pgm" "$2" "$3" "$4" ${5:-} ${6:-} ||
    fail "printed bars are not whole printer dots at $2 dpi"
  got=$(decodes "$E2E_DIR/dots.pgm")
  [ "$got" = "$4" ] || fail "zbar reads '$got' at $2 dpi"
  echo "zbar reads: $got"
}

# crop X Y W H OUT: that part of the screen as an image.
crop() {
  xwd -root -silent >"$E2E_DIR/crop.xwd" && convert "xwd:$E2E_DIR/crop.xwd" -crop "$3x$4+$1+$2" +repage "$5"
}

# colours X Y W H: how many colours that part of the screen shows.
colours() {
  crop "$@" "$E2E_DIR/colours.png" && convert "$E2E_DIR/colours.png" -format %k info:
}

# same A B: two images are equal, pixel for pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# The running Win32 program, as the probe exe ($PROBE) reads it from outside.
probe() { wine "$PROBE" "$@" 2>/dev/null | tr -d '\r'; }
# field NAME: one value of the probe's layout.
field() { probe layout | sed -n "s/^$1=//p"; }
# centre NAME: the screen point in the middle of a control.
centre() {
  IFS=, read -r l t w h <<RECT
$(field "$1")
RECT
  echo "$((l + w / 2)) $((t + h / 2))"
}

# wine_create TEXT: TEXT typed into the text field in place of what was
# there, then the button clicked.
wine_create() {
  # shellcheck disable=SC2046
  xdotool mousemove $(centre Text1) click 1
  xdotool key --clearmodifiers End shift+Home
  xdotool type --delay 5 "$1"
  wait_for 10 sh -c "[ \"\$(wine '$PROBE' layout | tr -d '\r' | sed -n 's/^Text1.text=//p')\" = '$1' ]" ||
    fail "typed text did not arrive"
  # shellcheck disable=SC2046
  xdotool mousemove $(centre Command1) click 1
}
