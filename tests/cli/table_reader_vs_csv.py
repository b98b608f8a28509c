#!/usr/bin/env python3
"""The table reader against Python's csv module, case by case on the same
files: every record's fields, and the line each record starts on."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

DUMP = sys.argv[1]

# name, bytes of the file, its encoding for Python
CASES = [
    ("plain", b"Codice,Nome\nA1,Vite\nA2,Dado\n", "utf-8"),
    ("quotes", b'Codice,Nome\n"A1","Vite M4"\n', "utf-8"),
    ("separator inside quotes", b'Codice,Nome\nA1,"Vite, M4"\n', "utf-8"),
    ("doubled quotes", b'Codice,Nome\nA1,"Vite ""M4"""\n', "utf-8"),
    ("line break inside quotes", b'Codice,Nome\nA1,"Vite\nM4"\nA2,Dado\n', "utf-8"),
    ("CRLF inside quotes", b'Codice,Nome\r\nA1,"Vite\r\nM4"\r\nA2,Dado\r\n', "utf-8"),
    ("empty fields", b"Codice,Nome,Lotto\nA1,,\n,,X\n", "utf-8"),
    ("short row", b"Codice,Nome,Lotto\nA1\nA2,Dado\n", "utf-8"),
    ("long row", b"Codice,Nome\nA1,Vite,M4,extra\n", "utf-8"),
    ("BOM", b"\xef\xbb\xbfCodice,Nome\nA1,Vite\n", "utf-8-sig"),
    ("UTF-16 LE", "Codice;Nome\r\nA1;Caff\u00e8\r\n".encode("utf-16"), "utf-16"),
    ("UTF-16 BE", b"\xfe\xff" + "Codice\tNome\nA1\tVite\n".encode("utf-16-be"), "utf-16"),
    ("CRLF", b"Codice,Nome\r\nA1,Vite\r\nA2,Dado\r\n", "utf-8"),
    ("missing final newline", b"Codice,Nome\nA1,Vite", "utf-8"),
    ("empty file", b"", "utf-8"),
    ("header only", b"Codice,Nome\n", "utf-8"),
    ("semicolon", b"Codice;Nome;Prezzo\nA1;Vite;0,50\n", "utf-8"),
    ("tab", b"Codice\tNome\nA1\tVite, M4\n", "utf-8"),
    ("quoted header with a comma", b'"Codice;Nome",X;Y\nA1;B\n', "utf-8"),
    ("quote inside a plain field", b'Codice,Nome\nA1,Vite 3" lunga\n', "utf-8"),
    ("text after a closing quote", b'Codice,Nome\nA1,"Vite" M4\n', "utf-8"),
    ("blank line", b"Codice,Nome\nA1,Vite\n\nA2,Dado\n", "utf-8"),
    ("UTF-8 letters", "Codice,Nome\nA1,Caff\u00e8 \u20ac\n".encode(), "utf-8"),
    ("two line breaks in one field", b'Codice,Nome\n"A\n\nB",C\nD,E\n', "utf-8"),
]


def separator_of(header):
    seen, quoted = {",": 0, ";": 0, "\t": 0}, False
    for c in header:
        if c == '"':
            quoted = not quoted
        elif not quoted and c in seen:
            seen[c] += 1
    return max([",", ";", "\t"], key=lambda s: (seen[s], -[",", ";", "\t"].index(s)))


def expected(data, encoding):
    text = data.decode(encoding)
    if not text:
        return None, []
    sep = separator_of(text.split("\n")[0])
    rows, reader = [], csv.reader(io.StringIO(text, newline=""), delimiter=sep)
    line = 1
    for fields in reader:
        # A record's line is where it starts: the reader's count before it.
        rows.append([line] + [f.replace("\r\n", "\n") for f in fields] if fields else [line, ""])
        line = reader.line_num + 1
    return sep, rows


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as d:
        for name, data, encoding in CASES:
            path = os.path.join(d, "t.csv")
            with open(path, "wb") as f:
                f.write(data)
            out = subprocess.run([DUMP, path], capture_output=True, text=True, check=True).stdout
            lines = out.splitlines()
            got_sep = chr(json.loads(lines[0])["separator"]) if lines else None
            got = [json.loads(l) for l in lines[1:]]
            sep, want = expected(data, encoding)
            if got != want or (want and got_sep != sep):
                failures += 1
                print(f"FAIL {name}:\n  want {sep!r} {want}\n  got  {got_sep!r} {got}")
            else:
                print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
