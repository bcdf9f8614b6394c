#!/usr/bin/env python3
"""Writes the crafted movies the player's whole load path is replayed with.

    crafted_movies.py <built FLASH2.swf> <assets/pictures/level8.jpg> <folder>

Each one once found a fault (a crash, undefined behaviour, memory or time out
of bounds) or stands at one of the player's limits.  They are written here
rather than kept as files so that every byte of them has a source to read:
the picture movies are made of zeros and small hand-written records, the
rest are the level 1 acquaintance movie and a shipped picture with one
field changed.  The bytes are the same as the inputs the fuzzers found.
"""
import struct
import sys
import zlib
from pathlib import Path


def rect(xmin, xmax, ymin, ymax, nbits=None):
    """A stage rectangle in twips, its fields as wide as the widest needs
    unless told."""
    values = (xmin, xmax, ymin, ymax)
    nbits = nbits or max(abs(v) for v in values).bit_length() + 1
    bits = format(nbits, "05b") + "".join(format(v & ((1 << nbits) - 1), f"0{nbits}b") for v in values)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def tag(code, payload, long_form=False):
    """A record: bitmaps and JPEGs always carry the long length."""
    if long_form or len(payload) >= 63:
        return struct.pack("<HI", code << 6 | 63, len(payload)) + payload
    return struct.pack("<H", code << 6 | len(payload)) + payload


END = tag(0, b"")
SHOW_FRAME = tag(1, b"")
WHITE = tag(9, b"\xff\xff\xff")


def stage_head(width, height, nbits=None):
    """A stage of width x height pixels, 12 frames a second, one frame."""
    return rect(0, width * 20, 0, height * 20, nbits) + struct.pack("<HH", 12 << 8, 1)


def movie(version, head, body, compressed=True):
    """The file: its header, then the stage and the records, compressed or not."""
    rest = head + body
    length = 8 + len(rest)
    if compressed:
        return b"CWS" + bytes([version]) + struct.pack("<I", length) + zlib.compress(rest, 9)
    return b"FWS" + bytes([version]) + struct.pack("<I", length) + rest


def split(data):
    """A movie's version, stage rectangle bytes, rate and count, and records."""
    version = data[3]
    rest = zlib.decompress(data[8:]) if data[:3] == b"CWS" else data[8:]
    nbits = rest[0] >> 3
    head = (5 + 4 * nbits + 7) // 8 + 4
    return version, rest[:head], rest[head:]


def stage_width(head):
    """The stage's right edge in twips, from its rectangle."""
    nbits = head[0] >> 3
    bits = "".join(format(b, "08b") for b in head[:(5 + 4 * nbits + 7) // 8])
    return int(bits[5 + nbits:5 + 2 * nbits], 2)


def records(body):
    """The records of a movie's body as (code, payload, long form)."""
    out, p = [], 0
    while p < len(body):
        (h,) = struct.unpack_from("<H", body, p)
        p += 2
        code, length, long_form = h >> 6, h & 63, False
        if length == 63:
            (length,) = struct.unpack_from("<I", body, p)
            p += 4
            long_form = True
        out.append((code, body[p:p + length], long_form))
        p += length
    return out


def blank_bitmap(character, side, pixels):
    """A DefineBitsLossless2 of side x side transparent pixels (32-bit ARGB)."""
    return tag(36, struct.pack("<HBHH", character, 5, side, side) + pixels, long_form=True)


# The head of a baseline JPEG as a common encoder writes it: JFIF, its
# comment, one quantisation table and four Huffman tables, each of one code.
JPEG_HEAD = bytes.fromhex(
    "ffd8ffe000104a46494600010200000100010000"
    "fffe00104c61766335392e33372e31303000"
    "ffdb004300080a0a0b0a0b0d0d0d0d0d0d100f101010101010101010101012121215151512121210101212141415"
    "151717171515151517171919191e1e1c1c2323242b2b33"
    "ffc4004c000101000000000000000000000000000000060101010000000000000000000000000000060710010000"
    "0000000000000000000000000000110100000000000000000000000000000000")


def jpeg(width, height, scan):
    """That JPEG at width x height, three components, with the scan's bytes."""
    frame = bytes.fromhex("ffc0001108") + struct.pack(">HH", height, width) + bytes.fromhex("03012200021100031100")
    start = bytes.fromhex("ffda000c03010002110311003f00")
    return JPEG_HEAD + frame + start + scan


def picture_frame(picture):
    """A white stage, the JPEG (character 1), a shape of the stage's size
    filled with it (character 2) placed at depth 1, a stop action and one frame."""
    shape = bytes.fromhex("0200780007d28000191e0001410100d940000500000000100c27e0fa53e4c8f3e305b3e7371000")
    return (WHITE + tag(21, struct.pack("<H", 1) + picture, long_form=True) + tag(2, shape)
            + tag(26, bytes.fromhex("060100020000")) + tag(12, bytes.fromhex("0700")) + SHOW_FRAME + END)


def main(flash2_path, level8_path, folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    written = {}

    zeros_4096 = zlib.compress(bytes(4096 * 4096 * 4), 9)
    zeros_2048 = zlib.compress(bytes(2048 * 2048 * 4), 9)

    # These three and the smallest stage were written by hand, with 16-bit
    # stage fields.
    # Each bitmap within the picture limit, together far over the budget.
    written["eight-4096-bitmaps.swf"] = movie(
        6, stage_head(640, 480, 16), b"".join(blank_bitmap(n, 4096, zeros_4096) for n in range(1, 9)) + END)
    written["forty-2048-bitmaps.swf"] = movie(
        6, stage_head(640, 480, 16), b"".join(blank_bitmap(n, 2048, zeros_2048) for n in range(1, 41)) + END)

    # A real picture whose frame claims 65500 x 65500 pixels.
    picture = bytearray(Path(level8_path).read_bytes())
    sof = picture.index(b"\xff\xc0")
    picture[sof + 5:sof + 9] = struct.pack(">HH", 65500, 65500)
    written["jpeg-65500.swf"] = movie(6, stage_head(640, 480, 16), tag(21, struct.pack("<H", 1) + picture, long_form=True) + END)

    # 233 bytes claiming a 20000 x 20000 picture, its scan cut off.
    written["oom-jpeg-20000x20000-233bytes.swf"] = movie(
        9, stage_head(801, 643), picture_frame(jpeg(20000, 20000, b"")))

    # A bitmap of 4096 x 4096 ahead of an ordinary 16 x 12 picture movie.
    written["segv-lossless-null-qimage-1x4096.swf"] = movie(
        9, stage_head(801, 643), blank_bitmap(100, 4096, zeros_4096)
        + picture_frame(jpeg(16, 12, bytes.fromhex("8b00517f7fffd9"))))

    # A stage below the smallest side.
    written["stage-14x1.swf"] = movie(6, stage_head(14, 1, 16), END)

    # The level 1 acquaintance movie with a number past any level, and with a
    # stage half a pixel high, uncompressed.
    version, head, body = split(Path(flash2_path).read_bytes())
    changed = []
    for code, payload, long_form in records(body):
        if code == 87 and b"\nunit 1\n" in payload:
            payload = payload.replace(b"\nunit 1\n", b"\nunit 1e10\n", 1)
        changed.append(tag(code, payload, long_form))
    written["ub-level-integer-1e10.swf"] = movie(version, head, b"".join(changed))
    width = stage_width(head)
    written["ub-zero-height-stage-acquaintance.swf"] = movie(
        version, rect(0, width, 0, 10) + head[-4:], body, compressed=False)

    for name, data in written.items():
        path = out / name
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
