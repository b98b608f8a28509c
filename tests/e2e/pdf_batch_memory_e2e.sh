#!/bin/sh
# One PDF of 200,000 lines under a bound on the address space well below
# what holding the PDF would need (the file alone is larger than the
# bound): the pages must go to the file as they are made. The list is
# small (1.8 MB), so only the PDF's memory is at stake.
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
