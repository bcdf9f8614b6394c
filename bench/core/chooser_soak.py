#!/usr/bin/env python3
"""Soak: 10,000 level-chooser changes in a row in the real program under Xvfb
with openbox, entries 0 to 15 in turn, by the keyboard a student uses on the
focused chooser: Down moves to the next entry, and the drop list's Home and
Return take entry 0 again.  Each change is seen where it lands, as the movie
file created and removed in the program's folder (inotify), so a lost or
wrong change, a hang or a file left behind ends the run with an error.

Prints the time taken and the program's resident memory after rounds of 16
changes (every round to a CSV file when asked).  Fails when the program ends,
leaves anything in its folder, or when the highest memory of the second half
of the run passes that of the first half by more than the allowed margin (a
leak keeps growing; the caches that fill in the first rounds do not).

    bench/core/chooser_soak.py build/bin/lexarbor [--changes 10000] [--csv rounds.csv]
                               [--screenshot end.png]
                               [--allowed-growth-kb 4096]
"""

import argparse
import ctypes
import os
import re
import select
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

ENTRIES = 16
CHOOSER_TEXT = (848 + 60, 40 + 13)  # the chooser's text field, in the game window
IN_CREATE, IN_DELETE = 0x100, 0x200
MOVIE_FILE = re.compile(r"^book3a\d+\.swf$")


class FolderWatch:
    """Movie files created and deleted in one folder, in order."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE | IN_DELETE) < 0:
            raise OSError(ctypes.get_errno(), "inotify on " + folder)
        self.created, self.deleted = [], []

    def poll(self, seconds):
        if not select.select([self.fd], [], [], seconds)[0]:
            return
        data = os.read(self.fd, 1 << 16)
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            name = data[at + 16:at + 16 + length].rstrip(b"\0").decode()
            at += 16 + length
            if MOVIE_FILE.match(name):
                (self.created if mask & IN_CREATE else self.deleted).append(name)

    def wait(self, created, timeout):
        """Until `created` files were created and all deleted again."""
        deadline = time.monotonic() + timeout
        while len(self.created) < created or len(self.deleted) < len(self.created):
            if time.monotonic() > deadline:
                return False
            self.poll(0.05)
        return True


def resident_kb(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(rf"^{field}:\s+(\d+)", status.read(), re.M).group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("program")
    ap.add_argument("--changes", type=int, default=10000)
    ap.add_argument("--csv")
    ap.add_argument("--screenshot", help="PNG of the game window after the last change")
    ap.add_argument("--allowed-growth-kb", type=int, default=4096)
    ap.add_argument("--round-timeout", type=float, default=30)
    ap.add_argument("--settle", type=float, default=3, help="seconds of rest after the first round")
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    folder = os.path.dirname(program)
    rounds = args.changes // ENTRIES
    before = sorted(os.listdir(folder))

    with XSession() as x:
        watch = FolderWatch(folder)
        app = x.spawn([program], cwd=x.workdir)
        main_window = x.wait_window(lambda w: w.client.w < 1010, pid=app.pid)
        if not watch.wait(1, 30):
            sys.exit("the introduction movie was not written and removed")
        x.click(*main_window.to_screen(800 + 88, 200 + 36))  # 进入游戏
        game = x.wait_window(lambda w: w.client.w > 1010, pid=app.pid)
        x.click(*game.to_screen(*CHOOSER_TEXT))
        time.sleep(0.3)

        expected = [f"book3a{entry + 2}.swf" for entry in range(ENTRIES)]
        per_round = []
        for r in range(rounds):
            to_first = ["F4", "Home", "Return"]
            round_start = time.monotonic()
            # The drop list takes keys only once it is open and gives them
            # back only once it has closed: entry 0 is waited for.  The first
            # round opens it too, so that every later round repeats its work.
            x.xdotool("key", "--delay", "0", *to_first)
            seen = 1 + ENTRIES * r + 1
            if watch.wait(seen, args.round_timeout):
                x.xdotool("key", "--delay", "0", *(["Down"] * (ENTRIES - 1)))
                seen += ENTRIES - 1
            if not watch.wait(seen, args.round_timeout):
                sys.exit(f"round {r + 1}: no answer within {args.round_timeout} s "
                         f"({len(watch.created) - 1 - ENTRIES * r} of {ENTRIES} changes seen)")
            if watch.created[-ENTRIES:] != expected:
                sys.exit(f"round {r + 1}: movies {watch.created[-ENTRIES:]}, not entries 0 to 15 in turn")
            seconds = time.monotonic() - round_start
            if r == 0:
                time.sleep(args.settle)  # what the first round set going in the background settles
            per_round.append((r + 1, seconds, resident_kb(app.pid)))
        total = sum(seconds for _, seconds, _ in per_round)
        if args.screenshot:
            time.sleep(0.5)
            x.grab().save_png(args.screenshot)
        peak = max(resident_kb(app.pid, "VmHWM"), max(kb for _, _, kb in per_round))
        alive = app.poll() is None
    after = sorted(os.listdir(folder))

    if args.csv:
        with open(args.csv, "w") as out:
            out.write("round,seconds,rss_kb\n")
            out.writelines(f"{r},{s:.4f},{kb}\n" for r, s, kb in per_round)
    first = per_round[0][2]
    later = [kb for _, _, kb in per_round[1:]] or [first]
    half = len(per_round) // 2
    first_half = max(kb for _, _, kb in per_round[:max(half, 1)])
    second_half = max(kb for _, _, kb in per_round[half:])
    slowest = max(per_round, key=lambda p: p[1])
    print(f"{rounds * ENTRIES} changes in {rounds} rounds: {total:.1f} s, "
          f"{1000 * total / (rounds * ENTRIES):.2f} ms a change, slowest round {slowest[1]:.3f} s (round {slowest[0]})")
    marks = sorted({1, 2, 10, rounds // 4, rounds // 2, rounds} & set(range(1, rounds + 1)))
    print("resident after round " + ", ".join(f"{r}: {per_round[r - 1][2]} kB" for r in marks))
    print(f"after round 1: lowest {min(later)} kB, highest {max(later)} kB "
          f"({max(later) - first:+d} kB against round 1); peak (VmHWM) {peak} kB")
    print(f"highest of the second half {second_half} kB, of the first half {first_half} kB "
          f"({second_half - first_half:+d} kB)")
    print(f"movie files written {len(watch.created)}, removed {len(watch.deleted)}; "
          f"program folder {'unchanged' if after == before else 'changed: ' + str(sorted(set(after) ^ set(before)))}; "
          f"program {'still running' if alive else 'ended'}")
    ok = after == before and alive and second_half - first_half <= args.allowed_growth_kb
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
