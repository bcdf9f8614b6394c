"""Level 3: the word-matching game. Four magenta flowers on a blue band,
each over a Chinese gloss; the English word to match; the count of correct
answers; a meadow with butterflies. The stage shows only x < 800."""
import math
from svgkit import *

W, H = 1003, 615
R = rng(103)
GLOSSES = ["营救", "废墟", "幸存者", "灾难"]
WORD = "survivor"

defs = [
    lin("sky", [(0, "#9fd8ff"), (1, "#e6f6ff")]),
    lin("band", [(0, "#1b4fb5"), (0.5, "#2f6fe0"), (1, "#173f96")]),
    lin("meadow", [(0, "#9ddc5a"), (0.5, "#5fb83a"), (1, "#3a8a26")]),
    lin("hill", [(0, "#b8e878"), (1, "#7cc648")]),
    rad("petal", [(0, "#ffd0f4"), (0.45, "#f04fd0"), (1, "#a8108c")], cx=0.5, cy=0.9, r=0.9),
    rad("heart", [(0, "#fff7a0"), (1, "#f0a818")]),
    lin("sign", [(0, "#fffdf4"), (1, "#f3e8c8")]),
    lin("wood", [(0, "#b77a3e"), (1, "#7b4a20")]),
    lin("label", [(0, "#ffffff"), (1, "#dfeaff")]),
    rad("sun", [(0, "#fffbd0"), (0.6, "#ffe25a"), (1, "#ffc21a")]),
    shadow("sh", 2, 3, 2.5, 0.4),
    blur("b2", 2),
]
body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']

# header strip
body.append(f'<circle cx="930" cy="46" r="36" fill="url(#sun)"/>')
for cx, cy, s in [(470, 40, 1.0), (860, 70, 0.8), (330, 30, 0.7)]:
    body.append(f'<g opacity="0.9" transform="translate({cx} {cy}) scale({s})"><ellipse cx="0" cy="0" rx="46" ry="16" fill="#fff"/>'
                f'<circle cx="-18" cy="-8" r="16" fill="#fff"/><circle cx="10" cy="-12" r="20" fill="#fff"/></g>')
body.append('<g filter="url(#sh)"><rect x="18" y="14" width="250" height="52" rx="26" fill="#ff7a1a" stroke="#fff" stroke-width="3"/>'
            + text(143, 50, "第三关  单词配对", 26, "#fff", SANS_CJK, "bold", "middle") + '</g>')
body.append('<g filter="url(#sh)"><rect x="560" y="14" width="220" height="52" rx="12" fill="#fff" stroke="#2f6fe0" stroke-width="3"/>'
            + text(580, 50, "答对：", 26, "#173f96", SANS_CJK, "bold")
            + text(660, 51, "7", 32, "#e0167a", SANS, "bold")
            + text(690, 50, "/ 20", 24, "#173f96", SANS, "bold") + '</g>')

# the blue band with a ripple pattern
body.append('<rect x="0" y="84" width="1003" height="250" fill="url(#band)"/>')
for i in range(7):
    y = 100 + i * 34
    d = f"M0,{y} " + " ".join(f"Q{x + 25},{y - 8} {x + 50},{y}" for x in range(0, 1003, 50))
    body.append(f'<path d="{d}" fill="none" stroke="#5c94ff" stroke-width="1.5" opacity="0.35"/>')
body.append('<rect x="0" y="84" width="1003" height="5" fill="#9cc2ff"/><rect x="0" y="329" width="1003" height="5" fill="#0f2f73"/>')


def flower(cx, cy, r, rot):
    g = [f'<g transform="rotate({rot} {cx} {cy})" filter="url(#sh)">']
    for k in range(6):
        a = 60 * k
        g.append(f'<path d="M{cx},{cy} C{cx - r * 0.55},{cy - r * 0.4} {cx - r * 0.45},{cy - r * 1.05} {cx},{cy - r * 1.1} '
                 f'C{cx + r * 0.45},{cy - r * 1.05} {cx + r * 0.55},{cy - r * 0.4} {cx},{cy} Z" fill="url(#petal)" '
                 f'stroke="#8a0a72" stroke-width="1.2" transform="rotate({a} {cx} {cy})"/>')
        g.append(f'<path d="M{cx},{cy - r * 0.25} L{cx},{cy - r * 0.85}" stroke="#ffd6f6" stroke-width="2" opacity="0.6" '
                 f'transform="rotate({a} {cx} {cy})"/>')
    g.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.3}" fill="url(#heart)" stroke="#c77a00" stroke-width="1"/>')
    for k in range(8):
        a = math.radians(45 * k)
        g.append(f'<circle cx="{f(cx + r * 0.17 * math.cos(a))}" cy="{f(cy + r * 0.17 * math.sin(a))}" r="2" fill="#b35f00"/>')
    g.append('</g>')
    return "".join(g)


xs = [105, 300, 495, 690]
for i, (x, gloss) in enumerate(zip(xs, GLOSSES)):
    # stem and leaves
    body.append(f'<path d="M{x},{200} C{x - 6},{230} {x + 6},{250} {x},{272}" stroke="#2f8a24" stroke-width="6" fill="none"/>')
    body.append(f'<path d="M{x},240 q-30,-14 -38,6 q22,8 38,-6 Z M{x},232 q30,-16 38,4 q-22,10 -38,-4 Z" fill="#45a83a"/>')
    body.append(flower(x, 160, 58, 8 * (i - 1.5)))
    # the gloss card under the flower
    body.append(f'<g filter="url(#sh)"><rect x="{x - 72}" y="268" width="144" height="50" rx="10" fill="url(#label)" '
                f'stroke="#ffd000" stroke-width="3"/>' + text(x, 303, gloss, 28, "#173f96", SERIF_CJK, "bold", "middle") + '</g>')
    if i == 2:  # the one the pointer hovers over glows
        body.append(f'<rect x="{x - 76}" y="264" width="152" height="58" rx="12" fill="none" stroke="#fff36a" stroke-width="3" opacity="0.9"/>')

# meadow: hills, grass, flowers
body.append('<path d="M0,380 C150,340 300,360 420,380 C560,400 700,350 1003,370 L1003,615 L0,615 Z" fill="url(#hill)"/>')
body.append('<path d="M0,420 C200,400 380,430 560,420 C740,410 860,430 1003,415 L1003,615 L0,615 Z" fill="url(#meadow)"/>')
body.append('<rect x="0" y="334" width="1003" height="60" fill="#e6f6ff" opacity="0.35"/>')
for i in range(260):
    x = R.uniform(0, W)
    y = R.uniform(420, H + 5)
    h = R.uniform(8, 20) * (0.6 + (y - 420) / 200)
    c = R.choice(["#2f8a24", "#4fae34", "#7fd04a", "#3a9a2a"])
    body.append(f'<path d="M{f(x - 2)},{f(y)} Q{f(x)},{f(y - h * 0.6)} {f(x + R.uniform(-5, 5))},{f(y - h)} Q{f(x + 1)},{f(y - h * 0.5)} {f(x + 2)},{f(y)} Z" fill="{c}"/>')
for i in range(70):
    x, y = R.uniform(0, W), R.uniform(430, H)
    c = R.choice(["#ffffff", "#ffe54a", "#ff7ab8", "#ffa0e0", "#b48bff"])
    r = R.uniform(3, 6)
    body.append(f'<g><circle cx="{f(x - r * 0.6)}" cy="{f(y)}" r="{f(r * 0.6)}" fill="{c}"/><circle cx="{f(x + r * 0.6)}" cy="{f(y)}" r="{f(r * 0.6)}" fill="{c}"/>'
                f'<circle cx="{f(x)}" cy="{f(y - r * 0.6)}" r="{f(r * 0.6)}" fill="{c}"/><circle cx="{f(x)}" cy="{f(y + r * 0.6)}" r="{f(r * 0.6)}" fill="{c}"/>'
                f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.4)}" fill="#f0a818"/></g>')

# the English word to match, on a signboard in the meadow
body.append('<rect x="384" y="470" width="14" height="120" fill="url(#wood)"/><rect x="602" y="470" width="14" height="120" fill="url(#wood)"/>')
body.append('<g filter="url(#sh)"><rect x="300" y="372" width="400" height="110" rx="18" fill="url(#sign)" stroke="#b77a3e" stroke-width="6"/></g>')
body.append(text(500, 400, "请找出这个单词的中文意思", 18, "#7b4a20", SANS_CJK, "normal", "middle"))
body.append(text(500, 462, WORD, 56, "#d0106e", SERIF, "bold", "middle"))


def butterfly(x, y, s, rot, c1, c2):
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s})" filter="url(#sh)">'
            f'<path d="M0,0 C-10,-30 -44,-36 -40,-10 C-38,4 -14,4 0,0 Z" fill="{c1}" stroke="#302040" stroke-width="1.5"/>'
            f'<path d="M0,0 C10,-30 44,-36 40,-10 C38,4 14,4 0,0 Z" fill="{c1}" stroke="#302040" stroke-width="1.5"/>'
            f'<path d="M0,2 C-8,20 -30,26 -28,10 C-26,4 -10,2 0,2 Z" fill="{c2}" stroke="#302040" stroke-width="1.5"/>'
            f'<path d="M0,2 C8,20 30,26 28,10 C26,4 10,2 0,2 Z" fill="{c2}" stroke="#302040" stroke-width="1.5"/>'
            f'<circle cx="-24" cy="-14" r="5" fill="#fff" opacity="0.8"/><circle cx="24" cy="-14" r="5" fill="#fff" opacity="0.8"/>'
            f'<ellipse cx="0" cy="2" rx="3" ry="14" fill="#302040"/>'
            f'<path d="M-1,-11 Q-6,-24 -12,-26 M1,-11 Q6,-24 12,-26" stroke="#302040" stroke-width="1.5" fill="none"/></g>')


body.append(butterfly(150, 470, 1.0, -15, "#ffb21a", "#ff6a1a"))
body.append(butterfly(760, 450, 0.8, 20, "#7ad0ff", "#2f6fe0"))
body.append(butterfly(230, 560, 0.7, 10, "#ff8ad8", "#d0106e"))
body.append(butterfly(900, 520, 0.9, -10, "#c8ff6a", "#5fb83a"))
body.append(butterfly(690, 560, 0.6, -25, "#fff36a", "#ffb21a"))
# a flight path of dots behind one butterfly
body.append('<path d="M40,520 C80,470 110,500 130,480" fill="none" stroke="#fff" stroke-width="2" stroke-dasharray="3 6" opacity="0.8"/>')

document(W, H, defs, body)
