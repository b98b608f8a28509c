#!/usr/bin/python3
"""Checks a page of labels as a scanner and a ruler would, label by label.

usage: sheet_check.py labels PAGE.pgm DPI SHEET START TEXTS BOXES [dots [DX,DY]]
         SHEET: the maker's figures in mm, COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,PITCHX,PITCHY
         TEXTS: a file of what each label from START on must read, a line a
                label ("-" for one that must stay blank); every other label
                must be blank
         Each label's crop decodes with zbar and zxing-cpp to its own text;
         its bars are centred in the label within half a millimetre (moved
         by DX,DY mm when given: a calibration). With "dots", every bar and
         space on every row through the bars is n or 2n dots. The bars'
         boxes in dots go to BOXES, one line a label.
       sheet_check.py moved A.boxes B.boxes DX DY
         every box of B is the same box of A moved by exactly DX, DY dots
       sheet_check.py preview SCREEN.pgm X,Y,W,H PDF PAGE SHEET PAGE_W,PAGE_H
         the preview control's client area X,Y,W,H on the screen (its paper
         fitted within a margin of 6 pixels, PAGE_W by PAGE_H twips) holds
         what page PAGE of PDF holds, rasterised at the preview's own
         scale: ink on the same labels and nowhere else, each label's ink
         within 3 pixels of the PDF's
"""
import math
import os
import subprocess
import sys
import tempfile

import numpy
import zxingcpp

from dots_check import read_pgm


def zbar(crop):
    with tempfile.NamedTemporaryFile(suffix=".pgm") as f:
        h, w = crop.shape
        # White around it, as the label's own edge would be.
        f.write(b"P5\n%d %d\n255\n" % (w + 80, h + 80))
        f.write(numpy.pad(crop, 40, constant_values=255).tobytes())
        f.flush()
        out = subprocess.run(["zbarimg", "-q", "--raw", f.name], capture_output=True, text=True)
        return out.stdout.strip().split("\n")[0] if out.stdout else ""


def zxing(crop):
    found = zxingcpp.read_barcode(numpy.ascontiguousarray(crop),
                                  formats=zxingcpp.BarcodeFormat.Code39, try_rotate=False)
    return found.text if found and found.valid else ""


def runs(row):
    edges = numpy.flatnonzero(row[1:] != row[:-1]) + 1
    return numpy.diff(numpy.concatenate(([0], edges, [len(row)])))


def label_box(sheet, i, dpi):
    """Label i's top-left corner in mm, and its edges in dots to the nearest
    dot, a dot inside."""
    cols = int(sheet[0])
    width, height, left, top, pitch_x, pitch_y = sheet[2:]
    x0, y0 = left + i % cols * pitch_x, top + i // cols * pitch_y
    per_mm = dpi / 25.4
    return x0, y0, [round(x0 * per_mm) + 1, round(y0 * per_mm) + 1,
                    round((x0 + width) * per_mm) - 1, round((y0 + height) * per_mm) - 1]


def labels(path, dpi, sheet, start, texts_file, boxes_file, dots, shift):
    page = read_pgm(path)
    cols, rows = int(sheet[0]), int(sheet[1])
    width, height = sheet[2:4]
    texts = [line.rstrip("\n") for line in open(texts_file, encoding="utf-8")]
    per_mm = dpi / 25.4
    n = max(1, round(20 * dpi / 1440))
    faults, read, boxes = [], 0, []
    for i in range(cols * rows):
        x0, y0, box = label_box(sheet, i, dpi)
        crop = page[box[1]:box[3], box[0]:box[2]]
        dark = crop < 128
        k = i + 1 - start
        want = texts[k] if 0 <= k < len(texts) else "-"
        if want == "-":
            if dark.any():
                faults.append(f"label {i + 1} should be blank")
            boxes.append("-")
            continue
        if not dark.any():
            faults.append(f"label {i + 1} is blank, not '{want}'")
            boxes.append("-")
            continue
        got_zbar, got_zxing = zbar(crop), zxing(crop)
        if got_zbar != want or got_zxing != want:
            faults.append(f"label {i + 1} reads '{got_zbar}' (zbar), '{got_zxing}' (zxing-cpp), "
                          f"not '{want}'")
        ys, xs = numpy.flatnonzero(dark.any(axis=1)), numpy.flatnonzero(dark.any(axis=0))
        bx0, bx1, by0, by1 = box[0] + xs[0], box[0] + xs[-1] + 1, box[1] + ys[0], box[1] + ys[-1] + 1
        boxes.append(f"{bx0} {by0} {bx1} {by1}")
        # Centred, in millimetres from the label's own centre.
        off_x = ((bx0 + bx1) / 2) / per_mm - (x0 + width / 2) + shift[0]
        off_y = ((by0 + by1) / 2) / per_mm - (y0 + height / 2) + shift[1]
        if abs(off_x) > 0.5 or abs(off_y) > 0.5:
            faults.append(f"label {i + 1}: bars off the label's centre by {off_x:+.2f}, "
                          f"{off_y:+.2f} mm")
        if dots:
            for y in range(ys[0] + 1, ys[-1]):
                line = dark[y, xs[0]:xs[-1] + 1]
                widths = runs(line)
                if any(w not in (n, 2 * n) for w in widths):
                    faults.append(f"label {i + 1}, row {box[1] + y}: widths "
                                  f"{sorted(set(int(w) for w in widths))}, not {n} and {2 * n}")
                    break
        read += 1
    with open(boxes_file, "w") as f:
        f.write("\n".join(boxes) + "\n")
    for fault in faults:
        print(fault)
    if faults:
        return False
    what = f", every bar and space {n} or {2 * n} dots" if dots else ""
    print(f"{path}: {read} labels read by zbar and zxing-cpp, centred within 0.5 mm{what}; "
          f"{cols * rows - read} blank where they should be")
    return True


def moved(a_file, b_file, dx, dy):
    a = [line.split() for line in open(a_file)]
    b = [line.split() for line in open(b_file)]
    ok = len(a) == len(b)
    for i, (p, q) in enumerate(zip(a, b)):
        if p == ["-"] or q == ["-"]:
            ok = ok and p == q
            continue
        d = [int(y) - int(x) for x, y in zip(p, q)]
        if d != [dx, dy, dx, dy]:
            print(f"label {i + 1}: moved by {d}, not {dx}, {dy} dots")
            ok = False
    print(f"every symbol moved by exactly {dx}, {dy} dots" if ok else "not moved as asked")
    return ok


def preview(screen_path, area, pdf, page_no, sheet, paper):
    screen = read_pgm(screen_path)
    x, y, w, h = area
    pw, ph = paper
    s = min((w - 12) / pw, (h - 12) / ph)
    ox, oy = round((w - pw * s) / 2), round((h - ph * s) / 2)
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["pdftoppm", "-r", f"{s * 1440:.6f}", "-gray", "-singlefile", "-f",
                        str(page_no), "-l", str(page_no), pdf, os.path.join(d, "p")], check=True)
        page = read_pgm(os.path.join(d, "p.pgm"))
    cols, rows = int(sheet[0]), int(sheet[1])
    width, height, left, top, pitch_x, pitch_y = sheet[2:]
    per_mm = s * 1440 / 25.4
    faults, inked = [], 0
    for i in range(cols * rows):
        c, r = i % cols, i // cols
        x0, y0 = left + c * pitch_x, top + r * pitch_y
        b = [math.ceil(x0 * per_mm) + 2, math.ceil(y0 * per_mm) + 2,
             math.floor((x0 + width) * per_mm) - 2, math.floor((y0 + height) * per_mm) - 2]
        a = page[b[1]:b[3], b[0]:b[2]] < 128
        p = screen[y + oy + b[1]:y + oy + b[3], x + ox + b[0]:x + ox + b[2]] < 128
        if a.any() != p.any():
            faults.append(f"label {i + 1}: ink in the {'PDF' if a.any() else 'preview'} only")
            continue
        if not a.any():
            continue
        inked += 1
        box = lambda m: (numpy.flatnonzero(m.any(axis=0))[[0, -1]].tolist() +
                         numpy.flatnonzero(m.any(axis=1))[[0, -1]].tolist())
        if max(abs(u - v) for u, v in zip(box(a), box(p))) > 3:
            faults.append(f"label {i + 1}: ink at {box(p)} in the preview, {box(a)} in the PDF")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"preview at {s * 1440:.1f} dpi: ink on the same {inked} labels as the PDF's page "
              f"{page_no}, each within 3 pixels")
    return not faults


def main():
    if sys.argv[1] == "labels":
        path, dpi = sys.argv[2], int(sys.argv[3])
        sheet = [float(v) for v in sys.argv[4].split(",")]
        start, texts_file, boxes_file = int(sys.argv[5]), sys.argv[6], sys.argv[7]
        dots = len(sys.argv) > 8 and sys.argv[8] == "dots"
        shift = [float(v) for v in sys.argv[9].split(",")] if len(sys.argv) > 9 else [0, 0]
        ok = labels(path, dpi, sheet, start, texts_file, boxes_file, dots, shift)
    elif sys.argv[1] == "preview":
        ok = preview(sys.argv[2], [int(v) for v in sys.argv[3].split(",")], sys.argv[4],
                     int(sys.argv[5]), [float(v) for v in sys.argv[6].split(",")],
                     [int(v) for v in sys.argv[7].split(",")])
    elif sys.argv[1] == "moved":
        ok = moved(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    else:
        sys.exit(__doc__)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
