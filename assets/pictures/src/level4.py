"""Level 4: the card-turning game. A heading with the level and the game
over a 6 x 6 grid of grey cards on green; two cards are turned up, an
English word and its gloss."""
from svgkit import *

W, H = 890, 627
R = rng(104)
COLS = ROWS = 6
CW, CH, GAP = 100, 78, 10
X0, Y0 = 75, 96
TURNED = {(1, 2): ("ancient", SERIF), (4, 3): ("古代的", SERIF_CJK)}
MATCHED = {(0, 0), (3, 1), (5, 4), (2, 5)}

defs = [
    rad("felt", [(0, "#3fae4a"), (0.7, "#23853a"), (1, "#135c26")], cx=0.45, cy=0.5, r=0.75),
    lin("card", [(0, "#e4e6ea"), (0.5, "#b5b9c1"), (1, "#8c919b")], x1=0, y1=0, x2=1, y2=1),
    lin("face", [(0, "#ffffff"), (1, "#fff3c8")]),
    lin("head", [(0, "#ffe27a"), (1, "#f5a400")]),
    lin("ribbon", [(0, "#e8363a"), (1, "#a8151c")]),
    shadow("sh", 3, 4, 3, 0.45),
    shadow("tsh", 1, 2, 1, 0.5),
    '<pattern id="weave" width="6" height="6" patternUnits="userSpaceOnUse">'
    '<path d="M0,6 L6,0" stroke="#ffffff" stroke-width="0.6" opacity="0.06"/></pattern>',
]
body = [f'<rect width="{W}" height="{H}" fill="url(#felt)"/>', f'<rect width="{W}" height="{H}" fill="url(#weave)"/>']
body.append(f'<rect x="8" y="8" width="{W - 16}" height="{H - 16}" rx="14" fill="none" stroke="#0d4a1c" stroke-width="4" opacity="0.6"/>')

# heading: a ribbon with the level and the game's name
body.append('<g filter="url(#sh)">'
            '<path d="M170,22 L140,52 L170,82 L210,82 L210,22 Z" fill="#8a1016"/>'
            '<path d="M630,22 L660,52 L630,82 L590,82 L590,22 Z" fill="#8a1016"/>'
            '<rect x="190" y="14" width="420" height="60" rx="8" fill="url(#ribbon)" stroke="#ffd24a" stroke-width="3"/></g>')
body.append(f'<g filter="url(#tsh)">{text(400, 56, "第四关  翻牌找朋友", 32, "#fff", SANS_CJK, "bold", "middle")}</g>')
# small counters either side of the heading
body.append('<g filter="url(#sh)"><rect x="20" y="24" width="110" height="44" rx="10" fill="#0f5a24" stroke="#9fe07a" stroke-width="2"/></g>'
            + text(34, 54, "配对：4", 20, "#fff", SANS_CJK, "bold"))
body.append('<g filter="url(#sh)"><rect x="670" y="24" width="112" height="44" rx="10" fill="#0f5a24" stroke="#9fe07a" stroke-width="2"/></g>'
            + text(684, 54, "步数：23", 20, "#fff", SANS_CJK, "bold"))

for r in range(ROWS):
    for c in range(COLS):
        x, y = X0 + c * (CW + GAP), Y0 + r * (CH + GAP)
        if (c, r) in MATCHED:
            body.append(f'<rect x="{x + 3}" y="{y + 3}" width="{CW - 6}" height="{CH - 6}" rx="8" fill="#000" opacity="0.12" '
                        f'stroke="#9fe07a" stroke-width="1.5" stroke-dasharray="6 5"/>')
            continue
        if (c, r) in TURNED:
            word, face = TURNED[(c, r)]
            body.append(f'<g filter="url(#sh)"><rect x="{x - 4}" y="{y - 4}" width="{CW + 8}" height="{CH + 8}" rx="10" '
                        f'fill="url(#face)" stroke="#ff8a00" stroke-width="4"/></g>')
            size = 26 if face == SERIF else 24
            body.append(text(x + CW / 2, y + CH / 2 + 9, word, size, "#c0141c" if face == SERIF else "#1d3f96",
                             face, "bold", "middle"))
            continue
        body.append(f'<g filter="url(#sh)"><rect x="{x}" y="{y}" width="{CW}" height="{CH}" rx="8" fill="url(#card)" '
                    f'stroke="#5d626b" stroke-width="1.5"/></g>')
        body.append(f'<rect x="{x + 7}" y="{y + 7}" width="{CW - 14}" height="{CH - 14}" rx="5" fill="none" stroke="#f4f5f7" '
                    f'stroke-width="1.5" opacity="0.8"/>')
        cx, cy = x + CW / 2, y + CH / 2
        body.append(f'<polygon points="{cx},{cy - 20} {cx + 16},{cy} {cx},{cy + 20} {cx - 16},{cy}" fill="#9ea3ac" stroke="#ffffff" '
                    f'stroke-width="1.5" opacity="0.9"/>')
        body.append(f'<circle cx="{cx}" cy="{cy}" r="5" fill="#ffffff" opacity="0.85"/>')
        body.append(f'<path d="M{x + 4},{y + 12} Q{x + 4},{y + 4} {x + 12},{y + 4} L{x + CW * 0.6},{y + 4}" stroke="#fff" '
                    f'stroke-width="2" fill="none" opacity="0.7"/>')

# the pointer, just after turning the second card
hx, hy = X0 + 4 * (CW + GAP) + CW + 2, Y0 + 3 * (CH + GAP) + CH + 30
body.append(f'<g transform="translate({hx} {hy}) rotate(-20)" filter="url(#sh)">'
            '<path d="M0,0 L0,-26 Q0,-32 6,-32 Q12,-32 12,-26 L12,-6 L14,-8 Q20,-12 24,-6 L26,-4 Q32,-8 36,-2 L38,0 Q44,-2 46,4 '
            'L46,22 Q46,40 30,44 L12,44 Q2,42 -4,30 L-14,12 Q-18,4 -10,2 Q-4,0 0,8 Z" fill="#fff" stroke="#222" stroke-width="2.2"/></g>')

document(W, H, defs, body)
