"""Small helpers shared by the picture sources: each source prints one SVG
document on stdout; tools/art/render.sh turns it into the shipped JPEG."""
import math
import random
import sys
from xml.sax.saxutils import escape

SERIF_CJK = "Noto Serif CJK SC"      # the program's 宋体
SANS_CJK = "Noto Sans CJK SC"
SERIF = "Liberation Serif"           # the program's Times New Roman
SANS = "Liberation Sans"             # the program's Arial


def rng(seed):
    """Every picture draws its scatter from its own fixed seed."""
    return random.Random(seed)


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def text(x, y, s, size, fill="#000", family=SERIF_CJK, weight="normal",
         anchor="start", extra=""):
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" '
            f'font-size="{f(size)}" font-weight="{weight}" fill="{fill}" '
            f'text-anchor="{anchor}" {extra}>{escape(s)}</text>')


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, units=""):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"'
                + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    u = f' gradientUnits="{units}"' if units else ""
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=""):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"'
                + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    u = f' gradientUnits="{units}"' if units else ""
    fo = ""
    if fx is not None:
        fo = f' fx="{fx}" fy="{fy}"'
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{fo}{u}>{s}</radialGradient>'


def blur(id_, sd):
    return (f'<filter id="{id_}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def shadow(id_, dx=2, dy=3, sd=2, opacity=0.45):
    return (f'<filter id="{id_}" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{sd}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return " ".join(pts)


def document(width, height, defs, body):
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" '
           f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
           f'height="{height}" viewBox="0 0 {width} {height}">'
           f'<defs>{"".join(defs)}</defs>{"".join(body)}</svg>\n')
    sys.stdout.write(out)


NO_LINE_START = "，。、；：！？）》」』”’"


def _units(s):
    """Splits into single CJK characters and whole ASCII runs (numbers)."""
    out = []
    for ch in s:
        if ch.isascii() and out and out[-1].isascii():
            out[-1] += ch
        else:
            out.append(ch)
    return out


def _advance(unit, size):
    return size * 0.5 * len(unit) if unit.isascii() else size


def cjk_paragraph(s, x, y, width, size, line_h, fill="#000", family=SERIF_CJK,
                  indent=2, justify=True):
    """Lays out a Chinese paragraph unit by unit: wraps at any character
    (keeping closing punctuation off a line start), indents the first line
    by two full-width characters and justifies the others. ASCII runs
    (numbers) stay whole and are set in the Latin serif, whose digits are
    half an em wide. Returns (svg, number of lines)."""
    lines, line, used = [], [], indent * size
    for unit in _units(s):
        adv = _advance(unit, size)
        if line and used + adv > width + 0.01 and unit not in NO_LINE_START:
            lines.append((line, used))
            line, used = [], 0
        line.append(unit)
        used += adv
    if line:
        lines.append((line, used))
    out = []
    for n, (units, used) in enumerate(lines):
        cx = x + (indent * size if n == 0 else 0)
        last = n == len(lines) - 1
        gaps = len(units) - 1
        extra = (width - used) / gaps if justify and not last and gaps > 0 else 0
        for unit in units:
            face = SERIF if unit.isascii() else family
            out.append(text(cx, y + n * line_h, unit, size, fill, face))
            cx += _advance(unit, size) + extra
    return "".join(out), len(lines)
