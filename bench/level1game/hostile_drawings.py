#!/usr/bin/env python3
"""The rolling-ball match with a hostile drawing in place of its scenery,
each just past one of the bounds on what drawing it costs, played in the
stage runner at ratio 4 into the play screen: how long until it is refused,
and its peak memory, against the shipped movie played and drawn the same way
(the floor, measured in the same run).  The drawings of the table that
measured the costs at first stand at the end.
    bench/level1game/hostile_drawings.py [build]"""

import math
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def svg(body, defs=""):
    # One cell, named and boxed as the match looks for its scenery.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 550 414"><defs>{defs}</defs>'
            f'<g id="scenery">{body}</g></svg>')


def star(points, radius):
    step = points // 2 - 1
    while math.gcd(points, step) != 1:
        step -= 1
    return "M" + " L".join(f"{radius * math.cos(i * 2 * math.pi * step / points):.3f},"
                           f"{radius * math.sin(i * 2 * math.pi * step / points):.3f}" for i in range(points)) + "Z"


def polygon(points, size=100, seed=1):
    rng = random.Random(seed)
    return "M" + " L".join(f"{rng.uniform(-size, size):.1f},{rng.uniform(-size, size):.1f}" for _ in range(points)) + "Z"


def clipped(body, clip):
    return svg(f'<g clip-path="url(#c)">{body}</g>', f'<clipPath id="c">{clip}</clipPath>')


REGULAR_22 = "M" + " L".join(f"{20 * math.cos(i * math.pi / 11):.3f},{20 * math.sin(i * math.pi / 11):.3f}"
                             for i in range(22)) + "Z"
FILL = '<rect x="-275" y="-206" width="550" height="413" fill="#ff0000"/>'

# Each just past its bound (activities/level1game/VectorArt.cpp).
PAST_A_BOUND = [
    ("attributes of one element (65)", '<svg><g><rect ' + " ".join(f'a{i}="1"' for i in range(65)) + '/></g></svg>'),
    ("length of all paths (200,020)", svg('<path d="M0,0h1000.1z"/>' * 100)),
    ("edges crossing the same rows (160)", svg('<path d="M0,0' + "l100,100l-100,-100" * 80 + '"/>')),
    ("lines' area (505,000)", svg('<line x2="101" stroke="#ff0000" stroke-width="1000"/>' * 5)),
    ("points of clip parts united (130)", clipped(FILL, f'<path d="{polygon(63)}"/><path d="{polygon(67, seed=2)}"/>')),
    ("points of a clip (1,025)", clipped(FILL, '<path d="M0,0' + "l0.01,0.01" * 1024 + '"/>')),
    ("parts of a clip (17)", clipped(FILL, '<path d="M0,0h10v10z"/>' * 17)),
    ("clipped groups (129)", svg('<g clip-path="url(#c)"/>' * 129, '<clipPath id="c"><path d="M0,0h10v10z"/></clipPath>')),
    ("see-through groups inside one another (3)", svg('<g opacity="0.5">' * 3 + FILL + '</g>' * 3)),
    ("see-through groups (17)", svg(f'<g opacity="0.5">{FILL}</g>' * 17)),
    ("groups and shapes (8,193)", svg('<g/>' * 8192)),
    ("path points (16,385)", svg('<g transform="scale(0.001)"><path d="M0,0' + "l1,1" * 16384 + '"/></g>')),
    ("a group's scale (101)", svg('<g transform="scale(10)"><g transform="scale(10.1,1)"/></g>')),
    ("a line's width (1,001)", svg('<g transform="scale(10)"><line x2="1" stroke="#ff0000" stroke-width="100.1"/></g>')),
    ("dashes (1,025)", svg('<line x2="2050" stroke="#ff0000" stroke-width="0.1" stroke-dasharray="1"/>')),
    ("a number of 10 MB", svg(f'<rect width="{"9" * (10 << 20)}" height="4"/>')),
]

# Each just inside its bound, where it costs most: read, and drawn each frame.
INSIDE_A_BOUND = [
    ("length of all paths (199,960)", svg('<path d="M-250,-150h499.9l-499.9,300z" fill="#ff0000"/>' * 100)),
    ("edges crossing the same rows (150)", svg('<path d="M-50,-50' + "l100,100l-100,-100" * 75 + '" fill="#ff0000"/>')),
    ("lines' area (495,000)", svg('<line x1="-50" x2="49" stroke="#ff0000" stroke-width="1000"/>' * 5)),
    ("points of clip parts united (126)", clipped(FILL, f'<path d="{polygon(63)}"/><path d="{polygon(63, seed=2)}"/>')),
    ("clipped groups (128)", svg(f'<g clip-path="url(#c)"><rect width="10" height="10" fill="#ff0000"/></g>' * 128,
                                 f'<clipPath id="c"><path d="{REGULAR_22}"/></clipPath>')),
    ("see-through groups, two deep, 16 in all", svg(('<g opacity="0.5"><g opacity="0.5">' + FILL + '</g></g>') * 8)),
]

# The drawings that first showed what a count does not bound.
FIRST_FOUND = [
    ("200 line segments spanning 1e5", svg('<path d="M-1e5,-1e5' + "".join(
        f'L{1e5 if i % 2 else -1e5:g},{-1e5 + i * 1000:g}' for i in range(200)) + '" fill="none" stroke="#ff0000"/>')),
    ("1,300 flat arcs", svg('<path d="M0,0' + "a1e5,1 0 0 1 1e5,0 a1e5,1 0 0 1 -1e5,0 " * 650 + '" fill="#ff0000"/>')),
    ("two 500-point clip parts", clipped(FILL, f'<path d="{polygon(500)}"/><path d="{polygon(500, seed=2)}"/>')),
    ("a 1,000-point star clip", clipped(FILL, f'<path d="{star(1000, 100)}"/>')),
    ("300,000 attributes on one element", '<svg><g><rect ' + " ".join(f'a{i}="1"' for i in range(300000)) + '/></g></svg>'),
    ("8,000 groups with clips", svg(f'<g clip-path="url(#c)">{FILL}</g>' * 8000, '<clipPath id="c"><path d="M0,0h10v10z"/></clipPath>')),
    ("16 nested see-through groups", svg('<g opacity="0.5">' * 16 + FILL + '</g>' * 16)),
]


def run(build, work, movie):
    """Seconds, peak KB, exit code and last line of the stage runner into the play screen at ratio 4."""
    argv = [os.path.join(build, "bin/lexstage"), "--frames", "30", "--script", os.path.join(work, "start.txt"),
            "--snap", "30", "--ratio", "4", "--out", work]
    argv += ["--resource", "FLASH3"] if movie is None else ["--file", movie]
    timed = subprocess.run(["/usr/bin/time", "-f", "TIME %e %M", *argv], capture_output=True, text=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy",
                                    XDG_RUNTIME_DIR=work))
    seconds, kb = re.search(r"TIME (\S+) (\d+)", timed.stderr).groups()
    said = [line for line in timed.stderr.splitlines() if line.startswith("lexstage:")]
    return float(seconds), int(kb), timed.returncode, said[-1] if said else ""


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    with open(os.path.join(ROOT, "assets/movies/FLASH3.movie")) as f:
        manifest = f.read().replace(" ../", f" {ROOT}/assets/")
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        with open(os.path.join(work, "start.txt"), "w") as f:
            f.write("2 click 417 300\n")  # the game start button: into the play screen
        floor_s, floor_kb, code, _ = run(build, work, None)
        assert code == 0, "the shipped movie did not play"
        print(f"floor: the shipped movie into the play screen at ratio 4, {floor_s:.2f} s, {floor_kb // 1024} MB")
        worst_s = worst_kb = 0
        for title, rows in (("just past a bound", PAST_A_BOUND), ("first found", FIRST_FOUND),
                            ("just inside a bound", INSIDE_A_BOUND)):
            print(title)
            for what, drawing in rows:
                art = os.path.join(work, "art.svg")
                with open(art, "w") as f:
                    f.write(drawing)
                movie = os.path.join(work, "hostile.swf")
                manifest_path = os.path.join(work, "hostile.movie")
                with open(manifest_path, "w") as f:
                    f.write(re.sub(r"^data art\.scenery .*$", f"data art.scenery {art}", manifest, flags=re.M))
                subprocess.run([os.path.join(build, "tools/lexpack"), manifest_path, movie], check=True)
                seconds, kb, code, said = run(build, work, movie)
                refused = code != 0 and "cannot be read" in said
                if rows is not INSIDE_A_BOUND:
                    worst_s, worst_kb = max(worst_s, seconds), max(worst_kb, kb)
                shown = "refused" if refused else "played " if code == 0 else "FAILED "
                print(f"  {what:44} {shown} {seconds:5.2f} s ({seconds / floor_s:4.2f})"
                      f" {kb // 1024:4d} MB ({kb / floor_kb:4.2f})  {said[len('lexstage: '):][:90]}")
        print(f"worst refusal: {worst_s:.2f} s, {worst_kb // 1024} MB (within 1.5 s and 200 MB:"
              f" {'yes' if worst_s <= 1.5 and worst_kb <= 200 * 1024 else 'NO'})")


if __name__ == "__main__":
    main()
