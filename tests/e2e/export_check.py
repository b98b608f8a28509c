#!/usr/bin/python3
"""Checks an exported symbol, as a scanner and a ruler would.

usage: export_check.py exact IMAGE.pgm DPI CHARACTERS EXPECTED
         the bitmap of a PNG: its size is the symbol's in whole modules
         (n = max(1, round(20 twips in pixels)), quiet zone 10n), every bar
         and space exactly n or 2n pixels, and zxing-cpp reads EXPECTED
       export_check.py size IMAGE.pgm DPI CHARACTERS EXPECTED
         a vector file rasterised at DPI: its size within 1 % of the symbol
         with its quiet zone, and zxing-cpp reads EXPECTED
       export_check.py phys FILE.png DPI
         the PNG states DPI in its pHYs chunk
       export_check.py emf PROBE_OUTPUT CHARACTERS
         the metafile's frame is the symbol's size within 1 %, its bars
         rectangles of 20 or 40 twips, and it holds no bitmap
CHARACTERS counts the text's characters, without the two "*".
"""
import struct
import sys

import numpy
import zxingcpp

TWIPS_PER_INCH = 1440


def symbol_twips(characters):
    # "*" + text + "*", 13 narrow widths a character with its gap, the last
    # gap inside the 10-module quiet zone on each side.
    modules = 13 * (characters + 2) - 1 + 20
    return modules, modules * 20, 900


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data, dtype=numpy.uint8, count=w * h, offset=pos).reshape(h, w)


def runs(row):
    out, start = [], 0
    for i in range(1, len(row) + 1):
        if i == len(row) or row[i] != row[start]:
            out.append((bool(row[start]), i - start))
            start = i
    return out


def decode(img, expected):
    found = zxingcpp.read_barcode(img, formats=zxingcpp.BarcodeFormat.Code39, try_rotate=False)
    got = found.text if found else ""
    if got != expected:
        sys.exit(f"zxing-cpp reads '{got}', not '{expected}'")
    print(f"zxing-cpp reads: {got}")


def exact(path, dpi, characters, expected):
    img = read_pgm(path)
    n = max(1, round(20 * dpi / TWIPS_PER_INCH))
    modules, _, height = symbol_twips(characters)
    want = (modules * n, round(height * dpi / TWIPS_PER_INCH))
    if (img.shape[1], img.shape[0]) != want:
        sys.exit(f"image is {img.shape[1]}x{img.shape[0]} pixels, not {want[0]}x{want[1]}")
    white = img > 127
    top, bottom = round(200 * dpi / TWIPS_PER_INCH), round(700 * dpi / TWIPS_PER_INCH)
    if not white[:top].all() or not white[bottom:].all():
        sys.exit("black above or below the bars' height")
    if not (white[top:bottom] == white[top]).all():
        sys.exit("bars are not straight from top to bottom")
    r = runs(white[top])
    if r[0] != (True, 10 * n) or r[-1] != (True, 10 * n):
        sys.exit(f"quiet zones are {r[0][1]} and {r[-1][1]} pixels, not {10 * n}")
    inner = r[1:-1]
    bad = [w for _, w in inner if w not in (n, 2 * n)]
    if bad:
        sys.exit(f"elements of {sorted(set(bad))} pixels; a module is {n}")
    bars = sum(1 for black, _ in ((not c, w) for c, w in inner) if black)
    if bars != 5 * (characters + 2):
        sys.exit(f"{bars} bars for {characters} characters")
    print(f"{img.shape[1]}x{img.shape[0]} pixels, modules of {n} and {2 * n} pixels")
    decode(img, expected)


def size(path, dpi, characters, expected):
    img = read_pgm(path)
    _, width, height = symbol_twips(characters)
    for got, twips, what in ((img.shape[1], width, "width"), (img.shape[0], height, "height")):
        want = twips * dpi / TWIPS_PER_INCH
        if abs(got - want) > 0.01 * want:
            sys.exit(f"{what} is {got} pixels, not {want:.1f} within 1 %")
    print(f"{img.shape[1]}x{img.shape[0]} pixels at {dpi} dpi, the symbol's size within 1 %")
    decode(img, expected)


def phys(path, dpi):
    with open(path, "rb") as f:
        data = f.read()
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"pHYs":
            x, y, unit = struct.unpack(">IIB", data[pos + 8:pos + 17])
            want = round(dpi / 0.0254)
            if unit != 1 or abs(x - want) > 1 or abs(y - want) > 1:
                sys.exit(f"pHYs says {x}x{y} unit {unit}, not {want} a metre")
            print(f"pHYs: {x} pixels a metre ({x * 0.0254:.1f} dpi)")
            return
        if kind == b"IDAT":
            break
        pos += 12 + length
    sys.exit("no pHYs chunk before the image data")


def emf(path, characters):
    lines = open(path, encoding="utf-8").read().split()
    if "bitmap" in " ".join(lines):
        sys.exit("the metafile holds a bitmap")
    frame = [l for l in lines if l.startswith("frame=")][0][6:].split(",")
    rects = [tuple(map(int, l[5:].split(","))) for l in lines if l.startswith("rect=")]
    _, width, height = symbol_twips(characters)
    for got, twips, what in ((int(frame[0]), width, "width"), (int(frame[1]), height, "height")):
        want = twips * 2540 / TWIPS_PER_INCH
        if abs(got - want) > 0.01 * want:
            sys.exit(f"frame {what} is {got} hundredths of a mm, not {want:.0f}")
    if rects[0] != (0, 0, width, height):
        sys.exit(f"background is {rects[0]}, not the whole symbol")
    bars = rects[1:]
    if len(bars) != 5 * (characters + 2):
        sys.exit(f"{len(bars)} bars for {characters} characters")
    for left, top, w, h in bars:
        if w not in (20, 40) or (top, h) != (200, 500) or (left - 200) % 20:
            sys.exit(f"bar {left},{top} of {w}x{h} twips is off the grid")
    print(f"frame {frame[0]}x{frame[1]} hundredths of a mm, {len(bars)} bars of 20 or 40 twips")


def main():
    what = sys.argv[1]
    if what == "exact":
        exact(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == "size":
        size(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == "phys":
        phys(sys.argv[2], int(sys.argv[3]))
    elif what == "emf":
        emf(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)


main()
