#!/bin/sh
# A batch drawn by several jobs is the batch drawn by one: the same files,
# byte for byte and by name, the same messages in line order, the same exit
# status; one PDF (kept on one job) the same bytes, whole by qpdf.
# usage: batch_jobs_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
q() { env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" "$@"; }

# A few thousand lines with refused characters, empty lines, lines over the
# bound and bytes that are not UTF-8 among them.
python3 - "$E2E_DIR/list.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for n in range(1, 3001):
        kind = n % 97
        if kind == 5:
            f.write(b"\n")
        elif kind == 11:
            f.write(b"lotto~%d\n" % n)
        elif kind == 23:
            f.write(b"X" * 300 + b"\n")
        elif kind == 42:
            f.write(b"caff\xe8 %d\n" % n)
        else:
            f.write(b"lotto-%d/b\n" % n)
PY

# batch JOBS FOLDER PATTERN [OPTIONS...]: runs it; sets STATUS.
batch() {
  jobs=$1 folder=$2 pattern=$3
  shift 3
  mkdir -p "$E2E_DIR/$folder"
  # A read-only file is refused: a message from a job's writer too.
  : >"$E2E_DIR/$folder/7.${pattern##*.}"
  chmod 444 "$E2E_DIR/$folder/7.${pattern##*.}"
  # In the folder, so that the messages name the same files.
  (cd "$E2E_DIR/$folder" && q --batch "$E2E_DIR/list.txt" --export "$pattern" --jobs "$jobs" "$@") \
    2>"$E2E_DIR/$folder.err" && STATUS=0 || STATUS=$?
}

same() { # FORMAT OPTIONS...
  format=$1
  shift
  batch 1 "one-$format" "{n}.$format" "$@"
  one=$STATUS
  batch 8 "eight-$format" "{n}.$format" "$@"
  [ "$STATUS" -eq "$one" ] || fail "$format $*: --jobs 8 exited $STATUS, --jobs 1 $one"
  [ "$one" -eq 1 ] || fail "$format $*: exited $one, not 1 with refused lines"
  diff -r "$E2E_DIR/one-$format" "$E2E_DIR/eight-$format" >/dev/null ||
    fail "$format $*: --jobs 8 wrote other files than --jobs 1"
  cmp -s "$E2E_DIR/one-$format.err" "$E2E_DIR/eight-$format.err" ||
    fail "$format $*: --jobs 8 said other lines: $(diff "$E2E_DIR/one-$format.err" "$E2E_DIR/eight-$format.err" | head -5)"
  files=$(ls "$E2E_DIR/one-$format" | wc -l)
  said=$(wc -l <"$E2E_DIR/one-$format.err")
  [ "$files" -gt 2800 ] && [ "$said" -gt 60 ] && grep -q "^riga 7: " "$E2E_DIR/one-$format.err" || fail "$format $*: $files files, $said messages"
  [ -z "$(find "$E2E_DIR/eight-$format" -name '.quendle-*')" ] || fail "$format: temporary file left"
  rm -rf "$E2E_DIR/one-$format" "$E2E_DIR/eight-$format"
  echo "$format $*: $files files and $said messages the same with 1 and 8 jobs"
}

same svg
same svg --check --full-ascii
same png --dpi 300
# Letters under the bars of a PNG are painted on one thread: the same.
same png --hri --dpi 150

# One PDF: --jobs 8 accepted, the pages on one job in line order.
for jobs in 1 8; do
  q --batch "$E2E_DIR/list.txt" --export "$E2E_DIR/all-$jobs.pdf" --jobs "$jobs" --hri \
    2>"$E2E_DIR/pdf-$jobs.err" && eval "pdf_$jobs=0" || eval "pdf_$jobs=\$?"
done
[ "$pdf_1" -eq 1 ] && [ "$pdf_8" -eq 1 ] || fail "one PDF: exited $pdf_1 and $pdf_8"
cmp -s "$E2E_DIR/all-1.pdf" "$E2E_DIR/all-8.pdf" || fail "one PDF: --jobs 8 made other bytes"
cmp -s "$E2E_DIR/pdf-1.err" "$E2E_DIR/pdf-8.err" || fail "one PDF: --jobs 8 said other lines"
qpdf --check "$E2E_DIR/all-8.pdf" >/dev/null || fail "one PDF made by 8 jobs: qpdf --check fails"
pages=$(qpdf --show-npages "$E2E_DIR/all-8.pdf")
[ "$pages" -gt 2800 ] || fail "one PDF: $pages pages"
echo "one PDF of $pages pages: the same bytes with 1 and 8 jobs, qpdf --check passes"
