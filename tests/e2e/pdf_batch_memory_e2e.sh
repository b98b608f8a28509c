#!/bin/sh
# One PDF of 200,000 lines under a bound on the address space well below
# what holding the PDF would need (the file alone is larger than the
# bound): the pages must go to the file as they are made. The list is
# small (1.8 MB), so only the PDF's memory is at stake. And the peak
# resident memory of those 200,000 pages stays within 1.5 times that of
# 1,000: what is kept for the cross-reference table does not grow with
# the pages.
# usage: pdf_batch_memory_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
LINES=200000
LIMIT_KB=$((200 * 1024))

if ldd "$QUENDLE" | grep -q libasan; then
  echo "skipped: the sanitizers reserve more address space than any bound leaves"
  exit 77
fi

awk -v n="$LINES" 'BEGIN { for (i = 1; i <= n; i++) printf "Q%07d\n", i }' >"$E2E_DIR/list.txt"
start=$(now_ms)
(
  ulimit -v "$LIMIT_KB"
  exec "$QUENDLE" --batch "$E2E_DIR/list.txt" --export "$E2E_DIR/all.pdf"
) 2>"$E2E_DIR/stderr" || fail "the batch failed under ulimit -v $LIMIT_KB: $(head -c 500 "$E2E_DIR/stderr")"
echo "$LINES lines into one PDF under ulimit -v $LIMIT_KB: $(($(now_ms) - start)) ms"

size=$(stat -c %s "$E2E_DIR/all.pdf")
[ "$size" -gt $((LIMIT_KB * 1024)) ] || fail "the PDF ($size bytes) would fit under the bound: no proof"
pages=$(pdfinfo "$E2E_DIR/all.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = "$LINES" ] || fail "the PDF holds $pages pages, not $LINES"
pdf_clean "$E2E_DIR/all.pdf"
echo "the PDF: $size bytes, $pages pages, qpdf clean"

# Peak resident memory of a run, in KB, as the kernel kept it (GNU time:
# its own small fork is all the run starts from).
peak_kb() {
  /usr/bin/time -f %M -o "$E2E_DIR/peak" "$@" 2>/dev/null && cat "$E2E_DIR/peak"
}
head -n 1000 "$E2E_DIR/list.txt" >"$E2E_DIR/short.txt"
small=$(peak_kb "$QUENDLE" --batch "$E2E_DIR/short.txt" --export "$E2E_DIR/short.pdf") ||
  fail "1,000 lines"
large=$(peak_kb "$QUENDLE" --batch "$E2E_DIR/list.txt" --export "$E2E_DIR/all.pdf") ||
  fail "$LINES lines"
echo "peak memory: 1,000 pages $small KB, $LINES pages $large KB"
[ $((large * 2)) -le $((small * 3)) ] || fail "the peak grows with the pages: $small KB to $large KB"
