#!/bin/sh
# The Windows program's atomic writer under Wine: the case table of
# atomic_file_test.exe (new, replaced with its attributes, read-only, a
# folder, a device, a missing folder, a symbolic link, threads, a full
# disk), then batches of quendle.exe stopped by Ctrl+C.
# usage: atomic_file_test.sh WIN32_BUILD_DIR
# Exits 77 (skipped) when the win32 build is missing.
TEST_EXE="$1/tests/win32/atomic_file_test.exe"
CTRL_C="$1/tests/win32/console_ctrl_c.exe"
EXE="$1/quendle.exe"
[ -f "$TEST_EXE" ] && [ -f "$CTRL_C" ] && [ -f "$EXE" ] || {
  echo "SKIP: $TEST_EXE is not built (cmake --preset win32 && cmake --build --preset win32)"
  exit 77
}
TEST_EXE=$(readlink -f "$TEST_EXE") CTRL_C=$(readlink -f "$CTRL_C") EXE=$(readlink -f "$EXE")
HERE=$(dirname "$(readlink -f "$0")")
. "$HERE/../e2e/lib.sh"

export WINEPREFIX="$E2E_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
E2E_WINE=1
wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
wineserver -w
win_path() { echo "Z:$1" | tr / '\\'; }

t="$E2E_DIR/t"
mkdir -p "$t/real"
echo old >"$t/real/t.svg"
ln -s real/t.svg "$t/link.svg"
full=""
mkdir "$E2E_DIR/full"
if mount -t tmpfs -o size=64k tmpfs "$E2E_DIR/full" 2>/dev/null; then
  full="$E2E_DIR/full"
  printf 'the old file' >"$full/kept.pdf"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
else
  echo "no tmpfs mount here (not root?): the full disk is not tried"
fi
status=0
wine "$TEST_EXE" "$(win_path "$t")" ${full:+"$(win_path "$full")"} >"$E2E_DIR/table.txt" 2>&1 ||
  status=$?
[ -n "$full" ] && umount "$full"
tr -d '\r' <"$E2E_DIR/table.txt"
echo
[ "$status" -eq 0 ] || fail "the writer's table failed (status $status)"
[ -L "$t/link.svg" ] && [ "$(readlink "$t/link.svg")" = real/t.svg ] || fail "the link was replaced"

# The program says why a read-only file is not replaced.
printf 'old' >"$t/ro.svg"
chmod 444 "$t/ro.svg"
status=0
(cd "$t" && wine "$EXE" --export ro.svg A) 2>"$E2E_DIR/stderr" || status=$?
[ "$status" -eq 1 ] || fail "a read-only file: status $status"
grep -q "impossibile scrivere «ro.svg»: il file è di sola lettura" "$E2E_DIR/stderr" ||
  fail "a read-only file: $(cat "$E2E_DIR/stderr")"
[ "$(cat "$t/ro.svg")" = old ] || fail "the read-only file was changed"
echo "quendle.exe --export over a read-only file: status 1, the reason said, the file kept"

/usr/bin/python3 "$HERE/../e2e/batch_interrupt_e2e.py" wine "$EXE" "$CTRL_C" ||
  fail "stopped batches"
