#!/bin/sh
# Labels from a table in the Windows program under Wine: the same parser
# and the same sheets as on Linux. A sheet from a CSV read back label by
# label (code and lines), an unknown field a usage error with no file, and
# file names from fields kept inside the pattern's folder.
# usage: wine_table_e2e.sh QUENDLE.EXE
# Exits 77 (skipped) when the win32 build is missing.
[ -f "$1" ] || {
  echo "SKIP: $1 is not built (cmake --preset win32 && cmake --build --preset win32)"
  exit 77
}
. "$(dirname "$0")/lib.sh"

EXE=$(readlink -f "$1")
HERE="$(dirname "$0")"
OUT="$E2E_DIR/out"
mkdir -p "$OUT/files/sub"
L7160="3,7,63.5,38.1,7.21,15.15,66.04,38.1"

start_xvfb
win_prefix "$E2E_DIR/wine"

# quendle.exe, run in $OUT.
q() { (cd "$OUT" && wine "$EXE" "$@"); }

printf '\357\273\277Codice;Nome;Lotto\r\nW-1;Vite M4;L1\r\nW-2;"Dado; acciaio";\r\nW-3;Caff\303\250;L3\r\n' \
  >"$OUT/table.csv"
run 0 --sheet L7160 --csv table.csv --line '{Nome}' --line 'Lotto {Lotto}' --export table.pdf
cat >"$E2E_DIR/want.json" <<'JSON'
[{"code": "W-1", "lines": ["Vite M4", "Lotto L1"]}, {"code": "W-2", "lines": ["Dado; acciaio"]},
 {"code": "W-3", "lines": ["Caff\u00e8", "Lotto L3"]}]
JSON
/usr/bin/python3 "$HERE/table_check.py" "$OUT/table.pdf" 1 600 "$L7160" "$E2E_DIR/want.json" ||
  fail "the Windows program's labels misread or misplaced"

run 2 --sheet L7160 --csv table.csv --code '{Codic}' --export none.pdf
says "il campo «Codic» non è nella tabella; i suoi campi sono «Codice», «Nome», «Lotto»"
[ ! -e "$OUT/none.pdf" ] || fail "an unknown field left a file"

printf 'Codice,Cartella\nA1,sub\nB/2,sub\nC3,..\nNUL,sub\n' >"$OUT/names.csv"
run 1 --csv names.csv --export 'files\{Cartella}\{Codice}.svg'
says "riga 3: il file è «files\\sub\\B_2.svg»"
says "riga 4: nessun file"
says "riga 5: nessun file"
made=$(cd "$OUT" && find . -name '*.svg' | sort | tr '\n' ' ')
[ "$made" = "./files/sub/A1.svg ./files/sub/B_2.svg " ] || fail "files made: $made"
echo "Windows: a sheet from a table read back, an unknown field refused, file names kept in their folder"
