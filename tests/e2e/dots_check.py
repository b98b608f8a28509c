#!/usr/bin/python3
"""Checks a printed symbol on the printer's own dots: the page rasterised at
the printer's resolution, without anti-aliasing, has every bar and space
exactly n or 2n dots (n = max(1, round(20 twips in dots))), and zxing-cpp
reads it. With a ratio (in tenths) and a reduction (in hundredths of a
millimetre), a wide element is round(ratio x n) dots, and every bar is k
dots narrower and every space k dots wider (k the reduction in dots, the
nearest, at least 1, at most n - 1).

usage: dots_check.py PAGE.pgm DPI CHARACTERS EXPECTED [RATIO REDUCTION]
"""
import sys

import numpy
import zxingcpp


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P5" or int(fields[3]) != 255:
        sys.exit(f"{path}: not an 8-bit grey PGM")
    w, h = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data, numpy.uint8, w * h, pos).reshape(h, w)


def main():
    path, dpi, characters, expected = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    ratio = int(sys.argv[5]) if len(sys.argv) > 5 else 20
    reduction = int(sys.argv[6]) if len(sys.argv) > 6 else 0
    page = read_pgm(path)
    n = max(1, round(20 * dpi / 1440))
    wide = int(ratio * n / 10 + 0.5)
    k = min(max(int(reduction * dpi / 2540 + 0.5), 1), n - 1) if reduction else 0
    bar_widths, space_widths = (n - k, wide - k), (n + k, wide + k)
    ok = True
    # Every row through the bars, from the top of the bars to their bottom.
    top, bottom = (720 + 50) * dpi // 1440 + 2, (720 + 550) * dpi // 1440 - 2
    widths = set()
    for y in range(top, bottom):
        dark = page[y] < 128
        xs = numpy.flatnonzero(dark)
        if len(xs) == 0:
            print(f"row {y}: no bars")
            ok = False
            break
        line = dark[xs[0]:xs[-1] + 1]
        edges = numpy.flatnonzero(line[1:] != line[:-1]) + 1
        runs = numpy.diff(numpy.concatenate(([0], edges, [len(line)])))
        widths.update(int(r) for r in runs)
        if len(runs) != characters * 10 - 1 or any(
                r not in (bar_widths if i % 2 == 0 else space_widths) for i, r in enumerate(runs)):
            print(f"row {y}: {len(runs)} runs: {' '.join(str(int(r)) for r in runs)}")
            ok = False
            break
    print(f"at {dpi} dpi: n = {n}, wide {wide}, reduction {k}: bar and space widths seen "
          f"{sorted(widths)} dots over rows {top}-{bottom - 1}")
    result = zxingcpp.read_barcode(page, formats=zxingcpp.BarcodeFormat.Code39, try_rotate=False)
    got = result.text if result and result.valid else ""
    print(f"zxing-cpp reads: {got}")
    if got != expected:
        ok = False
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
