#!/usr/bin/env python3
"""Builds the program icon from its 16 x 16 pixel map: a Windows .ico whose
first image is the map at 4 bits a pixel (standard 16-colour palette, XOR
bitmap plus AND mask), followed by the larger sizes of the same house as
PNG images (rendered from its SVG), and the map alone as a PNG with alpha.
    make_icon.py <map.txt> <out.ico> [<out.png> [<larger>.png ...]]
The PNG images are read and written with Pillow (python3-pil).  The 4-bit
image is written here: no library or tool at hand writes one with Windows'
standard palette in its standard order, which the icon keeps."""
import io
import struct
import sys

import PIL.Image

# Windows' standard 16 colours, in palette order
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
SIZE = 16


def read_map(path):
    rows = [ln.rstrip("\n") for ln in open(path, encoding="utf-8")
            if ln.strip() and not ln.startswith("#")]
    if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
        raise SystemExit(f"{path}: need {SIZE} rows of {SIZE} pixels")
    return [[None if c == "." else int(c, 16) for c in r] for r in rows]


def bitmap_bytes(pixels):
    xor_stride = SIZE // 2                       # 4 bits a pixel, already 4-byte aligned
    and_stride = 4                               # 16 bits padded to 32
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         SIZE * (xor_stride + and_stride), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor, mask = bytearray(), bytearray()
    for row in reversed(pixels):                 # bitmaps run bottom-up
        for x in range(0, SIZE, 2):
            hi, lo = (row[x] or 0), (row[x + 1] or 0)
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += struct.pack(">H", bits) + b"\0\0"
    return header + palette + bytes(xor) + bytes(mask)


def png_size(data):
    with PIL.Image.open(io.BytesIO(data)) as image:
        if image.format != "PNG":
            raise SystemExit("not a PNG")
        return image.size


def ico_bytes(pixels, larger):
    """The map's image, then each larger PNG as it is, smallest first."""
    entries = [(SIZE, SIZE, 16, 4, bitmap_bytes(pixels))]
    for data in sorted(larger, key=png_size):
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit("an icon image is at most 256 pixels across")
        entries.append((width, height, 0, 32, data))
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for width, height, colours, bits, data in entries:
        # 256 is written as 0
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return directory + b"".join(data for *_, data in entries)


def png_bytes(pixels):
    image = PIL.Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    for y, row in enumerate(pixels):
        for x, p in enumerate(row):
            if p is not None:
                image.putpixel((x, y), PALETTE[p] + (255,))
    out = io.BytesIO()
    image.save(out, "PNG", compress_level=9)
    return out.getvalue()


def main():
    pixels = read_map(sys.argv[1])
    larger = [open(path, "rb").read() for path in sys.argv[4:]]
    open(sys.argv[2], "wb").write(ico_bytes(pixels, larger))
    if len(sys.argv) > 3:
        open(sys.argv[3], "wb").write(png_bytes(pixels))


if __name__ == "__main__":
    main()
