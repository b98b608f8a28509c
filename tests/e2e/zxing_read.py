"""Prints what zxing-cpp reads as Code 39 in a binary PGM (P5, 8 bits), or nothing."""
import sys

import numpy
import zxingcpp

with open(sys.argv[1], "rb") as f:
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
assert fields[0] == b"P5" and fields[3] == b"255", "not an 8-bit binary PGM"
width, height = int(fields[1]), int(fields[2])
pixels = numpy.frombuffer(data, dtype=numpy.uint8, count=width * height, offset=at + 1)
result = zxingcpp.read_barcode(pixels.reshape(height, width),
                               formats=zxingcpp.BarcodeFormat.Code39, try_rotate=False)
print(result.text if result and result.valid else "")
