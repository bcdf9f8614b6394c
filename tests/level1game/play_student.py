#!/usr/bin/env python3
"""Plays FLASH3 in the stage runner the way a student would: a losing game
(a wrong answer at score 0, then 59 right ones), the replay button, and a
winning game (60 right answers).  Each ball is answered by trying the doors
in turn until one gives the right sound; the seed makes every trial replay
the same game.  Writes the final script, the log and snapshots.

    play_student.py <lexstage> <output folder> [seed]
"""
import os
import re
import subprocess
import sys

LEXSTAGE, OUT = sys.argv[1], sys.argv[2]
SEED = sys.argv[3] if len(sys.argv) > 3 else "11"
START, REPLAY = (417, 300), (412.85, 259.8)
# Cloud centres and a course frame inside each door's answer window.
DOORS = [((252, 129.3), 24), ((434.3, 163.7), 43), ((329.35, 237.7), 72), ((198.35, 269.7), 87)]
os.makedirs(OUT, exist_ok=True)


def run(script, frames, snaps=None):
    path = os.path.join(OUT, "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    cmd = [LEXSTAGE, "--resource", "FLASH3", "--frames", str(frames), "--seed", SEED,
           "--script", path, "--log", "-"]
    if snaps:
        cmd += ["--snap", ",".join(map(str, snaps)), "--out", OUT]
    text = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return [(int(m.group(1)), m.group(2)) for m in re.finditer(r"^frame (\d+): (.*)$", text, re.M)]


def next_throw(log, after):
    clips = [f for f, e in log if e.startswith("clip") and f - 9 > after]
    return clips[0] - 9 if clips else None


def play_game(script, start_frame, wrong_first, rights):
    """Adds presses to `script` for one game started at `start_frame`."""
    last, wrongs, got = start_frame, 0, 0
    while got < rights or (wrong_first and wrongs == 0):
        log = run(script, last + 400)
        throw = next_throw(log, last)
        for (x, y), course in DOORS:
            frame = throw + course
            trial = script + [f"{frame} click {x} {y}"]
            log2 = run(trial, frame + 3)
            right = any(e == "sound right x1" and frame <= f <= frame + 2 for f, e in log2)
            if wrong_first and wrongs == 0 and not right:
                script[:] = trial
                wrongs, last = 1, frame
                break
            if right and not (wrong_first and wrongs == 0):
                script[:] = trial
                got, last = got + 1, frame
                break
        else:
            raise SystemExit(f"no door answered the ball thrown at frame {throw}")
    return last


script = [f"8 click {START[0]} {START[1]}"]
play_game(script, 8, True, 59)
end1 = 8 + 6000 - 1          # the game ends 500 s after the start button
result1 = end1 + 10
script.append(f"{result1 + 20} move {REPLAY[0]} {REPLAY[1]}")
script.append(f"{result1 + 24} click {REPLAY[0]} {REPLAY[1]}")
start2 = result1 + 40
script.append(f"{start2} click {START[0]} {START[1]}")
play_game(script, start2, False, 60)
end2 = start2 + 6000 - 1
snaps = [4, 30, 5990, 5996, end1 + 4, result1 + 2, result1 + 30, end2 + 5, end2 + 15]
log = run(script, end2 + 30, snaps)
with open(os.path.join(OUT, "log.txt"), "w") as f:
    f.write("".join(f"frame {fr}: {e}\n" for fr, e in log))
counts = {k: sum(1 for _, e in log if e == k) for k in ("sound right x1", "sound door x1", 'command "quit" ""')}
print("presses", len(script), "right sounds", counts["sound right x1"], "door sounds", counts["sound door x1"])
print("ends at", end1, "and", end2, "; snapshots", snaps)
