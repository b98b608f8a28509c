#!/usr/bin/python3
"""Checks a page of labels made from a table, label by label.

usage: table_check.py PDF PAGE DPI SHEET WANT.json
         SHEET: the maker's figures in mm, COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,PITCHX,PITCHY
         WANT: a list, a label each from the first: null for a label that
               must stay blank, else {"code": TEXT, "lines": [LINE, ...]}
         Page PAGE of PDF, rasterised at DPI: each label's crop decodes with
         zbar and zxing-cpp to its code; pdftotext -bbox finds its lines,
         in order, each word inside that label's own rectangle and under
         its bars, and no other word there. A blank label has no ink and no
         word.
"""
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from dots_check import read_pgm
from sheet_check import label_box, zbar, zxing


def words_of(pdf, page):
    out = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                         capture_output=True, text=True, check=True).stdout
    root = ET.fromstring(out.replace('xmlns="http://www.w3.org/1999/xhtml"', ""))
    return [(float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")),
             float(w.get("yMax")), w.text or "") for w in root.iter("word")]


def main(pdf, page_no, dpi, sheet, want_file):
    cols, rows = int(sheet[0]), int(sheet[1])
    width, height = sheet[2:4]
    want = json.load(open(want_file, encoding="utf-8"))
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-singlefile", "-f", str(page_no),
                        "-l", str(page_no), pdf, d + "/page"], check=True)
        page = read_pgm(d + "/page.pgm")
    words = words_of(pdf, page_no)
    pt_mm = 72 / 25.4
    faults, read = [], 0
    placed = set()
    for i in range(cols * rows):
        x0, y0, box = label_box(sheet, i, dpi)
        crop = page[box[1]:box[3], box[0]:box[2]]
        dark = crop < 128
        expect = want[i] if i < len(want) else None
        inside = [w for w in words
                  if w[0] >= x0 * pt_mm and w[2] <= (x0 + width) * pt_mm and
                  w[1] >= y0 * pt_mm and w[3] <= (y0 + height) * pt_mm]
        placed.update(inside)
        if expect is None:
            if dark.any() or inside:
                faults.append(f"label {i + 1} should be blank: {[w[4] for w in inside]}")
            continue
        got = (zbar(crop), zxing(crop))
        if got != (expect["code"], expect["code"]):
            faults.append(f"label {i + 1} reads {got[0]!r} (zbar), {got[1]!r} (zxing-cpp), "
                          f"not {expect['code']!r}")
        # The lines: words grouped by their baseline, top to bottom.
        rows_of = {}
        for w in inside:
            rows_of.setdefault(round(w[3], 0), []).append(w)
        lines = [" ".join(w[4] for w in sorted(ws)) for _, ws in sorted(rows_of.items())]
        if lines != expect["lines"]:
            faults.append(f"label {i + 1} has lines {lines}, not {expect['lines']}")
        # Under the bars: the ink's first rows are bars, wider than any line.
        if inside and dark.any():
            bars_top = dark.any(axis=1).argmax() + box[1]
            if min(w[1] for w in inside) * dpi / 72 < bars_top:
                faults.append(f"label {i + 1}: a line above its bars")
        read += 1
    stray = [w[4] for w in words if w not in placed]
    if stray:
        faults.append(f"words outside every label: {stray}")
    for f in faults:
        print(f)
    if faults:
        return 1
    print(f"{pdf} page {page_no}: {read} labels read by zbar and zxing-cpp, their lines inside "
          f"their own labels; {cols * rows - read} blank where they should be")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]),
                  [float(v) for v in sys.argv[4].split(",")], sys.argv[5]))
