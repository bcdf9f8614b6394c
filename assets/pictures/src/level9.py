"""Level 9: the platform-jumping game. A small figure on floating
platforms, watermelons labelled with Chinese glosses, the English word at
the top centre, score and lives, a tortoise on the ground and an arrow
pointing right. The stage ends at x = 800."""
import math
from svgkit import *

W, H = 977, 617
R = rng(109)
WORD = "affect"
PLATFORMS = [(40, 440, 170), (250, 370, 150), (440, 290, 160), (620, 400, 150), (150, 220, 140), (820, 300, 140)]
MELONS = [(110, 440, "保护"), (515, 290, "影响"), (690, 400, "成功"), (215, 220, "欣赏")]

defs = [
    lin("sky", [(0, "#56b8ff"), (0.75, "#c8ecff"), (1, "#e8f8ff")]),
    lin("grass", [(0, "#7ee04a"), (1, "#3aa02a")]),
    lin("soil", [(0, "#b8743a"), (1, "#7a4416")]),
    rad("melon", [(0, "#8ae07a"), (0.7, "#2e9a36"), (1, "#176a20")], cx=0.4, cy=0.35, r=0.75),
    rad("skin", [(0, "#ffe0c4"), (1, "#eaa878")], cx=0.4, cy=0.35, r=0.7),
    rad("shell", [(0, "#b8d86a"), (0.7, "#6a9a2a"), (1, "#3a5a12")], cx=0.4, cy=0.3, r=0.8),
    lin("arrow", [(0, "#ffe24a"), (1, "#ff9a00")]),
    lin("wordbox", [(0, "#ffffff"), (1, "#e2f2ff")]),
    rad("heart", [(0, "#ff9aa8"), (1, "#d0102a")], cx=0.35, cy=0.3, r=0.8),
    shadow("sh", 3, 4, 3, 0.4),
]
body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
# distant hills and clouds
body.append(f'<path d="M0,500 C120,430 240,470 360,440 C480,410 600,460 720,430 C840,400 920,440 {W},420 L{W},{H} L0,{H} Z" fill="#9ed87a" opacity="0.7"/>')
for cx, cy, s in [(130, 120, 1.0), (600, 160, 0.8), (880, 90, 1.1), (380, 200, 0.6)]:
    body.append(f'<g opacity="0.95" transform="translate({cx} {cy}) scale({s})"><ellipse cx="0" cy="0" rx="62" ry="20" fill="#fff"/>'
                f'<circle cx="-24" cy="-12" r="22" fill="#fff"/><circle cx="14" cy="-18" r="28" fill="#fff"/></g>')

# ground
body.append(f'<rect x="0" y="548" width="{W}" height="{H - 548}" fill="url(#soil)"/>')
body.append(f'<rect x="0" y="538" width="{W}" height="18" fill="url(#grass)"/>')
for x in range(0, W, 12):
    body.append(f'<path d="M{x},540 l6,-9 l6,9 Z" fill="#7ee04a"/>')
for i in range(40):
    body.append(f'<ellipse cx="{f(R.uniform(0, W))}" cy="{f(R.uniform(566, 612))}" rx="{f(R.uniform(3, 8))}" ry="3" fill="#5a300c" opacity="0.5"/>')

# floating platforms
for x, y, w in PLATFORMS:
    body.append(f'<g filter="url(#sh)"><path d="M{x},{y} L{x + w},{y} L{x + w - 14},{y + 26} Q{x + w / 2},{y + 52} {x + 14},{y + 26} Z" fill="url(#soil)" stroke="#5a300c" stroke-width="2"/>'
                f'<rect x="{x - 4}" y="{y - 8}" width="{w + 8}" height="16" rx="8" fill="url(#grass)" stroke="#2a7a1a" stroke-width="2"/></g>')
    for k in range(3):
        body.append(f'<circle cx="{x + w * (0.3 + 0.2 * k)}" cy="{y + 22}" r="3" fill="#5a300c" opacity="0.6"/>')


def melon(cx, base, gloss):
    r = 30
    cy = base - 8 - r * 0.8
    out = [f'<g filter="url(#sh)"><ellipse cx="{cx}" cy="{f(cy)}" rx="{r * 1.15}" ry="{r * 0.85}" fill="url(#melon)" stroke="#0f4a14" stroke-width="2"/>']
    for k in range(-2, 3):
        out.append(f'<path d="M{cx + k * 12},{f(cy - r * 0.82)} Q{cx + k * 18},{f(cy)} {cx + k * 12},{f(cy + r * 0.82)}" '
                   f'fill="none" stroke="#0f4a14" stroke-width="4" opacity="0.7"/>')
    out.append(f'<ellipse cx="{cx - 12}" cy="{f(cy - 12)}" rx="9" ry="5" fill="#fff" opacity="0.45"/>')
    out.append(f'<path d="M{cx},{f(cy - r * 0.85)} q4,-10 12,-10" stroke="#5a3a0a" stroke-width="3" fill="none"/></g>')
    # the gloss on a tag above it
    w = 30 * len(gloss) + 20
    out.append(f'<g filter="url(#sh)"><rect x="{cx - w / 2}" y="{f(cy - r - 50)}" width="{w}" height="38" rx="8" fill="#fff" stroke="#2e9a36" stroke-width="2.5"/></g>')
    out.append(f'<path d="M{cx - 6},{f(cy - r - 12)} L{cx},{f(cy - r - 2)} L{cx + 6},{f(cy - r - 12)} Z" fill="#2e9a36"/>')
    out.append(text(cx, cy - r - 21, gloss, 26, "#0f4a14", SERIF_CJK, "bold", "middle"))
    return "".join(out)


for cx, base, gloss in MELONS:
    body.append(melon(cx, base, gloss))

# the little jumper on the middle platform
fx, fy = 320, 362
body.append(f'<g filter="url(#sh)" transform="translate({fx} {fy})">'
            '<path d="M-9,-22 L-14,0 L-4,0 L0,-14 L4,0 L14,0 L9,-22 Z" fill="#2a4ad0" stroke="#111" stroke-width="1.5"/>'
            '<ellipse cx="-10" cy="1" rx="8" ry="4" fill="#d0242a"/><ellipse cx="10" cy="1" rx="8" ry="4" fill="#d0242a"/>'
            '<rect x="-12" y="-50" width="24" height="30" rx="8" fill="#ff4a2a" stroke="#111" stroke-width="1.5"/>'
            '<path d="M-12,-44 L-26,-60 M12,-44 L24,-30" stroke="#ff4a2a" stroke-width="7" stroke-linecap="round"/>'
            '<circle cx="-27" cy="-62" r="5" fill="url(#skin)" stroke="#8a5a34"/><circle cx="25" cy="-28" r="5" fill="url(#skin)" stroke="#8a5a34"/>'
            '<circle cx="0" cy="-66" r="16" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
            '<path d="M-16,-70 Q-14,-88 2,-86 Q16,-86 16,-72 L24,-70 L16,-66 Q0,-74 -16,-70 Z" fill="#d0242a" stroke="#111" stroke-width="1.5"/>'
            '<circle cx="5" cy="-66" r="2.5" fill="#111"/><circle cx="-5" cy="-66" r="2.5" fill="#111"/>'
            '<path d="M-5,-58 Q0,-54 6,-58" stroke="#8a2a1a" stroke-width="2" fill="none"/></g>')
# a dotted jump arc towards the gloss it should reach
body.append('<path d="M338,300 Q420,190 500,222" fill="none" stroke="#fff" stroke-width="3" stroke-dasharray="4 7"/>')

# the tortoise walking on the ground
tx, ty = 360, 540
body.append(f'<g filter="url(#sh)" transform="translate({tx} {ty})">'
            '<ellipse cx="-30" cy="-4" rx="10" ry="7" fill="#8ac04a" stroke="#3a5a12" stroke-width="1.5"/>'
            '<ellipse cx="26" cy="-4" rx="10" ry="7" fill="#8ac04a" stroke="#3a5a12" stroke-width="1.5"/>'
            '<path d="M44,-20 Q60,-30 68,-20 Q70,-10 56,-10 Q48,-12 44,-14 Z" fill="#8ac04a" stroke="#3a5a12" stroke-width="1.5"/>'
            '<circle cx="60" cy="-21" r="2.5" fill="#111"/>'
            '<path d="M-46,-10 L-56,-6 L-44,-4 Z" fill="#8ac04a" stroke="#3a5a12"/>'
            '<path d="M-48,-8 Q-44,-52 0,-54 Q44,-52 48,-8 Z" fill="url(#shell)" stroke="#3a5a12" stroke-width="2"/>'
            '<path d="M-14,-40 L14,-40 L22,-22 L0,-12 L-22,-22 Z M-14,-40 L-30,-30 M14,-40 L30,-30 M-22,-22 L-40,-12 M22,-22 L40,-12 M0,-12 L0,-8" '
            'fill="none" stroke="#3a5a12" stroke-width="2"/>'
            '<path d="M-48,-8 L48,-8" stroke="#e8d06a" stroke-width="4"/></g>')

# the arrow pointing on to the right
body.append('<g filter="url(#sh)"><rect x="700" y="500" width="10" height="40" fill="#8a5a2a"/>'
            '<path d="M664,470 L740,470 L740,452 L786,490 L740,528 L740,510 L664,510 Z" fill="url(#arrow)" stroke="#a05a00" stroke-width="3"/></g>')

# top bar: score, word, lives
body.append('<g filter="url(#sh)"><rect x="14" y="12" width="170" height="46" rx="23" fill="#ffffff" stroke="#ff9a00" stroke-width="3"/></g>')
body.append(text(32, 44, "得分：", 22, "#a05a00", SANS_CJK, "bold") + text(100, 45, "350", 26, "#d0242a", SANS, "bold"))
body.append('<g filter="url(#sh)"><rect x="290" y="8" width="220" height="60" rx="14" fill="url(#wordbox)" stroke="#2a4ad0" stroke-width="4"/></g>')
body.append(text(400, 52, WORD, 40, "#2a4ad0", SERIF, "bold", "middle"))
body.append('<g filter="url(#sh)"><rect x="600" y="12" width="186" height="46" rx="23" fill="#ffffff" stroke="#d0102a" stroke-width="3"/></g>')
body.append(text(616, 44, "生命", 22, "#d0102a", SANS_CJK, "bold"))
for k in range(3):
    x = 686 + k * 32
    body.append(f'<path d="M{x},{30} C{x - 4},{22} {x - 16},{24} {x - 14},{34} C{x - 12},{42} {x},{48} {x},{50} C{x},{48} {x + 12},{42} {x + 14},{34} '
                f'C{x + 16},{24} {x + 4},{22} {x},{30} Z" fill="url(#heart)" stroke="#8a0010" stroke-width="1.5" '
                f'opacity="{1 if k < 2 else 0.3}"/>')

document(W, H, defs, body)
