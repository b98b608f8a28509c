# Shared pieces of the end-to-end tests: a private X server, a private CUPS
# with a cups-pdf queue as the default, and polling instead of fixed sleeps.

set -eu

E2E_DIR=$(mktemp -d /tmp/quendle-e2e.XXXXXX)
chmod 755 "$E2E_DIR"
E2E_PIDS=""

cleanup() {
  if [ -n "${E2E_WINE:-}" ]; then wineserver -k 2>/dev/null || true; fi
  for pid in $E2E_PIDS; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${CUPSD_PID:-}" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $E2E_DIR" >&2; else rm -rf "$E2E_DIR"; fi
}
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# waitfor SECONDS COMMAND...: runs COMMAND until it succeeds, or fails.
waitfor() {
  limit=$1
  shift
  end=$(($(date +%s%N) + limit * 1000000000))
  while ! "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

startxvfb() {
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
    xpid=$!
    if waitfor 10 xdpyinfo -display ":$n"; then
      E2E_PIDS="$E2E_PIDS $xpid"
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xpid" 2>/dev/null || true
  done
  fail "no X server could be started"
}

# A cupsd of our own, listening on a socket under E2E_DIR, with a cups-pdf
# queue as its default. CUPS_SERVER is pinned to it for every client.
startcups() {
  c="$E2E_DIR/cups"
  mkdir -p "$c/spool" "$c/cache" "$c/state" "$c/tmp" "$c/ppd"
  # Filters run as lp and write their temporary files here.
  chmod 1777 "$c/tmp"
  cat >"$c/cupsd.conf" <<CONF
Listen $c/sock
LogLevel warn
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
CONF
  /usr/sbin/cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" &
  CUPSD_PID=$!
  export CUPS_SERVER="$c/sock"
  waitfor 10 sh -c 'lpstat -r | grep -q "is running"' || fail "cupsd did not start"
  lpadmin -p quendle-e2e -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  lpadmin -d quendle-e2e
  lpstat -d | grep -q quendle-e2e || fail "no default queue"
  PDF_OUT="${HOME:-/root}/PDF"
  mkdir -p "$PDF_OUT"
  touch "$E2E_DIR/marker"
}

# The PDF cups-pdf wrote for a job since startcups, once the queue is empty.
jobdone() {
  [ -z "$(lpstat -o quendle-e2e 2>/dev/null)" ] || return 1
  f=$(find "$PDF_OUT" -maxdepth 1 -name '*.pdf' -newer "$E2E_DIR/marker" | head -n 1)
  [ -n "$f" ] || return 1
  echo "$f" >"$E2E_DIR/printed"
}
waitforpdf() {
  waitfor "$1" jobdone || fail "no PDF arrived from the print queue"
  cat "$E2E_DIR/printed"
}

# What zbarimg reads in an image, raw text only.
decodes() { zbarimg -q --raw "$1" 2>/dev/null | head -n 1; }

decodepdf() {
  pdftoppm -r 600 -gray -png -singlefile -f 1 -l 1 "$1" "$E2E_DIR/page"
  decodes "$E2E_DIR/page.png"
}

# truesize BARWIDTHS PDF CHARACTERS [PRINTER_DPI]: bars measure 20 and 40
# twips on paper within one printer dot, 720 twips from the paper's corner.
truesize() {
  pdftoppm -r 600 -gray -singlefile -f 1 -l 1 -x 0 -y 0 -W 3000 -H 1000 "$2" "$E2E_DIR/page"
  "$1" "$E2E_DIR/page.pgm" 600 720 "$3" ${4:-} || fail "printed bars are not at true size"
}

# screenshot_decodes EXPECTED: the whole screen reads as EXPECTED.
screenshot_decodes() {
  xwd -root -silent >"$E2E_DIR/screen.xwd" || return 1
  [ "$(decodes "$E2E_DIR/screen.xwd")" = "$1" ]
}

# geometry WINDOW: sets X, Y, W and H of a window, in device pixels.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  X=$X Y=$Y W=$WIDTH H=$HEIGHT
}

visiblewindows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
