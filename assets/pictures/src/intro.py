"""Introduction picture: a blue-and-beige floral border round a white
panel with the title at the top and a paragraph about the program."""
import math
from svgkit import *

W, H = 801, 643
R = rng(11)
BLUE, DEEP, BEIGE, CREAM = "#2f5fae", "#1d3f80", "#efdcb4", "#f8eed8"
BORDER = 64

PARAGRAPHS = [
    "本软件收录了高考英语要求掌握的3500多个单词。在游戏中记单词，"
    "轻轻松松，不再为背单词而苦恼。",
    "软件中的游戏种类丰富，有选择类、射击类、策略类、拼图类、体育类、"
    "对战类等等。每一关都先安排单词认识，熟悉了本关的单词再进入游戏；"
    "每个游戏涵盖60到200个单词。",
    "祝同学们学习进步，高考顺利，金榜题名！",
]

defs = [
    lin("ground", [(0, "#3a6fc0"), (1, "#244f96")]),
    rad("petal", [(0, "#fffaf0"), (0.6, BEIGE), (1, "#d8bd8a")], cx=0.5, cy=0.7, r=0.7),
    rad("heart", [(0, "#ffe27a"), (1, "#c98d2a")]),
    lin("paper", [(0, "#ffffff"), (1, "#fbfaf6")]),
    lin("tblue", [(0, "#4f86ff"), (1, "#0b2fb8")]),
    shadow("psh", 0, 3, 4, 0.35),
    shadow("tsh", 1, 2, 1.5, 0.35),
]


def flower(cx, cy, r, petals=5, rot=0):
    g = [f'<g transform="rotate({rot} {f(cx)} {f(cy)})">']
    for k in range(petals):
        a = 360 * k / petals
        g.append(f'<ellipse cx="{f(cx)}" cy="{f(cy - r * 0.55)}" rx="{f(r * 0.36)}" ry="{f(r * 0.58)}" '
                 f'fill="url(#petal)" stroke="#b89660" stroke-width="0.8" transform="rotate({f(a)} {f(cx)} {f(cy)})"/>')
    g.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.26)}" fill="url(#heart)" stroke="#9a6a1e" stroke-width="0.6"/>')
    for k in range(6):
        a = math.radians(60 * k + 15)
        g.append(f'<circle cx="{f(cx + r * 0.15 * math.cos(a))}" cy="{f(cy + r * 0.15 * math.sin(a))}" r="{f(r * 0.04)}" fill="#7a4c10"/>')
    g.append('</g>')
    return "".join(g)


def leaf(x, y, length, angle):
    return (f'<g transform="rotate({f(angle)} {f(x)} {f(y)})"><path d="M{f(x)},{f(y)} Q{f(x + length * 0.5)},{f(y - length * 0.32)} '
            f'{f(x + length)},{f(y)} Q{f(x + length * 0.5)},{f(y + length * 0.32)} {f(x)},{f(y)} Z" fill="{BEIGE}" '
            f'stroke="#c9ad78" stroke-width="0.7"/><path d="M{f(x + 2)},{f(y)} L{f(x + length * 0.9)},{f(y)}" '
            f'stroke="{BLUE}" stroke-width="0.9" opacity="0.7"/></g>')


body = [f'<rect width="{W}" height="{H}" fill="url(#ground)"/>']
# a damask-like scatter of little sprigs on the blue
for i in range(260):
    x, y = R.uniform(0, W), R.uniform(0, H)
    if BORDER - 6 < x < W - BORDER + 6 and BORDER - 6 < y < H - BORDER + 6:
        continue
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(R.uniform(1, 2.2))}" fill="{CREAM}" opacity="0.35"/>')

# a vine runs round the border with flowers and leaves along it
mid = BORDER / 2
path_pts = []
perimeter = [(mid, mid), (W - mid, mid), (W - mid, H - mid), (mid, H - mid), (mid, mid)]
def along(t):
    total = 2 * (W - BORDER) + 2 * (H - BORDER)
    d = t * total
    for (x0, y0), (x1, y1) in zip(perimeter, perimeter[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        if d <= seg:
            u = d / seg
            return x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, (x1 - x0) / seg, (y1 - y0) / seg
        d -= seg
    return perimeter[-1][0], perimeter[-1][1], 1, 0

steps = 400
wave = []
for i in range(steps + 1):
    x, y, dx, dy = along(i / steps)
    off = 13 * math.sin(i / steps * 2 * math.pi * 34)
    wave.append(f"{f(x - dy * off)},{f(y + dx * off)}")
body.append(f'<polyline points="{" ".join(wave)}" fill="none" stroke="{BEIGE}" stroke-width="2.2" opacity="0.9"/>')
for i in range(68):
    t = (i + 0.5) / 68
    x, y, dx, dy = along(t)
    side = 1 if i % 2 else -1
    ang = math.degrees(math.atan2(dy, dx))
    body.append(leaf(x, y, 15, ang + 50 * side))
    body.append(leaf(x, y, 12, ang + 180 - 40 * side))
for i in range(34):
    x, y, dx, dy = along(i / 34)
    body.append(flower(x, y, 17 if i % 2 == 0 else 11, 5, R.uniform(0, 72)))
# big corner medallions
for cx, cy in [(mid, mid), (W - mid, mid), (W - mid, H - mid), (mid, H - mid)]:
    body.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="30" fill="{DEEP}" stroke="{BEIGE}" stroke-width="2.5"/>')
    body.append(flower(cx, cy, 30, 8, 10))
    body.append(flower(cx, cy, 15, 5, 40))
# beige rims of the border
body.append(f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" fill="none" stroke="{BEIGE}" stroke-width="3"/>')
body.append(f'<rect x="9" y="9" width="{W - 18}" height="{H - 18}" fill="none" stroke="{BEIGE}" stroke-width="1"/>')

# the white panel
px, py, pw, ph = BORDER, BORDER, W - 2 * BORDER, H - 2 * BORDER
body.append(f'<rect x="{px - 6}" y="{py - 6}" width="{pw + 12}" height="{ph + 12}" fill="{BEIGE}" stroke="#c9ad78" stroke-width="1"/>')
body.append(f'<rect x="{px}" y="{py}" width="{pw}" height="{ph}" fill="url(#paper)" stroke="{BLUE}" stroke-width="2" filter="url(#psh)"/>')
body.append(f'<rect x="{px + 8}" y="{py + 8}" width="{pw - 16}" height="{ph - 16}" fill="none" stroke="{BLUE}" stroke-width="0.8" opacity="0.6"/>')
# small sprigs in the panel's corners
for cx, cy, a in [(px + 8, py + 8, 0), (px + pw - 8, py + 8, 90), (px + pw - 8, py + ph - 8, 180), (px + 8, py + ph - 8, 270)]:
    body.append(f'<g transform="rotate({a} {cx} {cy})"><path d="M{cx},{cy + 34} Q{cx},{cy} {cx + 34},{cy}" fill="none" stroke="{BLUE}" stroke-width="1.4"/>'
                f'<path d="M{cx + 6},{cy + 20} q8,-2 10,-12 M{cx + 20},{cy + 6} q-2,8 -12,10" fill="none" stroke="{BLUE}" stroke-width="1.1"/>'
                f'<circle cx="{cx + 10}" cy="{cy + 10}" r="3" fill="{BLUE}"/></g>')

# title with a flourish under it
cx = W / 2
title = text(cx, 150, "Lexarbor", 62, "url(#tblue)", SERIF, "bold", "middle", 'letter-spacing="3"')
body.append(f'<g filter="url(#tsh)">{title}</g>')
body.append(f'<path d="M{cx - 200},172 C{cx - 120},160 {cx - 60},184 {cx},170 C{cx + 60},184 {cx + 120},160 {cx + 200},172" '
            f'fill="none" stroke="{BLUE}" stroke-width="1.6"/>')
body.append(flower(cx, 171, 9, 5, 0).replace("url(#petal)", BLUE).replace('stroke="#b89660"', f'stroke="{DEEP}"'))
for s in (-1, 1):
    body.append(f'<circle cx="{cx + s * 204}" cy="172" r="3" fill="{BLUE}"/>')

y = 240
for p in PARAGRAPHS:
    para, n = cjk_paragraph(p, px + 50, y, pw - 100, 24, 42)
    body.append(para)
    y += n * 42 + 14


document(W, H, defs, body)
