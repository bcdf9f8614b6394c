"""Level 7: the match choice of the penalty game. Three cartoon footballers
in front of a goal, a prompt to choose a match and three yellow buttons for
the first, second and third match. The stage ends at x = 800."""
import math
from svgkit import *

W, H = 951, 632
R = rng(107)

defs = [
    lin("sky", [(0, "#3a8fe8"), (1, "#bfe4ff")]),
    lin("stand", [(0, "#5a6478"), (1, "#2f3648")]),
    lin("pitch", [(0, "#4fb548"), (1, "#2f8a2c")]),
    rad("skin", [(0, "#ffe0c4"), (1, "#eaa878")], cx=0.4, cy=0.35, r=0.7),
    lin("btn", [(0, "#fff39a"), (0.5, "#ffd21a"), (1, "#e8a400")]),
    lin("banner", [(0, "#1d3f96"), (1, "#0f2460")]),
    rad("ball", [(0, "#ffffff"), (1, "#cfd4da")], cx=0.35, cy=0.3, r=0.8),
    rad("light", [(0, "#ffffff", 1), (1, "#ffffff", 0)]),
    shadow("sh", 3, 4, 3, 0.45),
    blur("crowd", 0.9),
    '<pattern id="net" width="14" height="14" patternUnits="userSpaceOnUse">'
    '<path d="M0,0 L14,14 M14,0 L0,14" stroke="#ffffff" stroke-width="1.2" opacity="0.7"/></pattern>',
]
body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
# floodlights
for x in (60, 740):
    body.append(f'<rect x="{x - 3}" y="10" width="6" height="120" fill="#8a94a8"/><rect x="{x - 28}" y="6" width="56" height="26" rx="3" fill="#d8dee8" stroke="#5a6478"/>')
    body.append(f'<circle cx="{x}" cy="19" r="40" fill="url(#light)" opacity="0.8"/>')
# the stands with a crowd
body.append(f'<path d="M0,60 L{W},60 L{W},236 L0,236 Z" fill="url(#stand)"/>')
body.append('<g filter="url(#crowd)">')
for row in range(9):
    y = 72 + row * 18
    for k in range(0, W, 11):
        x = k + (row % 2) * 5 + R.uniform(-2, 2)
        c = R.choice(["#ff4a4a", "#ffd21a", "#ffffff", "#4a8aff", "#ff9a3a", "#f2c6a0", "#8a5a3a", "#3a3a3a"])
        body.append(f'<circle cx="{f(x)}" cy="{f(y + R.uniform(-2, 2))}" r="4.2" fill="{c}"/>')
body.append('</g>')
body.append(f'<rect x="0" y="226" width="{W}" height="26" fill="#1d3f96"/>')
for k, word in enumerate(["LEXARBOR CUP", "GOAL!", "LEXARBOR CUP", "GOAL!", "LEXARBOR CUP"]):
    body.append(text(80 + k * 190, 245, word, 16, "#ffffff", SANS, "bold", "middle"))

# the pitch with mowing stripes
body.append(f'<rect x="0" y="252" width="{W}" height="{H - 252}" fill="url(#pitch)"/>')
for k in range(7):
    y0 = 252 + k * 56
    body.append(f'<rect x="0" y="{y0}" width="{W}" height="28" fill="#ffffff" opacity="0.06"/>')
body.append('<path d="M-20,420 L970,420" stroke="#fff" stroke-width="4" opacity="0.9"/>')
body.append('<path d="M180,420 L220,330 L580,330 L620,420" stroke="#fff" stroke-width="3" fill="none" opacity="0.9"/>')
body.append('<ellipse cx="400" cy="480" rx="6" ry="3" fill="#fff"/>')

# the goal
gx0, gx1, gtop, gbot = 190, 610, 150, 330
body.append(f'<path d="M{gx0},{gtop} L{gx1},{gtop} L{gx1 - 30},{gtop + 26} L{gx0 + 30},{gtop + 26} Z" fill="url(#net)"/>')
body.append(f'<rect x="{gx0 + 30}" y="{gtop + 26}" width="{gx1 - gx0 - 60}" height="{gbot - gtop - 40}" fill="#d8e6f0" opacity="0.35"/>')
body.append(f'<rect x="{gx0}" y="{gtop}" width="{gx1 - gx0}" height="{gbot - gtop}" fill="url(#net)"/>')
body.append(f'<path d="M{gx0},{gbot} L{gx0},{gtop} L{gx1},{gtop} L{gx1},{gbot}" stroke="#ffffff" stroke-width="9" fill="none" stroke-linejoin="round" filter="url(#sh)"/>')


def footballer(x, y, s, shirt, trim, shorts, number, hair, arm_up=False, ball=False):
    """One cartoon player standing with his feet at (x, y)."""
    g = [f'<g transform="translate({x} {y}) scale({s})" filter="url(#sh)">']
    g.append('<ellipse cx="0" cy="4" rx="46" ry="9" fill="#000" opacity="0.25"/>')
    # legs, socks, boots
    for side in (-1, 1):
        g.append(f'<rect x="{-22 if side < 0 else 6}" y="-92" width="16" height="50" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>')
        g.append(f'<rect x="{-23 if side < 0 else 5}" y="-52" width="18" height="44" rx="3" fill="{trim}" stroke="#222" stroke-width="1.5"/>')
        g.append(f'<rect x="{-23 if side < 0 else 5}" y="-46" width="18" height="6" fill="{shirt}"/>')
        g.append(f'<path d="M{-30 if side < 0 else 2},-10 L{-4 if side < 0 else 26},-10 Q{0 if side < 0 else 32},-2 {-2 if side < 0 else 30},2 '
                 f'L{-30 if side < 0 else 2},2 Z" fill="#111"/>')
    # shorts
    g.append(f'<path d="M-30,-128 L30,-128 L32,-88 L4,-88 L0,-100 L-4,-88 L-32,-88 Z" fill="{shorts}" stroke="#222" stroke-width="2"/>')
    # shirt
    g.append(f'<path d="M-34,-206 Q0,-216 34,-206 L58,-180 L44,-166 L34,-178 L32,-124 L-32,-124 L-34,-178 L-44,-166 L-58,-180 Z" '
             f'fill="{shirt}" stroke="#222" stroke-width="2"/>')
    g.append(f'<path d="M-12,-210 Q0,-198 12,-210" stroke="{trim}" stroke-width="5" fill="none"/>')
    g.append(f'<path d="M-58,-180 L-44,-166 M58,-180 L44,-166" stroke="{trim}" stroke-width="5"/>')
    g.append(text(0, -142, number, 34, trim, SANS, "bold", "middle", 'stroke="#222" stroke-width="1"'))
    # arms
    if arm_up:
        g.append('<path d="M50,-176 Q70,-210 66,-246 L54,-248 Q56,-214 40,-184 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
                 '<circle cx="60" cy="-252" r="10" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>')
    else:
        g.append('<path d="M50,-172 Q62,-146 56,-120 L46,-122 Q50,-146 40,-166 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
                 '<circle cx="51" cy="-116" r="8" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>')
    g.append('<path d="M-50,-172 Q-62,-146 -56,-120 L-46,-122 Q-50,-146 -40,-166 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
             '<circle cx="-51" cy="-116" r="8" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>')
    # head
    g.append('<rect x="-8" y="-222" width="16" height="14" fill="url(#skin)"/>')
    g.append('<ellipse cx="0" cy="-252" rx="30" ry="33" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/>')
    g.append(f'<path d="M-31,-256 Q-34,-292 0,-290 Q34,-292 31,-256 Q24,-276 0,-274 Q-20,-276 -31,-256 Z" fill="{hair}"/>')
    g.append('<ellipse cx="-11" cy="-254" rx="4.5" ry="6" fill="#fff" stroke="#222"/><ellipse cx="11" cy="-254" rx="4.5" ry="6" fill="#fff" stroke="#222"/>'
             '<circle cx="-10" cy="-253" r="2.8" fill="#222"/><circle cx="12" cy="-253" r="2.8" fill="#222"/>'
             '<path d="M-12,-236 Q0,-226 12,-236" stroke="#8a2a1a" stroke-width="3" fill="#fff"/>'
             '<ellipse cx="-20" cy="-240" rx="5" ry="3" fill="#ff8a8a" opacity="0.5"/><ellipse cx="20" cy="-240" rx="5" ry="3" fill="#ff8a8a" opacity="0.5"/>')
    if ball:
        g.append(ball_svg(34, -14, 14))
    g.append('</g>')
    return "".join(g)


def ball_svg(cx, cy, r):
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#ball)" stroke="#222" stroke-width="1.5"/>',
           f'<polygon points="{star(cx, cy, r * 0.42, r * 0.34, 5)}" fill="#222"/>']
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        out.append(f'<circle cx="{f(cx + r * 0.85 * math.cos(a))}" cy="{f(cy + r * 0.85 * math.sin(a))}" r="{f(r * 0.22)}" fill="#222"/>')
    return "".join(out)


body.append(footballer(250, 470, 0.95, "#e8242a", "#ffffff", "#ffffff", "9", "#3a2a1a", arm_up=True))
body.append(footballer(400, 490, 1.05, "#1d5fe0", "#ffd21a", "#0f2460", "10", "#1a1a1a", ball=True))
body.append(footballer(550, 470, 0.95, "#ffd21a", "#1d8a3a", "#1d8a3a", "7", "#7a4a1a"))

# prompt banner
body.append('<g filter="url(#sh)"><rect x="150" y="12" width="500" height="54" rx="27" fill="url(#banner)" stroke="#ffd21a" stroke-width="3"/></g>')
body.append(text(400, 49, "点球大战  请选择一场比赛", 28, "#ffffff", SANS_CJK, "bold", "middle"))

# three yellow buttons
for k, label in enumerate(["第一场比赛", "第二场比赛", "第三场比赛"]):
    x = 60 + k * 240
    body.append(f'<g filter="url(#sh)"><rect x="{x}" y="526" width="200" height="66" rx="16" fill="url(#btn)" stroke="#a06a00" stroke-width="3"/></g>')
    body.append(f'<rect x="{x + 10}" y="532" width="180" height="22" rx="10" fill="#ffffff" opacity="0.35"/>')
    body.append(text(x + 100, 570, label, 28, "#7a2a00", SANS_CJK, "bold", "middle"))
# the pointer rests on the first button
body.append('<g transform="translate(220 572)" filter="url(#sh)"><path d="M0,0 L0,30 L8,23 L14,36 L19,34 L13,21 L23,21 Z" fill="#fff" stroke="#000" stroke-width="1.6"/></g>')

document(W, H, defs, body)
