#!/usr/bin/python3
"""Prints what zxing-cpp reads as Code 39 in a binary PGM (P5) image."""
import sys

import numpy
import zxingcpp


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1  # the one white-space character before the pixels
    if fields[0] != b"P5" or int(fields[3]) > 255:
        sys.exit("not an 8-bit binary PGM: " + path)
    width, height = int(fields[1]), int(fields[2])
    pixels = numpy.frombuffer(data, dtype=numpy.uint8, count=width * height, offset=at)
    return pixels.reshape(height, width)


result = zxingcpp.read_barcode(read_pgm(sys.argv[1]), formats=zxingcpp.BarcodeFormat.Code39,
                               try_rotate=False)
if result is not None and result.valid:
    sys.stdout.write(result.text)
