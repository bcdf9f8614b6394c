"""Level 6: the shooting gallery. Three shelves of yellow toy ducks, each
carrying an English word or phrase, four numbered Chinese glosses across
the top, a crosshair and a row of cartridges. The stage ends at x = 800."""
from svgkit import *

W, H = 895, 636
R = rng(106)
GLOSSES = ["灭绝", "注意", "依靠", "参加"]
SHELVES = [
    (252, -20, ["in danger", "die out", "dream of", "set up"]),
    (386, 20, ["rely on", "make sure", "pay attention to", "look after"]),
    (520, 0, ["take part in", "come true", "be familiar with", "in charge of"]),
]
AIM = (1, 2)  # shelf, duck under the crosshair: "pay attention to"

defs = [
    rad("wall", [(0, "#2a4d9a"), (1, "#0f1f4a")], cx=0.45, cy=0.45, r=0.8),
    lin("shelf", [(0, "#d89a4e"), (0.5, "#a86a2a"), (1, "#6a3e14")]),
    rad("duck", [(0, "#fff6a0"), (0.55, "#ffd41a"), (1, "#e0a000")], cx=0.4, cy=0.35, r=0.75),
    lin("beak", [(0, "#ffa040"), (1, "#e05a00")]),
    lin("brass", [(0, "#8a5a10"), (0.3, "#ffe08a"), (0.6, "#d8a030"), (1, "#7a4a08")], x1=0, y1=0, x2=1, y2=0),
    lin("red", [(0, "#c02020"), (0.5, "#ff4a3a"), (1, "#c02020")], x1=0, y1=0, x2=1, y2=0),
    lin("curtain", [(0, "#7a0a14"), (0.5, "#d02a3a"), (1, "#7a0a14")], x1=0, y1=0, x2=1, y2=0),
    lin("gloss", [(0, "#fffbe8"), (1, "#ffe9a8")]),
    shadow("sh", 3, 5, 3, 0.5),
    blur("b2", 2),
]
body = [f'<rect width="{W}" height="{H}" fill="url(#wall)"/>']
for i in range(50):
    x, y = R.uniform(60, W - 60), R.uniform(120, 560)
    body.append(f'<polygon points="{star(x, y, R.uniform(3, 7), 2)}" fill="#ffe98a" opacity="{f(R.uniform(0.25, 0.6))}"/>')

# awning
for i in range(0, W + 60, 60):
    body.append(f'<path d="M{i},0 L{i + 60},0 L{i + 60},36 Q{i + 30},58 {i},36 Z" fill="{"#e8242a" if (i // 60) % 2 == 0 else "#ffffff"}" stroke="#9a1010" stroke-width="1.5"/>')
# the four numbered glosses
for i, g in enumerate(GLOSSES):
    x = 66 + i * 172
    body.append(f'<g filter="url(#sh)"><rect x="{x}" y="66" width="152" height="54" rx="10" fill="url(#gloss)" stroke="#e0a000" stroke-width="3"/></g>')
    body.append(f'<circle cx="{x + 26}" cy="93" r="17" fill="#e8242a" stroke="#fff" stroke-width="2"/>')
    body.append(text(x + 26, 101, str(i + 1), 22, "#fff", SANS, "bold", "middle"))
    body.append(text(x + 90, 104, g, 30, "#1d2a4a", SERIF_CJK, "bold", "middle"))


def duck(cx, base, word, hit=False):
    g = [f'<g filter="url(#sh)" transform="translate({cx} {base}) scale(0.88) translate({-cx} {-base})">']
    # the stand that runs on the shelf's rail
    g.append(f'<rect x="{cx - 16}" y="{base - 14}" width="32" height="16" rx="3" fill="#c02020" stroke="#600" stroke-width="1.5"/>')
    # body and tail
    g.append(f'<path d="M{cx - 62},{base - 60} Q{cx - 70},{base - 84} {cx - 52},{base - 78} Q{cx - 20},{base - 70} {cx + 20},{base - 66} '
             f'Q{cx + 60},{base - 64} {cx + 56},{base - 36} Q{cx + 50},{base - 12} {cx},{base - 12} Q{cx - 52},{base - 12} {cx - 62},{base - 60} Z" '
             f'fill="url(#duck)" stroke="#a06a00" stroke-width="2"/>')
    g.append(f'<path d="M{cx - 34},{base - 52} Q{cx - 6},{base - 62} {cx + 18},{base - 48} Q{cx - 6},{base - 36} {cx - 34},{base - 52} Z" fill="#ffc400" stroke="#a06a00" stroke-width="1.5"/>')
    # head
    g.append(f'<circle cx="{cx + 34}" cy="{base - 92}" r="25" fill="url(#duck)" stroke="#a06a00" stroke-width="2"/>')
    g.append(f'<path d="M{cx + 54},{base - 96} Q{cx + 80},{base - 96} {cx + 82},{base - 86} Q{cx + 70},{base - 80} {cx + 54},{base - 84} Z" fill="url(#beak)" stroke="#a04000" stroke-width="1.5"/>')
    g.append(f'<circle cx="{cx + 40}" cy="{base - 100}" r="6" fill="#fff"/><circle cx="{cx + 42}" cy="{base - 100}" r="3.5" fill="#111"/>')
    g.append(f'<circle cx="{cx + 24}" cy="{base - 86}" r="5" fill="#ff8a6a" opacity="0.6"/>')
    g.append('</g>')
    # the word it carries, on a placard across its body
    width = max(96, 10.5 * len(word) + 24)
    g.append(f'<rect x="{cx - width / 2}" y="{base - 46}" width="{width}" height="30" rx="6" fill="#fff" stroke="#1d2a4a" stroke-width="2"/>')
    g.append(text(cx, base - 25, word, 19, "#1d2a4a", SERIF, "bold", "middle"))
    return "".join(g)


for s, (y, offset, words) in enumerate(SHELVES):
    body.append(f'<rect x="0" y="{y}" width="{W}" height="18" fill="url(#shelf)" stroke="#4a2a08" stroke-width="1.5"/>')
    body.append(f'<rect x="0" y="{y + 18}" width="{W}" height="8" fill="#000" opacity="0.3"/>')
    for k in range(12):
        body.append(f'<circle cx="{50 + k * 80}" cy="{y + 9}" r="3" fill="#4a2a08"/>')
    pitch = 620 / len(words)
    for k, word in enumerate(words):
        cx = 90 + offset + pitch * (k + 0.5)
        body.append(duck(cx, y, word))
        if (s, k) == AIM:
            aim = (cx + 16, y - 86)

# curtains at the sides of the stall
for x0, flip in [(0, 1), (800, -1)]:
    for k in range(3):
        x = x0 + flip * k * 11
        body.append(f'<path d="M{x},40 Q{x + flip * 18},300 {x + flip * 2},{H} L{x + flip * 16},{H} Q{x + flip * 30},300 {x + flip * 14},40 Z" fill="url(#curtain)" opacity="0.95"/>')
body.append(f'<rect x="850" y="40" width="{W - 850}" height="{H}" fill="#7a0a14"/>')

# crosshair over the aimed duck
ax, ay = aim
body.append(f'<g stroke="#ff2020" stroke-width="3" fill="none" filter="url(#sh)"><circle cx="{f(ax)}" cy="{f(ay)}" r="42"/>'
            f'<circle cx="{f(ax)}" cy="{f(ay)}" r="18" stroke-width="2"/>'
            f'<path d="M{f(ax - 58)},{f(ay)} L{f(ax - 22)},{f(ay)} M{f(ax + 22)},{f(ay)} L{f(ax + 58)},{f(ay)} '
            f'M{f(ax)},{f(ay - 58)} L{f(ax)},{f(ay - 22)} M{f(ax)},{f(ay + 22)} L{f(ax)},{f(ay + 58)}"/></g>')
body.append(f'<circle cx="{f(ax)}" cy="{f(ay)}" r="3" fill="#ff2020"/>')

# counter and the row of cartridges along the bottom
body.append(f'<rect x="0" y="540" width="{W}" height="{H - 540}" fill="#3a1e08"/>')
body.append(f'<rect x="0" y="540" width="{W}" height="8" fill="#d89a4e"/>')
body.append(text(60, 602, "子弹", 24, "#ffe98a", SANS_CJK, "bold"))
for k in range(12):
    x = 130 + k * 34
    used = k >= 8
    if used:
        body.append(f'<rect x="{x}" y="576" width="18" height="36" rx="3" fill="#5a3a1a" opacity="0.7" stroke="#7a5a2a"/>')
        continue
    body.append(f'<g filter="url(#sh)"><path d="M{x},{586} Q{x + 9},{560} {x + 18},{586} Z" fill="url(#red)" stroke="#600" stroke-width="1"/>'
                f'<rect x="{x}" y="586" width="18" height="26" fill="url(#red)" stroke="#600" stroke-width="1"/>'
                f'<rect x="{x - 1}" y="604" width="20" height="10" fill="url(#brass)" stroke="#5a3a08" stroke-width="1"/></g>')
body.append(text(560, 602, "得分：", 24, "#ffe98a", SANS_CJK, "bold") + text(636, 604, "120", 30, "#fff", SANS, "bold"))

document(W, H, defs, body)
