"""Level 5: the shooting game. A cartoon soldier holds up a sign with a
Chinese gloss, the player's hand with a pistol, counters for hits and
escapes, and a side panel with the gloss, a yellow answer box and a round
"返回" button. The stage ends at x = 800."""
from svgkit import *

W, H = 871, 637
R = rng(105)
GLOSS, TYPED = "保护", "prote"

defs = [
    lin("sky", [(0, "#6fc2ff"), (0.7, "#cdeeff"), (1, "#f4fbff")]),
    lin("hill1", [(0, "#8fd16a"), (1, "#5aa642")]),
    lin("hill2", [(0, "#6cb84c"), (1, "#3f8a30")]),
    lin("dirt", [(0, "#d8b97a"), (1, "#b08a4e")]),
    lin("uniform", [(0, "#7a9a3c"), (1, "#4f6b22")], x1=0, y1=0, x2=1, y2=0),
    lin("helmet", [(0, "#8fb04a"), (1, "#4a661c")]),
    rad("skin", [(0, "#ffe0c4"), (1, "#f0b68a")], cx=0.4, cy=0.35, r=0.7),
    lin("gun", [(0, "#6b7078"), (0.5, "#2f3238"), (1, "#15171a")]),
    lin("panel", [(0, "#4a5f86"), (1, "#26344f")]),
    lin("answer", [(0, "#fff8a0"), (1, "#ffd92e")]),
    rad("btn", [(0, "#ff9a8a"), (0.6, "#e8362a"), (1, "#9a1410")], cx=0.4, cy=0.35, r=0.7),
    lin("sign", [(0, "#ffffff"), (1, "#f1ead6")]),
    shadow("sh", 3, 4, 3, 0.45),
    blur("b2", 2),
]
body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
for cx, cy, s in [(110, 80, 1.1), (420, 55, 0.9), (560, 120, 0.7)]:
    body.append(f'<g opacity="0.95" transform="translate({cx} {cy}) scale({s})"><ellipse cx="0" cy="0" rx="60" ry="18" fill="#fff"/>'
                f'<circle cx="-22" cy="-10" r="20" fill="#fff"/><circle cx="14" cy="-16" r="26" fill="#fff"/></g>')
body.append('<path d="M0,330 C120,270 220,300 320,320 C420,280 520,270 640,310 L640,637 L0,637 Z" fill="url(#hill1)"/>')
body.append('<path d="M0,390 C160,350 300,380 420,370 C520,360 590,380 640,372 L640,637 L0,637 Z" fill="url(#hill2)"/>')
for x, y, s in [(60, 330, 1.0), (540, 318, 0.8), (600, 330, 0.6), (150, 350, 0.6)]:
    body.append(f'<g transform="translate({x} {y}) scale({s})"><rect x="-6" y="-10" width="12" height="50" fill="#7b4a20"/>'
                f'<circle cx="0" cy="-30" r="30" fill="#3f8a30"/><circle cx="-16" cy="-14" r="20" fill="#4f9e3a"/>'
                f'<circle cx="16" cy="-16" r="22" fill="#357a28"/></g>')
body.append('<path d="M0,470 C200,450 420,460 640,450 L640,637 L0,637 Z" fill="url(#dirt)"/>')
for i in range(60):
    x, y = R.uniform(0, 630), R.uniform(470, 630)
    body.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(R.uniform(2, 6))}" ry="{f(R.uniform(1, 3))}" fill="#9a7440" opacity="0.6"/>')
# sandbags on the left
for i, (x, y) in enumerate([(20, 500), (80, 500), (140, 500), (50, 474), (110, 474)]):
    body.append(f'<ellipse cx="{x + 28}" cy="{y + 14}" rx="32" ry="16" fill="#c9b27a" stroke="#8a7444" stroke-width="2"/>')

# the soldier
sx, sy = 300, 300
body.append(f'<g filter="url(#sh)">')
body.append(f'<ellipse cx="{sx}" cy="{sy + 228}" rx="70" ry="10" fill="#000" opacity="0.25"/>')
# legs and boots
body.append(f'<path d="M{sx - 36},{sy + 120} L{sx - 42},{sy + 210} L{sx - 14},{sy + 210} L{sx - 4},{sy + 130} Z" fill="#4f6b22" stroke="#2a3a10" stroke-width="2"/>')
body.append(f'<path d="M{sx + 36},{sy + 120} L{sx + 42},{sy + 210} L{sx + 14},{sy + 210} L{sx + 4},{sy + 130} Z" fill="#4f6b22" stroke="#2a3a10" stroke-width="2"/>')
body.append(f'<path d="M{sx - 50},{sy + 206} L{sx - 10},{sy + 206} L{sx - 8},{sy + 226} L{sx - 58},{sy + 226} Q{sx - 60},{sy + 212} {sx - 50},{sy + 206} Z" fill="#2a1e12"/>')
body.append(f'<path d="M{sx + 50},{sy + 206} L{sx + 10},{sy + 206} L{sx + 8},{sy + 226} L{sx + 58},{sy + 226} Q{sx + 60},{sy + 212} {sx + 50},{sy + 206} Z" fill="#2a1e12"/>')
# body, belt
body.append(f'<path d="M{sx - 48},{sy + 20} Q{sx},{sy + 6} {sx + 48},{sy + 20} L{sx + 44},{sy + 134} L{sx - 44},{sy + 134} Z" fill="url(#uniform)" stroke="#2a3a10" stroke-width="2.5"/>')
body.append(f'<rect x="{sx - 46}" y="{sy + 106}" width="92" height="14" fill="#3b2a14"/><rect x="{sx - 8}" y="{sy + 104}" width="16" height="18" fill="#e6c24a" stroke="#7a5a10"/>')
body.append(f'<rect x="{sx - 36}" y="{sy + 44}" width="24" height="20" rx="3" fill="#5e7a2a" stroke="#2a3a10"/><rect x="{sx + 12}" y="{sy + 44}" width="24" height="20" rx="3" fill="#5e7a2a" stroke="#2a3a10"/>')
for k in range(6):
    body.append(f'<circle cx="{sx - 30 + k * 12}" cy="{sy + 80 + (k % 2) * 10}" r="5" fill="#3f5a18" opacity="0.6"/>')
# arms raised to hold the sign
body.append(f'<path d="M{sx - 44},{sy + 30} Q{sx - 80},{sy - 10} {sx - 78},{sy - 60} L{sx - 58},{sy - 64} Q{sx - 58},{sy - 20} {sx - 30},{sy + 20} Z" fill="url(#uniform)" stroke="#2a3a10" stroke-width="2.5"/>')
body.append(f'<path d="M{sx + 44},{sy + 30} Q{sx + 80},{sy - 10} {sx + 78},{sy - 60} L{sx + 58},{sy - 64} Q{sx + 58},{sy - 20} {sx + 30},{sy + 20} Z" fill="url(#uniform)" stroke="#2a3a10" stroke-width="2.5"/>')
# head
body.append(f'<ellipse cx="{sx}" cy="{sy - 10}" rx="34" ry="36" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/>')
body.append(f'<ellipse cx="{sx - 35}" cy="{sy - 6}" rx="7" ry="10" fill="#f0b68a" stroke="#8a5a34" stroke-width="2"/><ellipse cx="{sx + 35}" cy="{sy - 6}" rx="7" ry="10" fill="#f0b68a" stroke="#8a5a34" stroke-width="2"/>')
body.append(f'<ellipse cx="{sx - 12}" cy="{sy - 8}" rx="5" ry="7" fill="#fff" stroke="#222"/><ellipse cx="{sx + 12}" cy="{sy - 8}" rx="5" ry="7" fill="#fff" stroke="#222"/>')
body.append(f'<circle cx="{sx - 11}" cy="{sy - 6}" r="3" fill="#222"/><circle cx="{sx + 13}" cy="{sy - 6}" r="3" fill="#222"/>')
body.append(f'<path d="M{sx - 20},{sy - 20} L{sx - 6},{sy - 17} M{sx + 20},{sy - 20} L{sx + 6},{sy - 17}" stroke="#3b2a14" stroke-width="3" stroke-linecap="round"/>')
body.append(f'<path d="M{sx - 14},{sy + 10} Q{sx},{sy + 22} {sx + 14},{sy + 10}" stroke="#8a2a1a" stroke-width="3" fill="#fff" stroke-linejoin="round"/>')
body.append(f'<ellipse cx="{sx - 22}" cy="{sy + 6}" rx="6" ry="3" fill="#ff8a8a" opacity="0.5"/><ellipse cx="{sx + 22}" cy="{sy + 6}" rx="6" ry="3" fill="#ff8a8a" opacity="0.5"/>')
# helmet
body.append(f'<path d="M{sx - 42},{sy - 18} Q{sx - 42},{sy - 66} {sx},{sy - 68} Q{sx + 42},{sy - 66} {sx + 42},{sy - 18} Q{sx},{sy - 26} {sx - 42},{sy - 18} Z" fill="url(#helmet)" stroke="#2a3a10" stroke-width="2.5"/>')
body.append(f'<path d="M{sx - 48},{sy - 18} Q{sx},{sy - 30} {sx + 48},{sy - 18}" stroke="#2a3a10" stroke-width="5" fill="none"/>')
body.append(f'<path d="M{sx - 22},{sy - 52} Q{sx - 8},{sy - 62} {sx + 6},{sy - 60}" stroke="#c7dc8a" stroke-width="4" fill="none" opacity="0.7"/>')
body.append(f'<polygon points="{star(sx, sy - 42, 9, 4)}" fill="#e8362a"/>')
# the sign
body.append(f'<rect x="{sx - 6}" y="{sy - 98}" width="12" height="40" fill="#8a5a2a"/>')
body.append(f'<rect x="{sx - 120}" y="{sy - 180}" width="240" height="96" rx="8" fill="url(#sign)" stroke="#8a5a2a" stroke-width="6"/>')
body.append(f'<ellipse cx="{sx - 72}" cy="{sy - 70}" rx="14" ry="11" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/><ellipse cx="{sx + 72}" cy="{sy - 70}" rx="14" ry="11" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/>')
body.append('</g>')
body.append(text(sx, sy - 114, GLOSS, 56, "#d0141c", SERIF_CJK, "bold", "middle"))

# counters, top left
body.append('<g filter="url(#sh)"><rect x="14" y="14" width="150" height="78" rx="12" fill="#000" opacity="0.45"/></g>')
body.append(text(28, 46, "击中：", 22, "#fff", SANS_CJK, "bold") + text(100, 47, "6", 26, "#ffe24a", SANS, "bold"))
body.append(text(28, 80, "逃走：", 22, "#fff", SANS_CJK, "bold") + text(100, 81, "2", 26, "#ff8a8a", SANS, "bold"))

# the player's hand and pistol, pointing up at the soldier; drawn pointing
# left and turned
gun = ['<g transform="translate(500 520) rotate(28) scale(0.9)" filter="url(#sh)">']
# forearm and sleeve
gun.append('<path d="M34,70 Q70,110 100,190 L170,170 Q140,100 86,56 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="2.5"/>')
gun.append('<path d="M96,176 L176,150 L200,230 L120,250 Z" fill="#4f6b22" stroke="#2a3a10" stroke-width="2.5"/>')
gun.append('<path d="M98,180 L176,154" stroke="#7a9a3c" stroke-width="5"/>')
# grip, frame, trigger guard, slide
gun.append('<path d="M2,6 L40,6 L62,92 Q62,100 52,102 L28,106 Q18,106 16,96 Z" fill="#2a2d33" stroke="#0a0a0a" stroke-width="2"/>')
gun.append('<path d="M-104,0 L34,0 L34,16 L-104,16 Z" fill="#3a3e46" stroke="#0a0a0a" stroke-width="2"/>')
gun.append('<path d="M-46,16 L-46,30 Q-44,42 -30,42 L-6,42 Q4,42 4,30 L4,16" fill="none" stroke="#1a1c20" stroke-width="5"/>')
gun.append('<path d="M-24,16 Q-22,28 -14,34" fill="none" stroke="#0a0a0a" stroke-width="4" stroke-linecap="round"/>')
gun.append('<rect x="-136" y="-34" width="176" height="36" rx="5" fill="url(#gun)" stroke="#0a0a0a" stroke-width="2"/>')
gun.append('<rect x="-142" y="-26" width="8" height="20" rx="2" fill="#111"/>')
gun.append('<rect x="-128" y="-30" width="150" height="6" rx="3" fill="#9aa0aa" opacity="0.55"/>')
gun.append('<rect x="-132" y="-42" width="8" height="9" fill="#111"/><rect x="24" y="-41" width="12" height="8" fill="#111"/>')
for k in range(5):
    gun.append(f'<path d="M{4 + k * 6},-30 L{4 + k * 6},-4" stroke="#111" stroke-width="2"/>')
# the fist round the grip: curled fingers in front, the index on the trigger
for k in range(3):
    y = 46 + k * 18
    gun.append(f'<rect x="{-10 + k * 4}" y="{y}" width="44" height="18" rx="9" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/>')
gun.append('<path d="M30,30 L-20,30 Q-32,30 -32,38 Q-32,46 -20,46 L34,46 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="2"/>')
gun.append('<path d="M24,40 Q60,40 72,70 Q80,100 60,118 Q40,124 26,110 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="2.5"/>')
# the thumb along the frame
gun.append('<path d="M62,40 Q30,20 -14,14 Q-24,16 -20,24 Q10,34 44,56 Z" fill="url(#skin)" stroke="#8a5a34" stroke-width="2.5"/>')
gun.append('<path d="M-18,16 Q-12,12 -8,20" fill="none" stroke="#c08660" stroke-width="2"/>')
gun.append('</g>')
body += gun

# side panel
body.append(f'<rect x="640" y="0" width="{W - 640}" height="{H}" fill="url(#panel)"/>')
body.append(f'<rect x="640" y="0" width="6" height="{H}" fill="#a9b8d6"/>')
body.append(text(720, 56, "中文意思", 24, "#ffe24a", SANS_CJK, "bold", "middle"))
body.append('<g filter="url(#sh)"><rect x="656" y="76" width="128" height="80" rx="8" fill="#fff" stroke="#a9b8d6" stroke-width="3"/></g>')
body.append(text(720, 130, GLOSS, 36, "#1d2a4a", SERIF_CJK, "bold", "middle"))
body.append(text(720, 212, "英文单词", 24, "#ffe24a", SANS_CJK, "bold", "middle"))
body.append('<g filter="url(#sh)"><rect x="656" y="232" width="128" height="52" rx="6" fill="url(#answer)" stroke="#a07a00" stroke-width="3"/></g>')
body.append(text(666, 268, TYPED, 28, "#1d2a4a", SERIF, "bold"))
body.append('<rect x="733" y="244" width="2" height="30" fill="#1d2a4a"/>')
body.append(text(720, 326, "输入单词后按回车", 15, "#d8e2f4", SANS_CJK, "normal", "middle"))
body.append(text(720, 348, "击中举牌的士兵", 15, "#d8e2f4", SANS_CJK, "normal", "middle"))
# the round "返回" button
body.append('<g filter="url(#sh)"><circle cx="720" cy="500" r="52" fill="url(#btn)" stroke="#fff" stroke-width="4"/></g>')
body.append('<path d="M688,480 Q720,462 752,480" stroke="#fff" stroke-width="4" fill="none" opacity="0.45" stroke-linecap="round"/>')
body.append(text(720, 512, "返回", 30, "#fff", SANS_CJK, "bold", "middle"))

document(W, H, defs, body)
