#!/bin/sh
# The run command, with no display to show the window on, says so in one
# line and fails, before installing or building anything.
# usage: run_without_display.sh SOURCE_DIR
set -eu
out=$(env -u DISPLAY -u WAYLAND_DISPLAY sh "$1/scripts/run" 2>&1) && status=0 || status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0 without a display" >&2; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line: $out" >&2; exit 1; }
echo "$out (status $status)"
