#!/usr/bin/env python3
"""The rolling-ball match's pictures as SVG, in stage pixels (550 x 413).

    level1game.py list          one line per picture: name left top width height cells scale
    level1game.py NAME          prints that picture's SVG (every cell side by side)

A picture is a row of equal cells; each cell shows the stage around an anchor
point, from (left, top) for width x height stage pixels.  The drawing says
so itself: each cell is a group named by its id, in its share of the view
box, placed there by its transform; the match reads the cells and their
boxes from that and finds each by its id.  tools/art/level1game.sh renders them.
"""
import math
import sys

PI = math.pi

# --- SVG helpers -------------------------------------------------------------


def n(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


class Doc:
    """Collects gradients and clip paths with unique ids."""

    def __init__(self):
        self.defs = []
        self.count = 0

    def uid(self, kind):
        self.count += 1
        return f"{kind}{self.count}"

    def stops(self, stops):
        out = []
        for offset, colour in stops:
            c, a = rgba(colour)
            out.append(f'<stop offset="{n(offset)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a < 1 else "")
                       + "/>")
        return "".join(out)

    def linear(self, x1, y1, x2, y2, stops):
        i = self.uid("l")
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{n(x1)}" y1="{n(y1)}" '
                         f'x2="{n(x2)}" y2="{n(y2)}">{self.stops(stops)}</linearGradient>')
        return f"url(#{i})"

    def radial(self, cx, cy, r, stops):
        i = self.uid("r")
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{n(cx)}" cy="{n(cy)}" '
                         f'r="{n(r)}">{self.stops(stops)}</radialGradient>')
        return f"url(#{i})"

    def clip(self, body, rule="nonzero"):
        i = self.uid("c")
        self.defs.append(f'<clipPath id="{i}"><path clip-rule="{rule}" d="{body}"/></clipPath>')
        return f'clip-path="url(#{i})"'


def rgba(c):
    """'#rrggbb' or (r, g, b, a) -> ('#rrggbb', opacity)."""
    if isinstance(c, str):
        return c, 1.0
    r, g, b, a = c
    return f"#{r:02x}{g:02x}{b:02x}", a / 255


def paint(fill=None, stroke=None, width=1, cap="square", join="bevel", dash=None):
    """Fill and pen attributes; the pen's defaults are the raster painter's own."""
    out = []
    if fill is None:
        out.append('fill="none"')
    elif isinstance(fill, str) and fill.startswith("url("):
        out.append(f'fill="{fill}"')
    else:
        c, a = rgba(fill)
        out.append(f'fill="{c}"' + (f' fill-opacity="{n(a)}"' if a < 1 else ""))
    if stroke is not None:
        c, a = rgba(stroke)
        out.append(f'stroke="{c}" stroke-width="{n(width)}" stroke-linecap="{cap}" stroke-linejoin="{join}"'
                   + (f' stroke-opacity="{n(a)}"' if a < 1 else ""))
        if dash:
            out.append(f'stroke-dasharray="{" ".join(n(d) for d in dash)}"')
    return " ".join(out)


def col(hexa, a):
    return (int(hexa[1:3], 16), int(hexa[3:5], 16), int(hexa[5:7], 16), a)


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" {paint(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {paint(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" {paint(**kw)}/>'


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{''.join(body)}</g>"


def ellipse_d(cx, cy, rx, ry):
    return (f"M{n(cx - rx)},{n(cy)}a{n(rx)},{n(ry)} 0 1,0 {n(2 * rx)},0"
            f"a{n(rx)},{n(ry)} 0 1,0 {n(-2 * rx)},0Z")


def rounded_d(x, y, w, h, r):
    return (f"M{n(x + r)},{n(y)}H{n(x + w - r)}A{n(r)},{n(r)} 0 0 1 {n(x + w)},{n(y + r)}V{n(y + h - r)}"
            f"A{n(r)},{n(r)} 0 0 1 {n(x + w - r)},{n(y + h)}H{n(x + r)}A{n(r)},{n(r)} 0 0 1 {n(x)},{n(y + h - r)}"
            f"V{n(y + r)}A{n(r)},{n(r)} 0 0 1 {n(x + r)},{n(y)}Z")


def capsule(a, b, width, fill, edge):
    return (line(*a, *b, stroke=edge, width=width + 2.4, cap="round")
            + line(*a, *b, stroke=fill, width=width, cap="round"))


# --- shapes --------------------------------------------------------------------

CLOUD = [(-22, 6, 34, 30), (-6, -7, 40, 34), (16, -2, 36, 30), (24.5, 9, 28, 22), (0, 10, 56, 26)]


def cloud_union(fill, edge=None, width=0):
    """The cloud's lobes as one outline: the pen, twice as wide, goes under the
    fills, so only its outer half shows, as on a merged shape."""
    out = []
    if edge:
        out += [ellipse(x, y, w / 2, h / 2, fill=fill, stroke=edge, width=2 * width) for x, y, w, h in CLOUD]
    out += [ellipse(x, y, w / 2, h / 2, fill=fill) for x, y, w, h in CLOUD]
    return "".join(out)


def cloud(doc, w, h):
    fill = doc.linear(0, -24, 0, 24, [(0, "#ffffff"), (0.55, "#f4fbff"), (1, "#a9dcf5")])
    return group([cloud_union(fill, "#2f7fd0", 1.1)], f"scale({n(w / 79)},{n(h / 47)})")


ROAD = "M96,170L147,180L503.65,259.25C545,268 530,286 472.8,283.4L121.75,362.15L-30,362.15"
DOORS = [(255, 163), (437.3, 197.4), (332.35, 271.4), (201.35, 303.4)]


def scenery(doc):
    out = [f'<rect x="0" y="0" width="550" height="414" '
           f'fill="{doc.linear(0, 0, 0, 190, [(0, "#66ccff"), (1, "#0066cc")])}"/>']
    # Small sky clouds, far away.
    clouds = [group([cloud_union("#ffffff")], f"translate({x},{y}) scale({s},{n(s * 0.8)})")
              for x, y, s in [(115, 30, 0.55), (262, 70, 0.45), (505, 88, 0.5), (20, 95, 0.4)]]
    out.append(group(clouds, extra=f'opacity="{n(200 / 255)}"'))
    # Far range, brown, with snowy-yellow ridges on its peaks.
    peaks = [(30, 112), (70, 128), (125, 88), (185, 118), (245, 78), (300, 108), (350, 70), (410, 104), (468, 66),
             (520, 96), (550, 84)]
    d, px, py = "M0,150", 0, 150
    for x, y in peaks:
        d += f"Q{n((px + x) / 2)},{n(min(py, y) - 6)} {x},{y}"
        px, py = x, y
    d += "L550,420L0,420Z"
    out.append(path(d, fill=doc.linear(0, 60, 0, 260, [(0, "#b0703a"), (1, "#6e3f1c")]), stroke="#5a3214", width=1.2))
    for x, y in peaks:
        for a, b in [((x - 10, y + 12), (x, y + 2)), ((x, y + 2), (x + 8, y + 14))]:
            out.append(line(*a, *b, stroke=(255, 226, 140, 150), width=2.2, cap="round"))
    # Near slopes, yellow ochre, holding the path.
    out.append(path("M0,160C90,150 160,150 240,172C340,198 470,210 550,212L550,420L0,420Z",
                    fill=doc.linear(0, 150, 0, 413, [(0, "#e9b54a"), (0.5, "#c98a2e"), (1, "#9a6220")]),
                    stroke="#7a4a18", width=1.2))
    for x, y, w in [(40, 230, 30), (300, 225, 26), (420, 236, 22), (520, 330, 20), (380, 385, 34), (240, 392, 28),
                    (160, 240, 18), (505, 240, 16)]:
        out.append(line(x, y, x + w, y - 3, stroke=(110, 60, 20, 110), width=1.6, cap="round"))
        out.append(line(x + 6, y + 5, x + w * 0.7, y + 4, stroke=(110, 60, 20, 110), width=1.6, cap="round"))
    # The winding path: dark rim, sandy body, light centre, dashed middle.
    for colour, width in [("#8a5a1a", 48), ("#ffd54a", 42), ("#fff09a", 18)]:
        out.append(path(ROAD, stroke=colour, width=width, cap="round", join="round"))
    out.append(path(ROAD, stroke=(200, 150, 40, 120), width=1.5, cap="round", dash=[6, 3]))
    # Cave openings, one below each door.
    for x, y in DOORS:
        cx, cy = x - 5, y + 1
        out.append(ellipse(cx, cy - 1, 25, 17, fill="#6b3f16"))
        mouth = (f"M{n(cx - 21)},{n(cy + 13)}C{n(cx - 22)},{n(cy - 16)} {n(cx + 22)},{n(cy - 16)} "
                 f"{n(cx + 21)},{n(cy + 13)}Z")
        hole = doc.radial(cx, cy + 3, 22, [(0, "#050302"), (0.7, "#24140a"), (1, "#4a2a10")])
        out.append(path(mouth, fill=hole))
        out.append(path(mouth, stroke="#3a2008", width=1.2))
    return "".join(out)


def grass(doc, sway, big):
    s = 1.25 if big else 1.0
    lean = 9 * math.sin(2 * PI * sway / 18)
    d = ""
    for b in range(-2, 3):
        tilt = (b * 14 + lean) * PI / 180
        length = 20 - abs(b) * 3
        tx, ty = math.sin(tilt) * length, -math.cos(tilt) * length
        d += (f"M{n(b * 2.6 - 2.2)},0Q{n(b * 2.6 + tx * 0.4)},{n(ty * 0.55)} {n(tx + b * 2.6)},{n(ty)}"
              f"Q{n(b * 2.6 + tx * 0.35 + 1.5)},{n(ty * 0.5)} {n(b * 2.6 + 2.2)},0Z")
    fill = doc.linear(0, -20, 0, 0, [(0, "#9be35a"), (1, "#2f7d1e")])
    return group([path(d, fill=fill, stroke="#215c14", width=0.8)], f"scale({s})")


# --- the monster -------------------------------------------------------------------


class Pose:
    def __init__(self, **kw):
        self.bob, self.tilt, self.spin = 0, 0, 0
        self.left, self.right = (-40, 20), (40, 20)
        self.ball = None
        self.look, self.blink, self.mouth = (0.4, 0.3), False, 0
        self.__dict__.update(kw)


IDLE_FRAMES = 20


def monster_pose(state, f):
    p = Pose()
    if state == "idle":
        p.bob = 2.5 * math.sin(2 * PI * (f - 1) / IDLE_FRAMES)
        p.left, p.right = (-42, 18 + p.bob), (42, 18 - p.bob)
        p.blink = f in (9, 10)
    elif state == "throw":
        p.mouth = 1 if f >= 11 else 0
        p.look = (0, -1)
        if f <= 4:
            t = (f - 1) / 3
            p.left, p.right = (-38 + 18 * t, 10 - 62 * t), (38 - 18 * t, 10 - 62 * t)
            p.ball = (0, -130 + 66 * t)
        elif f <= 12:
            t = (f - 5) / 7
            p.tilt = 18 * t
            p.left, p.right = (-20 - 6 * t, -52 - 4 * t), (20 - 6 * t, -52 - 4 * t)
            p.ball = (-3 - 6 * t, -64 - 4 * t)
            p.look = (0.8, -0.2)
        else:
            p.tilt = -14
            p.left, p.right = (26, 8), (50, 4)
            p.ball = (70, 30)
            p.look = (1, 0.6)
    elif state == "win":
        p.mouth, p.look = 2, (0, -0.6)
        p.left, p.right = (-46, -20), (46, -20)
    elif state == "lose":
        p.mouth, p.look = 1, (0, -0.5)
        p.left, p.right = (-48, -30), (48, -30)
    return p


def eye(cx, cy, w, h, look, closed):
    if closed:
        return path(f"M{n(cx - w / 2)},{n(cy)}Q{n(cx)},{n(cy + h / 3)} {n(cx + w / 2)},{n(cy)}",
                    stroke="#1b3d12", width=1.4)
    px, py = cx + look[0] * w * 0.22, cy + look[1] * h * 0.22
    return (ellipse(cx, cy, w / 2, h / 2, fill="#ffffff", stroke="#1b3d12", width=1.4)
            + ellipse(px, py, w * 0.22, h * 0.24, fill="#111111")
            + ellipse(px - w * 0.07, py - h * 0.08, w * 0.07, h * 0.07, fill="#ffffff"))


def monster(doc, p):
    """The figure without its ball; the ball is put over it by the painter."""
    skin, dark, edge = "#4cb84a", "#1f6b24", "#174d19"
    out = [ellipse(-18, 44, 14, 7, fill=dark, stroke=edge, width=1.4),
           ellipse(18, 44, 14, 7, fill=dark, stroke=edge, width=1.4)]
    arms = (capsule((-28, 2), p.left, 11, skin, edge) + capsule((28, 2), p.right, 11, skin, edge)
            + ellipse(*p.left, 7.5, 7.5, fill="#6fd66a", stroke=edge, width=1.2)
            + ellipse(*p.right, 7.5, 7.5, fill="#6fd66a", stroke=edge, width=1.2))
    up = p.left[1] < -10
    if up:
        out.append(arms)
    horn = "M-26,-22C-34,-38 -40,-48 -46,-58C-30,-50 -20,-40 -12,-30Z"
    fill = doc.linear(-40, -58, -20, -25, [(0, "#fffbe8"), (1, "#d9c08a")])
    out.append(path(horn, fill=fill, stroke="#7a6230", width=1.3))
    out.append(group([path(horn, fill=fill, stroke="#7a6230", width=1.3)], "scale(-1,1)"))
    body = doc.radial(-10, -12, 60, [(0, "#8ae86a"), (0.7, skin), (1, dark)])
    out.append(path("M0,-36C30,-36 40,-10 38,14C36,38 20,46 0,46C-20,46 -36,38 -38,14C-40,-10 -30,-36 0,-36Z",
                    fill=body, stroke=edge, width=1.8))
    out.append(ellipse(0, 24, 20, 17, fill="#c9f29a"))
    for x, y, rx, ry in [(-28, -8, 4, 3), (30, 2, 3.5, 3), (24, -20, 3, 2.5)]:
        out.append(ellipse(x, y, rx, ry, fill=(31, 107, 36, 120)))
    out.append(eye(-13, -16, 18, 21, p.look, p.blink))
    out.append(eye(13, -16, 18, 21, p.look, p.blink))
    out.append(line(-22, -30, -6, -27, stroke=edge, width=2.2, cap="round"))
    out.append(line(22, -30, 6, -27, stroke=edge, width=2.2, cap="round"))
    lips = dict(fill="#9b1c1c", stroke="#5a0d0d", width=1.4)
    if p.mouth == 0:
        out.append(path("M-16,0Q0,16 16,0Q0,6 -16,0", **lips))
        out.append(path("M-10,2.2L-7,7L-4,3.3M4,3.3L7,7L10,2.2", fill="#ffffff"))
    elif p.mouth == 1:
        out.append(ellipse(0, 5, 12, 8, **lips))
        out.append(ellipse(0, 9, 6, 3, fill="#ff7a8a"))
        out.append('<rect x="-6" y="-2.6" width="4" height="4" fill="#ffffff"/>'
                   '<rect x="2" y="-2.6" width="4" height="4" fill="#ffffff"/>')
    else:
        out.append(ellipse(0, 6, 6, 7.5, **lips))
    if not up:
        out.append(arms)
    return group(out, f"translate(0,{n(p.bob)}) rotate({n(p.spin)}) rotate({n(-p.tilt)})")


def stake(doc, rise, x=0):
    h = 58 * rise
    out = [path(f"M{n(x - 7)},2L{n(x - 7)},{n(-h + 10)}L{n(x)},{n(-h)}L{n(x + 7)},{n(-h + 10)}L{n(x + 7)},2Z",
                fill=doc.linear(x - 7, 0, x + 7, 0, [(0, "#a8692e"), (0.5, "#d99a52"), (1, "#8a5020")]),
                stroke="#4f2a0c", width=1.3),
           line(x - 2, -h + 16, x - 2, -6, stroke=(80, 40, 10, 140), width=1),
           line(x + 3, -h + 24, x + 3, -14, stroke=(80, 40, 10, 140), width=1)]
    return group(out, extra=doc.clip(f"M{n(x - 12)},-70h24v72h-24Z"))


def icon(doc, lively):
    size = 50
    out = []
    if lively:
        r = size * 0.62
        glow = doc.radial(0, 0, r, [(0, (255, 230, 0, 220)), (0.7, (255, 204, 0, 140)), (1, (255, 204, 0, 0))])
        out.append(ellipse(0, 0, r, r, fill=glow))
    pose = Pose(left=(-48, -28), right=(48, -28), mouth=1, look=(0, -0.4)) if lively else Pose(look=(-0.3, 0.3))
    out.append(group([monster(doc, pose)], f"translate(0,{n(size * 0.08)}) scale({n(size / 110)})"))
    return "".join(out)


POSTER_CENTRE, POSTER_SCALE = (275, 206.5), 3.2
RESULT_BOARD = (81, 14.75, 467.95 - 81, 350.7 - 14.75)


def poster(doc, caught):
    if caught:
        pose = Pose(mouth=2, left=(-58, -26), right=(58, -26), look=(0, -0.6))
    else:
        # Leaping, arms flung wide: hands and horns show beside the board.
        pose = Pose(mouth=1, left=(-66, -44), right=(66, -44), bob=-10, look=(0, -0.5))
    body = [monster(doc, pose)]
    if caught:
        # Caught among stakes that stand out on both sides.
        body += [group([stake(doc, 1)], f"translate({x},58) scale(0.9)") for x in (-78, -60, 60, 78)]
    x, y = POSTER_CENTRE
    # Only what the board leaves uncovered: its edge hides the cut.
    bx, by, bw, bh = RESULT_BOARD
    hidden = doc.clip(f"M-100,-100H650V520H-100Z{rounded_d(bx + 3, by + 3, bw - 6, bh - 6, 19)}", "evenodd")
    return group([group(body, f"translate({x},{y}) scale({POSTER_SCALE})")], extra=hidden)


# --- the boy --------------------------------------------------------------------------


def boy_face(doc, cx, cy, w, h):
    skin, edge = "#ffd3a8", "#8a5a3a"
    out = [ellipse(-20, 4, 4.5, 6, fill=skin, stroke=edge, width=1.2),
           ellipse(20, 4, 4.5, 6, fill=skin, stroke=edge, width=1.2),
           ellipse(0, 4, 19, 21, fill=skin, stroke=edge, width=1.2),
           path("M-20,2C-24,-14 -14,-25 0,-25L6,-30L8,-24L16,-27L14,-20C22,-14 22,-4 20,2C14,-8 4,-10 -4,-8"
                "C-10,-12 -16,-6 -20,2Z", fill="#222222", stroke="#000000", width=1)]
    for x in (-7, 7):
        out.append(ellipse(x, 3, 2.4, 3.2, fill="#222222"))
    out.append(ellipse(-7.6, 2, 0.9, 0.9, fill="#ffffff"))
    out.append(ellipse(6.4, 2, 0.9, 0.9, fill="#ffffff"))
    for x in (-12, 12):
        out.append(ellipse(x, 11, 3.5, 2.2, fill=(255, 120, 120, 110)))
    out.append(path("M-6,12Q0,18 6,12", stroke="#8a2a1a", width=1.6, cap="round"))
    return group(out, f"translate({n(cx)},{n(cy)}) scale({n(w / 46)},{n(h / 51)})")


def boy_pose(state, variant, f):
    """Hands, feet, lean and face; the lift off the ground is the painter's."""
    lean = 0
    left, right, lfoot, rfoot = (-20, 14), (20, 14), (-8, 50), (8, 50)
    face = 0
    if state == "idle":
        if variant == 1:
            right = (13, -40 + 2 * math.sin(2 * PI * f / 5))
            lean = 3 * math.sin(2 * PI * (f - 1) / 20)
    elif state == "cheer":
        face = 1
        t = math.sin(PI * ((f - 1) % 6) / 6)
        if variant == 0:
            left, right, lfoot, rfoot = (-24, -38), (24, -38), (-12, 46), (12, 46)
        else:
            left, right, lean = (-20, 14), (22, -30 - 10 * t), -6
    else:
        face = 2
        down = ((f - 1) // 2) % 2 == 0
        if variant == 0:
            lfoot = (-9, 50 if down else 42)
            left, right = (-16, 6), (16, 6)
        elif variant == 1:
            rfoot = (9, 50 if down else 42)
            left, right = (-24, 20), (24, 20)
        else:
            left, right = (-14, -38), (14, -38)
            lean = -5 if down else 5
            lfoot, rfoot = (-9, 50 if down else 44), (9, 44 if down else 50)
    return lean, left, right, lfoot, rfoot, face


def boy(doc, state, variant, f):
    skin, edge = "#ffd3a8", "#5a3a2a"
    lean, left, right, lfoot, rfoot, face = boy_pose(state, variant, f)
    out = [capsule((-6, 24), (lfoot[0], lfoot[1] - 4), 8, skin, edge),
           capsule((6, 24), (rfoot[0], rfoot[1] - 4), 8, skin, edge),
           ellipse(lfoot[0] - 2, lfoot[1], 7, 4, fill="#333333", stroke="#111111", width=1),
           ellipse(rfoot[0] + 2, rfoot[1], 7, 4, fill="#333333", stroke="#111111", width=1),
           path(rounded_d(-14, 14, 28, 16, 4), fill="#2a5fd0", stroke="#143070", width=1.2),
           path("M-14,18L-16,-6Q-12,-13 0,-13Q12,-13 16,-6L14,18Z", fill="#ff6a2a", stroke="#9a3510", width=1.2),
           line(-14, 4, 14, 4, stroke="#ffe08a", width=3),
           capsule((-13, -8), left, 7, skin, edge),
           capsule((13, -8), right, 7, skin, edge),
           ellipse(*left, 4.5, 4.5, fill=skin, stroke=edge, width=1),
           ellipse(*right, 4.5, 4.5, fill=skin, stroke=edge, width=1),
           boy_face(doc, 0, -32, 36, 40)]
    if face:
        mouth = [ellipse(0, 14.5, 8, 4.5, fill="#ffd3a8")]  # covers the small smile
        if face == 1:
            mouth.append(path("M-8,11Q0,24 8,11Z", fill="#a0201a", stroke="#6a1a10", width=1))
        else:
            frown = dict(stroke="#6a1a10", width=1.8, cap="round")
            mouth += [path("M-6,17Q0,10 6,17", **frown), line(-11, -3, -4, -1, **frown), line(11, -3, 4, -1, **frown)]
        out.append(group(mouth, f"translate(0,-32) scale({n(36 / 46)},{n(40 / 51)})"))
    if state == "idle" and variant == 1:
        out.append(ellipse(*right, 4.5, 4.5, fill=skin, stroke=edge, width=1))  # the hand stays over the hair
    return group(out, f"translate(0,4) rotate({n(lean)})")


# --- the ball, marks, doors -----------------------------------------------------------

BALL_DISC = 64.8
SHADOW = (-32.4, -24.65, 18.3, 32.4)  # left, top, right, bottom


def ball_bands(doc):
    r = BALL_DISC / 2
    d = ""
    for i in (-1, 1):
        d += (f"M{n(-r)},{n(i * 5)}C{n(-r * 0.4)},{n(i * 22)} {n(r * 0.4)},{n(i * 22)} {n(r)},{n(i * 5)}"
              f"L{n(r)},{n(i * 15)}C{n(r * 0.4)},{n(i * 36)} {n(-r * 0.4)},{n(i * 36)} {n(-r)},{n(i * 15)}Z")
    return (ellipse(0, 0, r, r, fill="#ffffff")
            + group([path(d, fill="#1f5fd8"), ellipse(0, 0, 4.5, 4.5, fill="#1f5fd8")],
                    extra=doc.clip(ellipse_d(0, 0, r, r))))


def ball_gloss(doc):
    r = BALL_DISC / 2
    gloss = doc.radial(-11, -12, r * 1.1, [(0, (255, 255, 255, 170)), (0.45, (255, 255, 255, 0)), (1, (0, 20, 70, 60))])
    return ellipse(0, 0, r, r, fill=gloss)


def ball_outline(doc):
    r = BALL_DISC / 2
    return ellipse(0, 0, r, r, stroke="#0d2f73", width=1.6)


def ball_shadow(doc):
    """The crescent on the side away from the light, under the outline."""
    r = BALL_DISC / 2
    left, top, right, bottom = SHADOW
    outer = ellipse_d((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2)
    outside_inner = doc.clip(f"M-40,-40H40V40H-40Z{ellipse_d(4, -8, 30, 30)}", "evenodd")
    inside = doc.clip(ellipse_d(0, 0, r, r))
    crescent = group([f'<path d="{outer}" {paint(fill=(10, 20, 60, 120))}/>'], extra=outside_inner)
    return group([crescent], extra=inside)


def button_rest(doc, d):
    return ellipse(d * 0.1, d * 0.12, d / 2, d / 2, fill=(0, 0, 40, 110)) + group(
        [ball_bands(doc), ball_gloss(doc), ball_outline(doc)], f"scale({n(d / BALL_DISC)})")


def button_disc(doc, disc):
    g = doc.radial(-disc * 0.15, -disc * 0.15, disc * 0.6, [(0, "#ffe680"), (1, "#ffcc00")])
    return ellipse(0, 0, disc / 2, disc / 2, fill=g, stroke="#cc8800", width=1.2)


def ring(doc):
    r = 113 / 2
    glow = doc.radial(0, 0, r, [(0, (51, 204, 204, 0)), (0.62, (51, 204, 204, 40)), (0.82, (51, 204, 204, 230)),
                                (0.9, (170, 255, 255, 200)), (1, (51, 204, 204, 0))])
    return ellipse(0, 0, r, r, fill=glow)


def sparkle(doc, k):
    out = []
    for i in range(6):
        a = (i * 60 + k * 15) * PI / 180
        r0, r1 = 6 + k * 2, 14 + k * 3
        out.append(line(math.cos(a) * r0, math.sin(a) * r0 * 0.5, math.cos(a) * r1, math.sin(a) * r1 * 0.5,
                        stroke="#33cccc", width=1.6, cap="round"))
    for i in range(5):
        a = (i * 72 + k * 40) * PI / 180
        r = 10 + ((i + k) % 3) * 5
        s = 2.2 + (i + k) % 2
        out.append(ellipse(math.cos(a) * r, math.sin(a) * r * 0.5 + 2, s, s, fill=(160, 255, 255, 170),
                           stroke="#1fa0a0", width=0.8))
    return "".join(out)


TICK = ("M0,40L14,28L26,44C38,24 50,10 64,0L68,6C52,22 40,44 30,68L22,68Z", (0, 0, 68, 68), 64, 66)
CROSS = ("M0,12L12,0L40,34L68,2L80,14L52,46L80,80L68,92L40,58L12,90L0,78L28,46Z", (0, 0, 80, 92), 82, 92)


def mark(doc, shape, grow):
    d, (bx, by, bw, bh), w, h = shape
    sx, sy = w / bw * grow, h / bh * grow
    fill = doc.linear(bx, by, bx + bw, by + bh, [(0, "#ff5a4a"), (1, "#d81010")])
    body = [group([path(d, fill=(60, 60, 60, 110))], "translate(5,6)"),
            group([path(d, fill="#8a0c0c")], "translate(2.5,3)"),
            path(d, fill=fill, stroke="#6a0000", width=1)]
    return group(body, f"scale({n(sx)},{n(sy)}) translate({n(-(bx + bw / 2))},{n(-(by + bh / 2))})")


READY_BOARD = (77.7, 15.05, 464.65 - 77.7, 351 - 15.05)


def board(doc):
    """The board of the ready and result pages, its top-left corner at (0, 0)."""
    _, _, w, h = READY_BOARD
    out = [path(rounded_d(5, 6, w, h, 22), fill=(0, 40, 20, 70)),
           path(rounded_d(0, 0, w, h, 22), fill=doc.linear(0, 0, 0, h, [(0, "#1b8a4a"), (1, "#005a2a")]),
                stroke="#003d1c", width=1.5),
           path(rounded_d(9, 9, w - 18, h - 18, 15), fill=doc.linear(9, 9, 9, h - 9, [(0, "#8fe3dc"), (1, "#4fc1b8")]),
                stroke="#0d6b4a", width=1.2)]
    wx, wy = w / 2 + 4.3, 59.5
    out.append(ellipse(wx, wy, 36, 36, fill="#006633", stroke="#003d1c", width=1.5))
    out.append(ellipse(wx, wy, 30, 30, fill=doc.radial(wx - 8, wy - 10, 34, [(0, "#ffffff"), (1, "#cfefff")]),
                       stroke="#003d1c", width=1.5))
    out.append(boy_face(doc, wx, wy, 46, 51))
    return "".join(out)


# --- the pictures ---------------------------------------------------------------------
# name: (left, top, width, height, scale, cells); each cell draws at its anchor (0, 0).

CHARACTER = 1.25  # pixels a stage pixel: the sprites
BACKDROP = 1.0  # the large still pictures


def monster_cells():
    return ([lambda d, f=f: monster(d, monster_pose("idle", f)) for f in range(1, 20, 2)]
            + [lambda d: monster(d, monster_pose("win", 1)), lambda d: monster(d, monster_pose("lose", 1))])


def boy_cells():
    cells = [("idle", 0, 1)] + [("idle", 1, f) for f in range(1, 20, 2)] + [("cheer", 0, 1)]
    cells += [("cheer", 1, f) for f in range(1, 7)]
    cells += [("dismay", v, f) for v in range(3) for f in (1, 3)]
    return [lambda d, c=c: boy(d, *c) for c in cells]


def poster_cells(caught, ends):
    # Sides: x 0 to 104 and 446 to 550; ends: above and below the board.
    anchors = [(104, -48), (104, 328)] if ends else [(0, 0), (446, 0)]
    return [lambda d, a=a: group([poster(d, caught)], f"translate({-a[0]},{-a[1]})") for a in anchors]


PICTURES = {
    "scenery": (0, 0, 550, 414, BACKDROP, [scenery]),
    "board": (-2, -2, 396, 346, BACKDROP, [board]),
    "posterSidesCaught": (0, 0, 104, 414, BACKDROP, poster_cells(True, False)),
    "posterEndsCaught": (0, 0, 342, 86, BACKDROP, poster_cells(True, True)),
    "posterSidesEscaped": (0, 0, 104, 414, BACKDROP, poster_cells(False, False)),
    "posterEndsEscaped": (0, 0, 342, 86, BACKDROP, poster_cells(False, True)),
    "grass": (-26, -28, 52, 30, CHARACTER, [lambda d, k=k: grass(d, k % 18, k >= 18) for k in range(36)]),
    "monster": (-58, -66, 116, 120, CHARACTER, monster_cells()),
    "monsterThrow": (-64, -72, 128, 134, CHARACTER,
                     [lambda d, f=f: monster(d, monster_pose("throw", f)) for f in range(1, 14)]),
    "boy": (-34, -56, 68, 116, CHARACTER, boy_cells()),
    "boyShadow": (-24, -6, 48, 12, CHARACTER, [lambda d: ellipse(0, 0, 22, 5, fill=(0, 0, 0, 60))]),
    "ball": (-34, -34, 68, 68, 2.0, [ball_bands, ball_gloss, ball_shadow, ball_outline]),
    "cloud": (-42, -26, 84, 52, CHARACTER, [lambda d: cloud(d, 79, 47)]),
    "cloudPressed": (-54, -32, 108, 64, CHARACTER, [lambda d: cloud(d, 103, 61)]),
    "ring": (-58, -58, 116, 116, CHARACTER, [ring]),
    "sparkle": (-26, -16, 52, 32, CHARACTER, [lambda d, k=k: sparkle(d, k) for k in range(4)]),
    "tick": (-40, -42, 84, 88, CHARACTER, [lambda d, g=g: mark(d, TICK, g) for g in (1.0, 0.7, 1.1)]),
    "cross": (-48, -54, 100, 112, CHARACTER, [lambda d, g=g: mark(d, CROSS, g) for g in (1.0, 0.7, 1.1)]),
    "stake": (-10, -62, 20, 66, CHARACTER, [lambda d, k=k: stake(d, k / 3) for k in (1, 2, 3)]),
    "startRest": (-28, -28, 60, 60, CHARACTER, [lambda d: button_rest(d, 48.6)]),
    "startDisc": (-30, -30, 60, 60, CHARACTER, [lambda d: button_disc(d, 56.7)]),
    "replayRest": (-18, -18, 40, 40, CHARACTER, [lambda d: button_rest(d, 32.4)]),
    "replayDisc": (-20, -20, 40, 40, CHARACTER, [lambda d: button_disc(d, 38.9)]),
    "leave": (-32, -32, 64, 64, CHARACTER, [lambda d: icon(d, False), lambda d: icon(d, True)]),
}


def steps(kind, numbers):
    return [f"{kind}.{k}" for k in numbers]


# Each cell's id in the drawing is the picture's name and, where it has more
# than one cell, what the cell shows: boy.cheerOneArm.3, grass.large.0.
CELL_NAMES = {
    "posterSidesCaught": ["left", "right"],
    "posterSidesEscaped": ["left", "right"],
    "posterEndsCaught": ["above", "below"],
    "posterEndsEscaped": ["above", "below"],
    "grass": steps("small", range(18)) + steps("large", range(18)),
    "monster": steps("idle", range(1, 20, 2)) + ["hop", "thrown"],
    "monsterThrow": steps("throw", range(1, 14)),
    "boy": (["idle"] + steps("scratch", range(1, 20, 2)) + ["cheer"] + steps("cheerOneArm", range(1, 7))
            + [f"dismay{v + 1}.{f}" for v in range(3) for f in (1, 3)]),
    "ball": ["bands", "gloss", "shadow", "outline"],
    "sparkle": steps("step", range(4)),
    "tick": ["rest", "first", "second"],
    "cross": ["rest", "first", "second"],
    "stake": ["third", "twoThirds", "whole"],
    "leave": ["rest", "lively"],
}


def cell_ids(name):
    cells = PICTURES[name][5]
    if len(cells) == 1:
        return [name]
    names = CELL_NAMES[name]
    assert len(names) == len(cells), name
    return [f"{name}.{cell}" for cell in names]


def pixels(name):
    left, top, w, h, scale, cells = PICTURES[name]
    return round(w * scale), round(h * scale)


def svg(name):
    left, top, w, h, scale, cells = PICTURES[name]
    cw, ch = pixels(name)
    doc = Doc()
    body = []
    for i, (draw, cell_id) in enumerate(zip(cells, cell_ids(name))):
        inner = draw(doc)
        cell = doc.clip(f"M{n(left)},{n(top)}h{n(w)}v{n(h)}h{n(-w)}Z")
        body.append(group([group([inner], extra=cell)], f"translate({n(i * w - left)},{n(-top)})",
                          f'id="{cell_id}"'))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cw * len(cells)}" height="{ch}" '
            f'viewBox="0 0 {n(w * len(cells))} {n(h)}" preserveAspectRatio="none">'
            f'<defs>{"".join(doc.defs)}</defs>{"".join(body)}</svg>\n')


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "list":
        for name, (left, top, w, h, scale, cells) in PICTURES.items():
            cw, ch = pixels(name)
            print(name, n(left), n(top), n(w), n(h), len(cells), cw * len(cells), ch)
    elif len(sys.argv) == 2 and sys.argv[1] in PICTURES:
        sys.stdout.write(svg(sys.argv[1]))
    else:
        sys.exit(__doc__)
