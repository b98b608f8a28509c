#!/bin/sh
# Runs a test program offscreen against a private cupsd of its own: the
# default cups-pdf queue quendle-e2e, a second queue quendle-other, and a
# print server that never answers at $QUENDLE_SILENT_SERVER.
# usage: with_cups.sh LIB.SH PROGRAM [ARGS...]
. "$1"
shift
start_cups
lpadmin -p quendle-other -E -v "cups-pdf:/$E2E_PDF_INSTANCE" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
silent_server "$E2E_DIR/silent.sock"
export E2E_PDF_INSTANCE PDF_OUT QUENDLE_SILENT_SERVER="$E2E_DIR/silent.sock" QT_QPA_PLATFORM=offscreen
"$@"
