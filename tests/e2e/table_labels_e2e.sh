#!/bin/sh
# Labels from a table, from the command line as a script runs it: a sheet
# from a CSV rasterised at 600 dpi, each label read by zbar and zxing-cpp to
# its code and its lines found by pdftotext inside its own label; refused
# records left blank and named by their line; an unknown field a usage
# error that writes nothing; a batch of files named from fields, none of
# them outside the pattern's folder; a sheet printed through a real queue.
# usage: table_labels_e2e.sh QUENDLE
. "$(dirname "$0")/lib.sh"

QUENDLE=$1
HERE="$(dirname "$0")"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
L7160="3,7,63.5,38.1,7.21,15.15,66.04,38.1"

q() { env -u DISPLAY -u WAYLAND_DISPLAY "$QUENDLE" "$@"; }
check() { /usr/bin/python3 "$HERE/table_check.py" "$@" || fail "labels misread or misplaced"; }

# A spreadsheet's export as Italian spreadsheets write it: semicolons, a
# byte-order mark, CRLF, quotes around separators and line breaks. 25
# records on two sheets; the 9th record's code cannot be written in Code 39,
# the 13th's name is too long for the label even at 6 points, the 16th has a
# field more than the header.
/usr/bin/python3 - "$E2E_DIR" <<'PY'
import json, sys
d = sys.argv[1]
rows, want, line = [], [], 2
for i in range(1, 26):
    code, name, lot = f"ART-{i:04d}", f"Vite M{i}", f"L{40 + i}"
    extra = ""
    if i == 3: name = "Dado; acciaio"            # a separator inside quotes
    if i == 4: lot = ""                           # no blank line for it
    if i == 5: name = 'Rondella "piana"'          # doubled quotes
    if i == 6: name = "Caff\u00e8 \u00e0 l\u00e0" # Latin-1 letters
    if i == 8: name = "Due\r\nrighe"              # a line break inside quotes
    if i == 9: code = "NO#9"
    if i == 11: name = "Bullone esagonale zincato M12" # set smaller, still shown
    if i == 13: name = "x" * 90
    if i == 16: extra = ";avanzo"
    q = lambda s: '"' + s.replace('"', '""') + '"' if any(c in s for c in ';"\r\n') else s
    rows.append(f"{q(code)};{q(name)};{q(lot)}{extra}")
    blank = code == "NO#9" or i in (13, 16)
    shown = name.replace("\r\n", " ")
    want.append(None if blank else
                {"code": code, "lines": [shown] + ([f"Lotto {lot}"] if lot else [])})
    line += 1 + name.count("\n")
open(d + "/table.csv", "wb").write(("\ufeffCodice;Nome;Lotto\r\n" + "\r\n".join(rows) + "\r\n").encode())
json.dump(want[:21], open(d + "/page1.json", "w"))
json.dump(want[21:], open(d + "/page2.json", "w"))
PY

run 1 --sheet L7160 --csv "$E2E_DIR/table.csv" --code '{Codice}' --line '{Nome}' \
  --line 'Lotto {Lotto}' --export "$OUT/table.pdf"
# Each named by the line it starts on in the file: the 8th record spans lines 9 and 10.
says "riga 11: caratteri non ammessi in Code 39"
says "riga 15: la riga di testo 1"
says "(pagina 1, etichetta 13, lasciata vuota)"
says "riga 18: 4 campi"
[ "$(pdfinfo "$OUT/table.pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "25 labels are not 2 sheets"
check "$OUT/table.pdf" 1 600 "$L7160" "$E2E_DIR/page1.json"
check "$OUT/table.pdf" 2 600 "$L7160" "$E2E_DIR/page2.json"

# Standard input, UTF-16 as Notepad saves "Unicode", commas, a code of two
# fields; the Italian letters reach the page.
printf 'Reparto,Numero,Nome\nMAG,7,Caff\303\250\nUFF,12,\n' | iconv -f UTF-8 -t UTF-16 >"$E2E_DIR/u16.csv"
q --sheet L7160 --csv - --code '{Reparto}-{Numero}' --line '{Nome}' --export "$OUT/u16.pdf" \
  <"$E2E_DIR/u16.csv" 2>"$E2E_DIR/stderr" || fail "a UTF-16 table from stdin: $(cat "$E2E_DIR/stderr")"
echo '[{"code": "MAG-7", "lines": ["Caff\u00e8"]}, {"code": "UFF-12", "lines": []}]' >"$E2E_DIR/u16.json"
check "$OUT/u16.pdf" 1 600 "$L7160" "$E2E_DIR/u16.json"

# An unknown field: a usage error naming it and the header's fields, no file.
for args in "--code {Codic}" "--line {Lott}" ; do
  # shellcheck disable=SC2086
  run 2 --sheet L7160 --csv "$E2E_DIR/table.csv" $args --export "$OUT/none.pdf"
  says "i suoi campi sono «Codice», «Nome», «Lotto»"
  [ ! -e "$OUT/none.pdf" ] || fail "an unknown field left a file"
done
run 2 --csv "$E2E_DIR/table.csv" --export "$OUT/none/{Cod}.svg"
says "--export: il campo «Cod»"
[ ! -e "$OUT/none" ] || fail "an unknown field in the pattern left a file"
run 2 --csv "$E2E_DIR/table.csv" --export "$OUT/same.svg"
says "ogni riga scriverebbe lo stesso file"

# A table with nothing to make, to a sheet and to files: named as a table
# (not a list), no file.
printf '' >"$E2E_DIR/empty.csv"
printf 'Codice;Nome\r\n' >"$E2E_DIR/header.csv"
printf 'C\000o\000d\000\n\000' >"$E2E_DIR/nul.csv"
while IFS='|' read -r status file said; do
  run "$status" --sheet L7160 --csv "$E2E_DIR/$file" --export "$OUT/none.pdf"
  says "$said"
  run "$status" --csv "$E2E_DIR/$file" --export "$OUT/none/{n}.svg"
  says "$said"
  [ ! -e "$OUT/none.pdf" ] && [ ! -e "$OUT/none" ] || fail "$file left a file"
done <<CASES
1|empty.csv|la tabella «$E2E_DIR/empty.csv» è vuota: nessun codice a barre
1|header.csv|la tabella «$E2E_DIR/header.csv» è vuota: nessun codice a barre
2|nul.csv|la tabella «$E2E_DIR/nul.csv» non è in UTF-8 né UTF-16
2|missing.csv|impossibile leggere la tabella «$E2E_DIR/missing.csv»
CASES

# A plain batch named by fields; values that try to leave the folder.
mkdir -p "$OUT/files/sub"
printf 'Codice,Cartella\nE#5,sub\nA1,sub\n12/2024,sub\n"../../X",sub\nB2,..\nNUL,sub\nC3,\nD4,.\n' >"$E2E_DIR/names.csv"
run 1 --csv "$E2E_DIR/names.csv" --export "$OUT/files/{Cartella}/{Codice}.svg" --jobs 4
# Named in line order, as a list's lines are, whatever the jobs: the
# code Code 39 refuses first, then the names.
numbers=$(printf '%s\n' "$ERR" | sed -n 's/^riga \([0-9]*\):.*/\1/p' | tr '\n' ' ')
[ "$numbers" = "2 4 5 6 7 8 9 " ] || fail "lines named out of order: $numbers"
says "riga 4: il file è «$OUT/files/sub/12_2024.svg»"
says "riga 6: nessun file: il nome «$OUT/files/../B2.svg» uscirebbe"
says "riga 7: nessun file: «$OUT/files/sub/NUL.svg» è un nome che il sistema riserva"
says "riga 8: nessun file"
says "riga 9: nessun file"
made=$(cd "$E2E_DIR" && find . -name '*.svg' | sort | tr '\n' ' ')
[ "$made" = "./out/files/sub/.._.._X.svg ./out/files/sub/12_2024.svg ./out/files/sub/A1.svg " ] ||
  fail "files made: $made"
for f in "$OUT/files/sub/A1.svg" "$OUT/files/sub/12_2024.svg"; do
  rsvg-convert -d 600 -p 600 "$f" -o "$E2E_DIR/f.png" 2>/dev/null
  zbarimg -q --raw "$E2E_DIR/f.png" >"$E2E_DIR/read" 2>/dev/null || fail "$f does not decode"
done
grep -qx '12/2024' "$E2E_DIR/read" || fail "12_2024.svg reads $(cat "$E2E_DIR/read")"

# {n} is the record's line; one PDF has a page a record.

mkdir -p "$OUT/n"
run 0 --csv "$E2E_DIR/u16.csv" --code '{Reparto}{Numero}' --export "$OUT/n/{n}-{Reparto}.svg"
[ -f "$OUT/n/2-MAG.svg" ] && [ -f "$OUT/n/3-UFF.svg" ] || fail "{n} is not the record's line: $(ls "$OUT/n")"
run 0 --csv "$E2E_DIR/u16.csv" --code '{Reparto}{Numero}' --export "$OUT/one.pdf"
[ "$(pdfinfo "$OUT/one.pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "one PDF is not a page a record"

# Printed through a cups-pdf queue at 600 dpi: the lines reach the paper
# inside their labels, as in the PDF.
start_cups
lpadmin -p quendle-e2e -o Resolution=600dpi
touch "$E2E_DIR/marker"
run 1 --sheet L7160 --csv "$E2E_DIR/table.csv" --line '{Nome}' --line 'Lotto {Lotto}' --print
says "riga 11:"
PDF=$(wait_for_pdf 60)
check "$PDF" 1 600 "$L7160" "$E2E_DIR/page1.json"

echo "labels from a table: sheets, stdin, printed, unknown fields and file names as expected"
