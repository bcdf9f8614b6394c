"""Title picture: a misty, green-lit fantasy forest, a huge trunk behind,
giant pink bell flowers, grass and a path in front, and the title set
vertically down the middle. The main window shows only the top left
409 x 615 pixels, so everything that matters stays inside that."""
import math
from svgkit import *

W, H = 453, 628
VIS_W, VIS_H = 409, 615
R = rng(3)
defs, body = [], []

defs += [
    lin("sky", [(0, "#f4fbd8"), (0.35, "#b9e09a"), (0.7, "#5f9f62"), (1, "#23502d")]),
    rad("glow", [(0, "#fffbe6", 0.95), (0.5, "#f3f7c0", 0.45), (1, "#f3f7c0", 0)], cx=0.55, cy=0.05, r=0.7),
    lin("bark", [(0, "#1c1e0e"), (0.18, "#4a4a24"), (0.42, "#8a8450"), (0.55, "#6f6c3c"),
                 (0.8, "#3b3220"), (1, "#17130b")], x1=0, y1=0, x2=1, y2=0),
    lin("rootbark", [(0, "#5e5a32"), (0.5, "#3c3a20"), (1, "#1c1b0e")]),
    lin("barklight", [(0, "#d9f0a0", 0.35), (0.5, "#d9f0a0", 0.05), (1, "#d9f0a0", 0)]),
    lin("ground", [(0, "#7fb552"), (0.4, "#4f8e34"), (1, "#1f4a1c")]),
    lin("path", [(0, "#f1ecc0"), (0.5, "#d8c98e"), (1, "#a98f5a")]),
    rad("bell", [(0, "#fff0f7"), (0.45, "#ff9cc8"), (0.85, "#e0508f"), (1, "#b32e6c")], cx=0.35, cy=0.3, r=0.8),
    rad("mouth", [(0, "#7a1442"), (0.7, "#c23f7c"), (1, "#f07ab0")]),
    rad("vign", [(0, "#000", 0), (0.7, "#000", 0), (1, "#0a2010", 0.55)], cx=0.45, cy=0.48, r=0.75),
    lin("ray", [(0, "#fffde8", 0.55), (1, "#fffde8", 0)]),
    lin("title", [(0, "#7fc4ff"), (0.45, "#1d63ff"), (1, "#0a1fb0")]),
    blur("b1", 1.2), blur("b3", 3), blur("b6", 6), blur("b12", 12),
    shadow("tsh", 2, 3, 2.5, 0.7),
]

body.append(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
body.append(f'<rect width="{W}" height="{H}" fill="url(#glow)"/>')

# far trees fading into the mist
for i in range(9):
    x = R.uniform(-20, W)
    w = R.uniform(14, 40)
    shade = ["#8db894", "#7aa886", "#9cc39b", "#6f9c7c"][i % 4]
    body.append(f'<path d="M{f(x)},0 L{f(x + w)},0 L{f(x + w * 1.25)},{H * 0.82} '
                f'L{f(x - w * 0.25)},{H * 0.82} Z" fill="{shade}" opacity="0.55" filter="url(#b3)"/>')
# a second, nearer rank
for x, w in [(18, 46), (352, 52), (-30, 40), (415, 44)]:
    body.append(f'<path d="M{x},0 L{x + w},0 Q{x + w + 6},{H * 0.5} {x + w + 22},{H * 0.8} '
                f'L{x - 22},{H * 0.8} Q{x - 6},{H * 0.5} {x},0 Z" fill="#4f7f55" opacity="0.75" filter="url(#b1)"/>')

# light falling through the canopy
for x0, spread, op in [(230, 70, 0.5), (300, 50, 0.35), (150, 40, 0.3), (360, 30, 0.3)]:
    body.append(f'<polygon points="{x0 - 12},0 {x0 + 12},0 {x0 + spread},{H * 0.85} {x0 - spread * 0.4},{H * 0.85}" '
                f'fill="url(#ray)" opacity="{op}" filter="url(#b6)"/>')

# the huge trunk, roots spreading over the ground
tx0, tx1 = 92, 318
trunk = (f"M{tx0},0 L{tx1},0 C{tx1 - 6},160 {tx1 + 6},300 {tx1 + 16},400 "
         f"C{tx1 + 30},450 {tx1 + 70},470 {tx1 + 110},492 L{tx1 + 40},496 C{tx1 + 20},490 {tx1 + 5},480 {tx1 - 10},476 "
         f"C{tx1 - 5},490 {tx1 + 10},505 {tx1 + 30},516 L{tx1 - 40},510 C{tx1 - 50},498 {tx1 - 60},490 {215},486 "
         f"L{190},486 C{150},492 {130},505 {100},516 L{40},512 C{60},500 {72},490 {86},474 "
         f"C{60},482 {30},490 {-10},494 L{-10},480 C{40},462 {70},440 {80},400 "
         f"C{86},300 {96},160 {tx0},0 Z")
body.append(f'<path d="{trunk}" fill="url(#bark)"/>')
# bark furrows
for i in range(26):
    x = R.uniform(tx0 + 8, tx1 - 8)
    pts = []
    y = R.uniform(-20, 200)
    length = R.uniform(120, 330)
    steps = 8
    for s in range(steps + 1):
        yy = y + length * s / steps
        spread = (yy / 480) ** 3 * 25 * (1 if x > 205 else -1)
        pts.append(f"{f(x + spread + R.uniform(-4, 4))},{f(yy)}")
    dark = R.random() < 0.7
    body.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{"#1d170c" if dark else "#a8986a"}" '
                f'stroke-width="{f(R.uniform(1.2, 3.2) if dark else R.uniform(0.8, 1.5))}" '
                f'stroke-linecap="round" opacity="{0.6 if dark else 0.5}"/>')
# knot hole
body.append('<ellipse cx="255" cy="250" rx="17" ry="28" fill="#1a140b"/>')
body.append('<ellipse cx="257" cy="252" rx="11" ry="20" fill="#0c0905"/>')
body.append('<path d="M236,235 Q255,205 275,238" fill="none" stroke="#a89466" stroke-width="3" opacity="0.6"/>')
# moss
for i in range(22):
    x = R.uniform(tx0, tx1)
    y = R.uniform(280, 480)
    body.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(R.uniform(8, 24))}" ry="{f(R.uniform(4, 10))}" '
                f'fill="{R.choice(["#6d9b3a", "#87b24a", "#4e7d2c"])}" opacity="0.55" filter="url(#b3)"/>')
# sunlit left edge of the trunk
body.append(f'<path d="M{tx0 + 14},0 L{tx0 + 70},0 C{tx0 + 60},200 {tx0 + 50},350 {tx0 + 30},470 L{tx0 - 6},470 '
            f'C{tx0},320 {tx0 + 8},160 {tx0 + 14},0 Z" fill="url(#barklight)" filter="url(#b6)"/>')

# canopy leaves hanging in at the top
for i in range(46):
    x = R.uniform(-20, W + 20)
    y = R.uniform(-30, 40 + 40 * abs(math.sin(x / 60)))
    r = R.uniform(14, 34)
    c = R.choice(["#2f5e2a", "#3e7433", "#54913f", "#1f4a22", "#6aa84b"])
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{c}" opacity="0.9"/>')
for i in range(40):
    x = R.uniform(0, W)
    y = R.uniform(0, 70)
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(R.uniform(2, 6))}" fill="#d8f59a" opacity="0.6"/>')
# hanging vines
for x in [60, 118, 332, 372]:
    length = R.uniform(120, 260)
    body.append(f'<path d="M{x},20 C{x + 10},{length * 0.4} {x - 12},{length * 0.7} {x + 4},{length}" fill="none" '
                f'stroke="#2e5a26" stroke-width="2.2"/>')
    for k in range(8):
        yy = 40 + k * (length - 40) / 8
        body.append(f'<ellipse cx="{f(x + R.uniform(-6, 6))}" cy="{f(yy)}" rx="6" ry="3" fill="#5f9a3e" '
                    f'transform="rotate({R.choice([-35, 35])} {f(x)} {f(yy)})"/>')

# mist drifting across the trunk
for cx, cy, rx, ry, op in [(200, 330, 260, 40, 0.45), (120, 420, 200, 35, 0.5), (320, 400, 170, 30, 0.45),
                           (230, 180, 220, 26, 0.28), (60, 250, 120, 30, 0.35), (400, 300, 120, 30, 0.35)]:
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#f4fbf0" opacity="{op}" filter="url(#b12)"/>')

# ground, the path and grass
body.append(f'<path d="M-10,478 C80,462 160,470 230,480 C310,470 390,462 {W + 10},474 L{W + 10},{H} L-10,{H} Z" fill="url(#ground)"/>')
# roots spreading from the trunk into the grass
def root(x0, y0, cx, cy, x1, y1, w):
    return (f'<path d="M{x0 - w},{y0} Q{cx},{cy - w * 0.6} {x1},{y1} Q{cx},{cy + w * 0.6} {x0 + w},{y0 + w * 0.4} Z" '
            f'fill="url(#rootbark)" stroke="#1a140b" stroke-width="1"/>')


for args in [(104, 456, 60, 478, 4, 496, 26), (140, 466, 110, 494, 62, 520, 20), (178, 472, 168, 494, 150, 512, 13),
             (306, 456, 356, 478, 426, 490, 26), (276, 466, 304, 496, 344, 522, 20), (242, 474, 250, 494, 264, 508, 12)]:
    body.append(root(*args))
    x0, y0, cx, cy, x1, y1, w = args
    body.append(f'<path d="M{x0},{y0 - w * 0.5} Q{cx},{cy - w * 0.55} {x1},{y1}" fill="none" stroke="#9c9460" '
                f'stroke-width="2" opacity="0.55" stroke-linecap="round"/>')
body.append('<ellipse cx="205" cy="478" rx="120" ry="14" fill="#2a3a1a" opacity="0.35" filter="url(#b3)"/>')
body.append('<path d="M192,488 C202,486 222,486 232,489 C250,520 300,560 330,628 L88,628 C130,580 170,530 192,488 Z" fill="url(#path)"/>')
body.append('<path d="M196,492 C205,490 218,490 226,492 C240,520 262,560 270,628 L150,628 C170,570 188,530 196,492 Z" fill="#fbf6d8" opacity="0.45" filter="url(#b3)"/>')
for i in range(30):  # pebbles on the path
    t = R.random()
    y = 495 + t * 130
    half = 20 + t * 110
    x = 211 + (t ** 1.5) * 5 + R.uniform(-half, half) * 0.8
    body.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(1.5 + t * 4)}" ry="{f(1 + t * 2)}" fill="#9c8755" opacity="0.7"/>')
greens = ["#2f6b22", "#3f8a2c", "#5aa53a", "#7cc24e", "#245a1c", "#a2d86a"]
for i in range(420):
    x = R.uniform(-10, W + 10)
    base = R.uniform(480, H + 10)
    # keep the middle of the path clear
    t = (base - 488) / 140
    if abs(x - 211) < (20 + t * 110) * 0.85:
        continue
    h = R.uniform(10, 28) * (0.6 + t)
    lean = R.uniform(-8, 8) * (0.6 + t)
    w = R.uniform(1.5, 3.5) * (0.6 + t)
    body.append(f'<path d="M{f(x - w)},{f(base)} Q{f(x + lean * 0.3)},{f(base - h * 0.6)} {f(x + lean)},{f(base - h)} '
                f'Q{f(x + lean * 0.3 + w * 0.5)},{f(base - h * 0.5)} {f(x + w)},{f(base)} Z" fill="{R.choice(greens)}"/>')
for i in range(40):  # small white and yellow flowers in the grass
    x = R.uniform(0, VIS_W)
    y = R.uniform(500, 600)
    if abs(x - 211) < 30 + (y - 488) * 0.8:
        continue
    c = R.choice(["#ffffff", "#fff3a0", "#ffd6ec"])
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(R.uniform(1.6, 3))}" fill="{c}"/>')


def bell(cx, top, size, tilt, open_=1.0):
    """A giant bell flower hanging from its stalk at (cx, top)."""
    s = size
    g = [f'<g transform="rotate({tilt} {f(cx)} {f(top)})">']
    # calyx
    g.append(f'<path d="M{f(cx - s * 0.18)},{f(top + s * 0.05)} L{f(cx)},{f(top - s * 0.08)} L{f(cx + s * 0.18)},{f(top + s * 0.05)} '
             f'L{f(cx + s * 0.08)},{f(top + s * 0.18)} L{f(cx - s * 0.08)},{f(top + s * 0.18)} Z" fill="#4d8a2f"/>')
    rim_y = top + s * 1.05
    half = s * 0.55 * open_
    body_path = (f"M{f(cx - s * 0.16)},{f(top + s * 0.08)} "
                 f"C{f(cx - s * 0.34)},{f(top + s * 0.35)} {f(cx - s * 0.32)},{f(top + s * 0.8)} {f(cx - half)},{f(rim_y)} ")
    # scalloped mouth, five lobes
    lobes = 5
    for k in range(lobes):
        x_a = cx - half + (2 * half) * k / lobes
        x_b = cx - half + (2 * half) * (k + 1) / lobes
        body_path += f"Q{f((x_a + x_b) / 2)},{f(rim_y + s * 0.16)} {f(x_b)},{f(rim_y)} "
    body_path += (f"C{f(cx + s * 0.32)},{f(top + s * 0.8)} {f(cx + s * 0.34)},{f(top + s * 0.35)} "
                  f"{f(cx + s * 0.16)},{f(top + s * 0.08)} Z")
    g.append(f'<path d="{body_path}" fill="url(#bell)" stroke="#b0326d" stroke-width="1"/>')
    # veins
    for k in (-0.6, -0.25, 0.1, 0.45):
        g.append(f'<path d="M{f(cx + k * s * 0.2)},{f(top + s * 0.15)} Q{f(cx + k * s * 0.45)},{f(top + s * 0.6)} '
                 f'{f(cx + k * half * 1.05)},{f(rim_y + s * 0.05)}" fill="none" stroke="#d74c8c" stroke-width="0.9" opacity="0.55"/>')
    g.append(f'<ellipse cx="{f(cx)}" cy="{f(rim_y + s * 0.04)}" rx="{f(half * 0.9)}" ry="{f(s * 0.1)}" fill="url(#mouth)"/>')
    # pistil
    g.append(f'<path d="M{f(cx)},{f(rim_y)} L{f(cx + s * 0.02)},{f(rim_y + s * 0.26)}" stroke="#f7e27a" stroke-width="{f(max(1, s * 0.03))}"/>')
    g.append(f'<circle cx="{f(cx + s * 0.02)}" cy="{f(rim_y + s * 0.27)}" r="{f(s * 0.045)}" fill="#ffd23a"/>')
    # highlight
    g.append(f'<path d="M{f(cx - s * 0.12)},{f(top + s * 0.2)} C{f(cx - s * 0.24)},{f(top + s * 0.45)} {f(cx - s * 0.26)},{f(top + s * 0.7)} '
             f'{f(cx - s * 0.34)},{f(top + s * 0.92)}" fill="none" stroke="#fff" stroke-width="{f(s * 0.05)}" opacity="0.55" stroke-linecap="round"/>')
    g.append('</g>')
    return "".join(g)


def stalk(d, width=5):
    return (f'<path d="{d}" fill="none" stroke="#2f6a22" stroke-width="{width}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#6fae45" stroke-width="{width * 0.35}" stroke-linecap="round" opacity="0.8"/>')


def leaf(x, y, length, angle, color="#3f8a2c"):
    return (f'<g transform="rotate({angle} {f(x)} {f(y)})"><path d="M{f(x)},{f(y)} Q{f(x + length * 0.5)},{f(y - length * 0.28)} '
            f'{f(x + length)},{f(y)} Q{f(x + length * 0.5)},{f(y + length * 0.28)} {f(x)},{f(y)} Z" fill="{color}"/>'
            f'<path d="M{f(x)},{f(y)} L{f(x + length * 0.95)},{f(y)}" stroke="#a9d77a" stroke-width="1" opacity="0.6"/></g>')


# left plant: a tall arching stalk with three bells
body.append(stalk("M30,628 C20,520 40,380 110,330 C140,312 160,318 170,330", 7))
body.append(stalk("M70,372 C80,380 84,392 86,402", 3))
body.append(stalk("M128,322 C136,330 140,340 140,350", 3))
body.append(leaf(34, 520, 70, -50))
body.append(leaf(28, 470, 60, -140, "#2f6b22"))
body.append(leaf(48, 410, 55, -30, "#4e9a35"))
body.append(bell(170, 330, 78, -8))
body.append(bell(140, 350, 52, 12))
body.append(bell(86, 402, 64, 6))
# right plant
body.append(stalk("M392,628 C400,520 392,420 340,360 C322,342 300,338 290,344", 7))
body.append(stalk("M360,392 C352,400 350,412 352,420", 3))
body.append(leaf(392, 540, 64, -120))
body.append(leaf(396, 480, 56, -40, "#4e9a35"))
body.append(bell(290, 344, 70, 10))
body.append(bell(352, 420, 58, -6))
# low bells in the grass at the front
body.append(stalk("M2,628 C10,600 30,580 52,572", 5))
body.append(bell(52, 572, 44, -20))
body.append(stalk("M404,628 C400,605 386,590 366,584", 5))
body.append(bell(366, 584, 36, 18))

# foreground leaves framing the bottom corners
for x, y, l, a, c in [(-10, 610, 90, -30, "#1f4a1c"), (-5, 590, 80, -60, "#2a5a22"),
                      (420, 612, 90, -150, "#1f4a1c"), (410, 600, 70, -120, "#2a5a22")]:
    body.append(leaf(x, y, l, a, c))

# glowing spores in the air
for i in range(45):
    x = R.uniform(0, VIS_W)
    y = R.uniform(60, 560)
    body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(R.uniform(1, 2.6))}" fill="#fbffd0" opacity="{f(R.uniform(0.5, 0.95))}"/>')
    if R.random() < 0.3:
        body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="6" fill="#fbffd0" opacity="0.35" filter="url(#b3)"/>')

body.append(f'<rect width="{W}" height="{H}" fill="url(#vign)"/>')

# the title, one letter above the other down the middle of the visible part
letters = "Lexarbor"
cx = VIS_W / 2
top, pitch = 78, 68.5
glyphs = []
for i, ch in enumerate(letters):
    y = top + i * pitch
    glyphs.append(text(cx, y, ch, 72, family=SERIF, weight="bold", anchor="middle"))
halo = "".join(glyphs).replace('fill="#000"', 'fill="#ffffff"')
body.append(f'<g stroke="#ffffff" stroke-width="9" stroke-linejoin="round" opacity="0.75" filter="url(#b3)">{halo}</g>')
body.append(f'<g stroke="#ffffff" stroke-width="4" stroke-linejoin="round">{halo}</g>')
body.append('<g filter="url(#tsh)">' + "".join(glyphs).replace('fill="#000"', 'fill="url(#title)"')
            .replace("<text ", '<text stroke="#06148a" stroke-width="1.2" ') + '</g>')

document(W, H, defs, body)
