"""Level 10: a word game on a stage. Score and three lives, an alarm clock
counting down, the English word on a screen, and pink pillars labelled
with Chinese glosses among costumed figures."""
import math
from svgkit import *

W, H = 789, 630
R = rng(110)
WORD = "perform"
PILLARS = [(90, "乐器"), (290, "表演"), (490, "熟悉的"), (690, "欣赏")]

defs = [
    rad("hall", [(0, "#8a4ac8"), (0.6, "#4a1f8a"), (1, "#22104a")], cx=0.5, cy=0.35, r=0.8),
    lin("floor", [(0, "#c87a3a"), (1, "#6a3410")]),
    lin("pillar", [(0, "#e85a9a"), (0.3, "#ffc6e0"), (0.55, "#ff8ab8"), (1, "#c03a7a")], x1=0, y1=0, x2=1, y2=0),
    lin("cap", [(0, "#ffd6ea"), (1, "#e85a9a")]),
    lin("screen", [(0, "#0a1a3a"), (1, "#12306a")]),
    lin("bezel", [(0, "#9aa4b8"), (1, "#4a5468")]),
    rad("clock", [(0, "#ffffff"), (0.8, "#f4f4f4"), (1, "#cfd4da")]),
    lin("bell", [(0, "#ff6a5a"), (1, "#b81a10")]),
    rad("spot", [(0, "#fff6c0", 0.55), (1, "#fff6c0", 0)]),
    rad("skin", [(0, "#ffe0c4"), (1, "#eaa878")], cx=0.4, cy=0.35, r=0.7),
    rad("heart", [(0, "#ff9aa8"), (1, "#d0102a")], cx=0.35, cy=0.3, r=0.8),
    lin("curtain", [(0, "#7a0a14"), (0.5, "#d02a3a"), (1, "#7a0a14")], x1=0, y1=0, x2=1, y2=0),
    shadow("sh", 3, 4, 3, 0.5),
    blur("b6", 6),
]
body = [f'<rect width="{W}" height="{H}" fill="url(#hall)"/>']
# valance along the top
for x in range(0, W + 60, 56):
    body.append(f'<path d="M{x},0 L{x + 56},0 L{x + 56},40 Q{x + 28},64 {x},40 Z" fill="url(#curtain)"/>')
body.append(f'<rect x="0" y="0" width="{W}" height="10" fill="#ffd21a"/>')
# spotlights
for x in (180, 400, 620):
    body.append(f'<polygon points="{x - 20},40 {x + 20},40 {x + 120},560 {x - 120},560" fill="url(#spot)" opacity="0.45" filter="url(#b6)"/>')
# floor
body.append(f'<path d="M0,520 L{W},520 L{W},{H} L0,{H} Z" fill="url(#floor)"/>')
for k in range(14):
    x = k * 60
    body.append(f'<path d="M{x},520 L{x - 40 + k * 6},{H}" stroke="#5a2a08" stroke-width="1.5" opacity="0.5"/>')
body.append(f'<rect x="0" y="516" width="{W}" height="8" fill="#ffd21a"/>')


def pillar(cx, gloss):
    out = [f'<g filter="url(#sh)">',
           f'<rect x="{cx - 30}" y="300" width="60" height="214" fill="url(#pillar)" stroke="#a02a60" stroke-width="1.5"/>']
    for k in range(1, 5):
        out.append(f'<path d="M{cx - 30 + k * 12},304 L{cx - 30 + k * 12},510" stroke="#b83a72" stroke-width="1.5" opacity="0.6"/>')
    out.append(f'<rect x="{cx - 44}" y="502" width="88" height="16" rx="3" fill="url(#cap)" stroke="#a02a60" stroke-width="1.5"/>')
    out.append(f'<rect x="{cx - 48}" y="282" width="96" height="20" rx="4" fill="url(#cap)" stroke="#a02a60" stroke-width="1.5"/>')
    out.append(f'<path d="M{cx - 48},288 q-12,-4 -8,-14 q8,-6 12,4 M{cx + 48},288 q12,-4 8,-14 q-8,-6 -12,4" fill="none" stroke="#a02a60" stroke-width="3"/>')
    # the gloss on a plaque on top
    w = max(96, 28 * len(gloss) + 24)
    out.append(f'<rect x="{cx - w / 2}" y="234" width="{w}" height="46" rx="10" fill="#fff" stroke="#e85a9a" stroke-width="3"/>')
    out.append('</g>')
    out.append(text(cx, 268, gloss, 28, "#8a1a50", SERIF_CJK, "bold", "middle"))
    return "".join(out)


for cx, gloss in PILLARS:
    body.append(pillar(cx, gloss))


def clown(x, y):
    return (f'<g transform="translate({x} {y})" filter="url(#sh)">'
            '<path d="M-28,-10 L-34,0 L-4,0 L-6,-10 Z M28,-10 L34,0 L4,0 L6,-10 Z" fill="#d0242a"/>'
            '<path d="M-30,-90 Q0,-100 30,-90 L34,-10 L-34,-10 Z" fill="#ffd21a" stroke="#111" stroke-width="1.5"/>'
            '<path d="M0,-96 L0,-10" stroke="#2a6ae0" stroke-width="22" opacity="0.8"/>'
            '<circle cx="0" cy="-70" r="5" fill="#d0242a"/><circle cx="0" cy="-50" r="5" fill="#d0242a"/><circle cx="0" cy="-30" r="5" fill="#d0242a"/>'
            '<path d="M-30,-88 L-48,-56 M30,-88 L50,-120" stroke="#2a6ae0" stroke-width="10" stroke-linecap="round"/>'
            '<circle cx="-49" cy="-54" r="7" fill="#fff" stroke="#111"/><circle cx="51" cy="-122" r="7" fill="#fff" stroke="#111"/>'
            '<path d="M-24,-96 Q0,-84 24,-96 Q0,-106 -24,-96 Z" fill="#fff" stroke="#111"/>'
            '<circle cx="0" cy="-118" r="22" fill="#fff" stroke="#111" stroke-width="1.5"/>'
            '<circle cx="-24" cy="-124" r="10" fill="#ff7a1a"/><circle cx="24" cy="-124" r="10" fill="#ff7a1a"/>'
            '<circle cx="0" cy="-114" r="6" fill="#e8141c"/>'
            '<circle cx="-8" cy="-124" r="2.6" fill="#111"/><circle cx="8" cy="-124" r="2.6" fill="#111"/>'
            '<path d="M-12,-104 Q0,-94 12,-104" stroke="#d0242a" stroke-width="3" fill="none"/>'
            '<path d="M-12,-138 L0,-168 L12,-138 Z" fill="#2ab84a" stroke="#111"/><circle cx="0" cy="-169" r="4" fill="#ffd21a"/></g>')


def wizard(x, y):
    return (f'<g transform="translate({x} {y})" filter="url(#sh)">'
            '<path d="M-36,0 Q-30,-60 -22,-96 L22,-96 Q30,-60 36,0 Z" fill="#2a4ad0" stroke="#111" stroke-width="1.5"/>'
            f'<polygon points="{star(-10, -50, 8, 3.5)}" fill="#ffd21a"/><polygon points="{star(14, -24, 6, 2.5)}" fill="#ffd21a"/>'
            '<path d="M22,-90 L46,-66" stroke="#2a4ad0" stroke-width="10" stroke-linecap="round"/><circle cx="48" cy="-64" r="6" fill="url(#skin)"/>'
            '<path d="M50,-96 L46,-10" stroke="#8a5a2a" stroke-width="4"/><circle cx="50" cy="-98" r="6" fill="#7af0ff" stroke="#fff"/>'
            '<circle cx="0" cy="-112" r="18" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
            '<path d="M-16,-106 Q0,-60 16,-106 Q0,-96 -16,-106 Z" fill="#f4f4f4" stroke="#aaa"/>'
            '<circle cx="-6" cy="-116" r="2.4" fill="#111"/><circle cx="6" cy="-116" r="2.4" fill="#111"/>'
            '<path d="M-30,-124 L30,-124 L8,-134 L0,-178 L-8,-134 Z" fill="#4a2ab0" stroke="#111" stroke-width="1.5"/>'
            f'<polygon points="{star(0, -150, 6, 2.5)}" fill="#ffd21a"/></g>')


def princess(x, y):
    return (f'<g transform="translate({x} {y})" filter="url(#sh)">'
            '<path d="M-44,0 Q-30,-50 -14,-78 L14,-78 Q30,-50 44,0 Z" fill="#ff9ad0" stroke="#111" stroke-width="1.5"/>'
            '<path d="M-40,-12 Q0,-2 40,-12" stroke="#fff" stroke-width="4" fill="none"/>'
            '<path d="M-16,-78 L-14,-100 Q0,-106 14,-100 L16,-78 Z" fill="#e85a9a" stroke="#111" stroke-width="1.5"/>'
            '<path d="M-14,-96 L-34,-72 M14,-96 L30,-70" stroke="url(#skin)" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M-26,-126 Q-30,-86 -20,-80 L20,-80 Q30,-86 26,-126 Z" fill="#f0c040"/>'
            '<circle cx="0" cy="-116" r="17" fill="url(#skin)" stroke="#8a5a34" stroke-width="1.5"/>'
            '<path d="M-18,-120 Q0,-140 18,-120 Q10,-128 0,-126 Q-10,-128 -18,-120 Z" fill="#f0c040"/>'
            '<circle cx="-6" cy="-116" r="2.4" fill="#111"/><circle cx="6" cy="-116" r="2.4" fill="#111"/>'
            '<path d="M-6,-106 Q0,-102 6,-106" stroke="#d0242a" stroke-width="2" fill="none"/>'
            '<path d="M-12,-132 L-12,-144 L-6,-136 L0,-148 L6,-136 L12,-144 L12,-132 Z" fill="#ffd21a" stroke="#a07a00"/></g>')


body.append(clown(190, 514))
body.append(wizard(390, 514))
body.append(princess(590, 514))

# top bar: score and lives
body.append('<g filter="url(#sh)"><rect x="14" y="68" width="170" height="46" rx="10" fill="#22104a" stroke="#ffd21a" stroke-width="3"/></g>')
body.append(text(30, 100, "得分：", 22, "#ffd21a", SANS_CJK, "bold") + text(98, 101, "240", 26, "#fff", SANS, "bold"))
body.append('<g filter="url(#sh)"><rect x="605" y="68" width="170" height="46" rx="10" fill="#22104a" stroke="#ffd21a" stroke-width="3"/></g>')
for k in range(3):
    x = 640 + k * 50
    body.append(f'<path d="M{x},{84} C{x - 4},{76} {x - 16},{78} {x - 14},{88} C{x - 12},{96} {x},{102} {x},{104} C{x},{102} {x + 12},{96} {x + 14},{88} '
                f'C{x + 16},{78} {x + 4},{76} {x},{84} Z" fill="url(#heart)" stroke="#8a0010" stroke-width="1.5"/>')

# the screen with the English word
body.append('<g filter="url(#sh)"><rect x="250" y="70" width="290" height="120" rx="14" fill="url(#bezel)" stroke="#2a2f3a" stroke-width="2"/></g>')
body.append('<rect x="264" y="84" width="262" height="92" rx="6" fill="url(#screen)"/>')
body.append('<path d="M264,84 L526,84 L526,110 Q400,124 264,110 Z" fill="#ffffff" opacity="0.08"/>')
body.append(text(395, 148, WORD, 46, "#7af0ff", SANS, "bold", "middle"))
body.append('<rect x="380" y="190" width="30" height="22" fill="#4a5468"/><rect x="350" y="210" width="90" height="8" rx="4" fill="#4a5468"/>')

# the alarm clock counting down
cx, cy = 96, 174
body.append(f'<g filter="url(#sh)">'
            f'<path d="M{cx - 34},{cy - 44} a22,22 0 0 1 30,-10 L{cx - 20},{cy - 24} Z" fill="url(#bell)" stroke="#600" stroke-width="1.5"/>'
            f'<path d="M{cx + 34},{cy - 44} a22,22 0 0 0 -30,-10 L{cx + 20},{cy - 24} Z" fill="url(#bell)" stroke="#600" stroke-width="1.5"/>'
            f'<path d="M{cx - 28},{cy + 34} L{cx - 38},{cy + 50} M{cx + 28},{cy + 34} L{cx + 38},{cy + 50}" stroke="#b81a10" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="46" fill="url(#bell)" stroke="#600" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="37" fill="url(#clock)" stroke="#600" stroke-width="1.5"/></g>')
for k in range(12):
    a = math.radians(k * 30)
    body.append(f'<path d="M{f(cx + 31 * math.sin(a))},{f(cy - 31 * math.cos(a))} L{f(cx + 35 * math.sin(a))},{f(cy - 35 * math.cos(a))}" stroke="#333" stroke-width="2"/>')
body.append(f'<path d="M{cx},{cy} L{cx},{cy - 26}" stroke="#d0102a" stroke-width="2.5"/><path d="M{cx},{cy} L{cx + 14},{cy + 10}" stroke="#333" stroke-width="3.5"/>')
body.append(f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="#333"/>')
body.append(f'<rect x="{cx + 56}" y="{cy - 18}" width="60" height="36" rx="6" fill="#111" stroke="#ffd21a" stroke-width="2"/>')
body.append(text(cx + 86, cy + 11, "08", 30, "#ff3a3a", SANS, "bold", "middle"))

document(W, H, defs, body)
