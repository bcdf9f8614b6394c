"""Level 8: the flood-rescue typing game. In a pink frame, a flooded
village in the rain on the left; on the right a Chinese gloss, the answer
field holding the English word, a counter and a round "OK" button."""
import math
from svgkit import *

W, H = 742, 576
R = rng(108)
GLOSS, WORD = "避难所；庇护", "shelter"
SX0, SY0, SX1, SY1 = 26, 26, 474, 550   # the scene's window

defs = [
    lin("frame", [(0, "#ffb6d5"), (0.5, "#ff86b8"), (1, "#e85a98")]),
    lin("sky", [(0, "#5e6a7a"), (0.6, "#8d98a6"), (1, "#aab4bf")]),
    lin("water", [(0, "#6f8f8a"), (0.5, "#55706a"), (1, "#3b524e")]),
    lin("wall", [(0, "#f1e2c6"), (1, "#cdb58e")]),
    lin("roof", [(0, "#c8463a"), (1, "#86241c")]),
    lin("panel", [(0, "#fff4f9"), (1, "#ffe2ef")]),
    rad("ok", [(0, "#9affc0"), (0.6, "#22b85a"), (1, "#0e6a2e")], cx=0.4, cy=0.35, r=0.7),
    lin("boat", [(0, "#ff8a2a"), (1, "#c04a00")]),
    rad("skin", [(0, "#ffe0c4"), (1, "#eaa878")]),
    shadow("sh", 2, 3, 2.5, 0.45),
    blur("b1", 1), blur("b4", 4),
    f'<clipPath id="scene"><rect x="{SX0}" y="{SY0}" width="{SX1 - SX0}" height="{SY1 - SY0}" rx="14"/></clipPath>',
]
body = [f'<rect width="{W}" height="{H}" rx="22" fill="url(#frame)"/>']
# little hearts and dots on the frame
for i in range(60):
    x, y = R.uniform(6, W - 6), R.uniform(6, H - 6)
    if 20 < x < W - 20 and 20 < y < H - 20:
        continue
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(R.uniform(1.5, 3.5))}" fill="#fff" opacity="0.7"/>')
body.append(f'<rect x="8" y="8" width="{W - 16}" height="{H - 16}" rx="16" fill="none" stroke="#fff" stroke-width="2" stroke-dasharray="8 6" opacity="0.8"/>')

# the scene
s = ['<g clip-path="url(#scene)">']
s.append(f'<rect x="{SX0}" y="{SY0}" width="{SX1 - SX0}" height="{SY1 - SY0}" fill="url(#sky)"/>')
for cx, cy, rx in [(120, 70, 110), (330, 90, 140), (230, 50, 90), (430, 60, 80)]:
    s.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="34" fill="#49525e" opacity="0.85" filter="url(#b4)"/>')
# far hills and trees, half under water
s.append(f'<path d="M{SX0},250 C100,210 180,230 260,220 C340,210 420,230 {SX1},215 L{SX1},300 L{SX0},300 Z" fill="#5f7a64"/>')
for x in range(40, 470, 36):
    s.append(f'<ellipse cx="{x}" cy="{258 + (x % 3) * 4}" rx="18" ry="24" fill="#4a6a50"/>')


def house(x, wl, w, h, roof_h, color="url(#wall)"):
    """A house standing in water whose surface is at wl: only the top shows."""
    out = [f'<rect x="{x}" y="{wl - h}" width="{w}" height="{h + 40}" fill="{color}" stroke="#6a5030" stroke-width="2"/>',
           f'<path d="M{x - 12},{wl - h} L{x + w / 2},{wl - h - roof_h} L{x + w + 12},{wl - h} Z" fill="url(#roof)" stroke="#5a1a10" stroke-width="2"/>',
           f'<rect x="{x + w * 0.2}" y="{wl - h + 14}" width="{w * 0.22}" height="{h * 0.3}" fill="#5a7a9a" stroke="#6a5030" stroke-width="2"/>',
           f'<rect x="{x + w * 0.58}" y="{wl - h + 14}" width="{w * 0.22}" height="{h * 0.3}" fill="#5a7a9a" stroke="#6a5030" stroke-width="2"/>']
    return "".join(out)


def person(x, y, shirt, wave=True):
    arm = (f'<path d="M{x + 5},{y - 20} L{x + 16},{y - 38}" stroke="{shirt}" stroke-width="5" stroke-linecap="round"/>'
           f'<circle cx="{x + 17}" cy="{y - 40}" r="3.5" fill="url(#skin)"/>') if wave else ""
    return (f'<rect x="{x - 6}" y="{y - 24}" width="12" height="20" rx="4" fill="{shirt}"/>'
            f'<path d="M{x - 4},{y - 4} L{x - 5},{y + 10} M{x + 4},{y - 4} L{x + 5},{y + 10}" stroke="#2a3a5a" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{y - 31}" r="7" fill="url(#skin)" stroke="#8a5a34"/>'
            f'<path d="M{x - 7},{y - 33} Q{x},{y - 42} {x + 7},{y - 33}" fill="#2a1a0a"/>' + arm)


s.append(house(60, 330, 110, 70, 60))
s.append(house(250, 320, 90, 56, 50, "#e8d0b0"))
s.append(house(370, 340, 100, 60, 52))
# people waiting on the ridges
s.append(person(104, 212, "#e8242a"))
s.append(person(126, 210, "#2a6ae0", wave=False))
s.append(person(420, 236, "#ffd21a"))
# the water
s.append(f'<rect x="{SX0}" y="318" width="{SX1 - SX0}" height="{SY1 - 318}" fill="url(#water)"/>')
for k in range(14):
    y = 326 + k * 17
    d = f"M{SX0},{y} " + " ".join(f"Q{x + 12},{y - 5} {x + 24},{y}" for x in range(SX0, SX1, 24))
    s.append(f'<path d="{d}" fill="none" stroke="#c8dcd6" stroke-width="1.6" opacity="{f(0.5 - k * 0.025)}"/>')
# foam where the water laps at the walls
for x0, x1 in [(48, 182), (238, 352), (358, 482)]:
    for x in range(x0, x1, 14):
        s.append(f'<ellipse cx="{x}" cy="320" rx="9" ry="3.5" fill="#e8f2ee" opacity="0.75"/>')
# debris and a tree top in the water
s.append('<ellipse cx="210" cy="330" rx="26" ry="20" fill="#3f6a44"/><ellipse cx="196" cy="322" rx="16" ry="14" fill="#4f7e52"/>')
s.append('<rect x="300" y="400" width="46" height="8" rx="3" fill="#8a5a2a" transform="rotate(-12 323 404)"/>')
s.append('<rect x="90" y="470" width="30" height="22" fill="#a87a3a" stroke="#5a3a10" transform="rotate(14 105 481)"/>')
# the rescue boat
s.append('<g filter="url(#sh)"><path d="M150,430 L330,430 Q320,468 290,472 L180,472 Q158,466 150,430 Z" fill="url(#boat)" stroke="#7a2a00" stroke-width="2.5"/>'
         '<rect x="150" y="426" width="180" height="8" fill="#fff"/></g>')
s.append(person(200, 426, "#ff8a2a", wave=False) + person(236, 426, "#ff8a2a", wave=False) + person(280, 426, "#2a9a4a"))
s.append('<path d="M170,430 L140,470" stroke="#7a4a1a" stroke-width="4"/>')
s.append('<path d="M140,478 q30,-8 60,0 q30,8 60,0 q30,-8 60,0 q30,8 40,0" fill="none" stroke="#e8f2ee" stroke-width="2" opacity="0.7"/>')
# rain
for i in range(240):
    x, y = R.uniform(SX0 - 40, SX1), R.uniform(SY0, SY1)
    l = R.uniform(10, 22)
    s.append(f'<path d="M{f(x)},{f(y)} l{f(l * 0.3)},{f(l)}" stroke="#e8f0ff" stroke-width="1.2" opacity="{f(R.uniform(0.35, 0.8))}"/>')
for i in range(30):
    x, y = R.uniform(SX0, SX1), R.uniform(330, SY1)
    s.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="5" ry="1.6" fill="none" stroke="#e8f0ff" stroke-width="1" opacity="0.6"/>')
s.append('</g>')
body += s
body.append(f'<rect x="{SX0}" y="{SY0}" width="{SX1 - SX0}" height="{SY1 - SY0}" rx="14" fill="none" stroke="#c8407a" stroke-width="4"/>')

# the right side
px = 490
body.append(f'<g filter="url(#sh)"><rect x="{px}" y="{SY0}" width="{W - 26 - px}" height="{SY1 - SY0}" rx="14" fill="url(#panel)" stroke="#c8407a" stroke-width="3"/></g>')
cx = (px + W - 26) / 2
body.append(text(cx, 74, "洪水救援", 30, "#c8407a", SANS_CJK, "bold", "middle"))
body.append(text(cx, 132, "中文意思：", 20, "#5a2a40", SANS_CJK, "bold", "middle"))
body.append(f'<rect x="{px + 16}" y="146" width="{W - 26 - px - 32}" height="62" rx="8" fill="#fff" stroke="#ff86b8" stroke-width="2"/>')
body.append(text(cx, 188, GLOSS, 26, "#1d2a4a", SERIF_CJK, "bold", "middle"))
body.append(text(cx, 250, "请输入英文单词：", 20, "#5a2a40", SANS_CJK, "bold", "middle"))
body.append(f'<rect x="{px + 16}" y="264" width="{W - 26 - px - 32}" height="50" rx="4" fill="#fff" stroke="#5a2a40" stroke-width="2.5"/>')
body.append(f'<rect x="{px + 19}" y="267" width="{W - 26 - px - 38}" height="6" fill="#000" opacity="0.08"/>')
body.append(text(px + 28, 300, WORD, 30, "#000", SERIF, "bold"))
body.append(f'<rect x="{px + 120}" y="274" width="2" height="32" fill="#000"/>')
body.append(text(cx, 360, "已救出", 20, "#5a2a40", SANS_CJK, "bold", "middle"))
body.append(f'<rect x="{cx - 60}" y="372" width="120" height="44" rx="22" fill="#c8407a"/>')
body.append(text(cx, 404, "8 / 20", 26, "#fff", SANS, "bold", "middle"))
body.append(f'<g filter="url(#sh)"><circle cx="{cx}" cy="480" r="46" fill="url(#ok)" stroke="#fff" stroke-width="4"/></g>')
body.append(f'<path d="M{cx - 28},{462} Q{cx},{446} {cx + 28},{462}" stroke="#fff" stroke-width="4" fill="none" opacity="0.5" stroke-linecap="round"/>')
body.append(text(cx, 492, "OK", 34, "#fff", SANS, "bold", "middle"))

document(W, H, defs, body)
