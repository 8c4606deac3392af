#!/usr/bin/env python3
"""Writes the seed corpus of the StretchDIBits fuzz target (layout in fuzz/StretchDIBits.cpp).

Run from the repository root: python3 fuzz/StretchDIBitsSeeds.py
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "StretchDIBits")

# Targets (byte 0): 0..6 are sections of 1, 4, 8, 16 (5-5-5), 16 (5-6-5), 24, 32 bits; 7 is a bare
# memory DC; +8 makes the section top-down.
SRCCOPY, SRCINVERT, NOTSRCCOPY = 0xCC, 0x66, 0x33
COLORONCOLOR = 3


def info_header(width, height, bits, compression=0, size_image=0, colors_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, size_image, 0, 0,
                       colors_used, 0)


def ramp(count):
    return b"".join(struct.pack("<BBBB", i * 255 // max(count - 1, 1), i, 255 - i, 0)
                    for i in range(count))


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def seed(target, size, rect, info, bits, rop=SRCCOPY, mode=COLORONCOLOR):
    head = struct.pack("<BBBBB", target, size[0] - 1, size[1] - 1, mode - 1, rop)
    head += struct.pack("<8h", *rect)
    return head + struct.pack("<H", len(info)) + info + bits


def pattern(count):
    return bytes((i * 37 + 11) & 0xFF for i in range(count))


RLE8 = bytes([3, 7, 0, 2, 0, 1, 2, 9, 0, 0, 0, 3, 4, 5, 6, 0xEE, 0, 1])
RLE4 = bytes([5, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1])

SEEDS = {
    "bits8_to_32": seed(6, (4, 3), (0, 0, 4, 3, 0, 0, 4, 3), info_header(4, 3, 8) + ramp(256),
                        pattern(row_bytes(4, 8) * 3)),
    "rle8_to_8": seed(2, (4, 3), (0, 0, 4, 3, 0, 0, 4, 3),
                      info_header(4, 3, 8, 1, len(RLE8)) + ramp(256), RLE8),
    "rle4_to_4": seed(1, (5, 2), (0, 0, 5, 2, 0, 0, 5, 2),
                      info_header(5, 2, 4, 2, len(RLE4), 16) + ramp(16), RLE4),
    "bitfields565_to_24_mirrored": seed(
        5, (8, 8), (7, 0, -8, 8, 0, 0, 3, 3),
        info_header(3, 3, 16, 3) + struct.pack("<III", 0xF800, 0x07E0, 0x001F),
        pattern(row_bytes(3, 16) * 3)),
    "topdown24_to_1_stretched": seed(0, (16, 16), (-2, -2, 20, 20, 0, 0, 5, 4),
                                     info_header(5, -4, 24), pattern(row_bytes(5, 24) * 4)),
    "bits32_to_555_inverted": seed(3, (6, 6), (1, 1, 4, 4, 1, 1, 4, 4), info_header(6, 6, 32),
                                   pattern(row_bytes(6, 32) * 6), rop=SRCINVERT),
    "core8_to_bare_dc": seed(7, (1, 1), (0, 0, 2, 2, 0, 0, 2, 2),
                             struct.pack("<IHHHH", 12, 2, 2, 1, 8) + bytes(3 * 256),
                             pattern(row_bytes(2, 8) * 2)),
    "bits1_upside_down_to_565": seed(12, (8, 4), (0, 0, 8, 4, 0, 3, 8, -4),
                                     info_header(8, 4, 1, 0, 0, 2) + ramp(2),
                                     pattern(row_bytes(8, 1) * 4), rop=NOTSRCCOPY),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
