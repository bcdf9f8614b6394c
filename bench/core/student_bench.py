#!/usr/bin/env python3
"""What the student meets, measured on the real program under Xvfb with
openbox (a fresh private session each time, its display chosen by the
server), each figure beside its yardstick measured in the same run.

    student_bench.py <build> startup [runs]
        exec to the main window's first screen update, against an empty
        Qt window (medians; X Damage, through first_update_probe)
    student_bench.py <build> chooser [runs] [entries...]
        a cold chooser change to the new movie's first frame on screen, a
        fresh program for each, against a plain Qt repaint of the player's
        833 x 665 area
    student_bench.py <build> cpu [seconds]
        the main thread's CPU share and wake-ups on the idle main window,
        the still screens and in play (pointer still), against an empty
        Qt window
    student_bench.py <build> memory [rounds]
        resident memory after entries 0, 1 and 3, then after each round of
        them
    student_bench.py <build> teacher [words]
        resident memory with a teacher's list of that many words (300) on
        level 3, every word's clip spoken and kept, against level 2 and an
        empty Qt window
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

BUILD = None


def program():
    return os.path.join(BUILD, "bin", "lexarbor")


def minimal(*args):
    return [os.path.join(BUILD, "bench", "minimal_window"), *args]


def probe(x, *args):
    for _ in range(3):  # a loaded machine may miss a deadline: try again
        r = subprocess.run([os.path.join(BUILD, "bench", "first_update_probe"), *args], env=x.env,
                           capture_output=True, text=True)
        if r.returncode == 0:
            return float(r.stdout.strip())
        sys.stderr.write(r.stderr)
    raise RuntimeError("first_update_probe failed")


def startup(runs=15):
    with XSession() as x:
        empty, ours = [], []
        for _ in range(runs):  # alternated, so load on the machine falls on both alike
            empty.append(probe(x, "start", "--", *minimal()))
            ours.append(probe(x, "start", "--", program()))
        e, o = statistics.median(empty), statistics.median(ours)
        print(f"start-up to the first screen update: lexarbor {o:.1f} ms, empty Qt window {e:.1f} ms, "
              f"ratio {o / e:.2f} (medians of {runs})")


def chooser(runs=5, entries=None):
    entries = entries or list(range(16))
    with XSession() as x:
        floor = [probe(x, "key", "--", *minimal("--repaint-on-key")) for _ in range(runs)]
        f = statistics.median(floor)
        print(f"plain Qt repaint of an 833 x 665 area after a key: {f:.1f} ms (median of {runs})")
        print("entry  first frame on screen, ms (median, max)  ratio to the plain repaint")
        for entry in entries:
            times = [probe(x, "chooser", str(entry), "--", program()) for _ in range(runs)]
            m = statistics.median(times)
            print(f"{entry:5d}  {m:8.1f} {max(times):8.1f}  {m / f:6.2f}")


# -- CPU, wake-ups and memory of a running program ------------------------

def main_thread(pid):
    """CPU ticks and context switches (voluntary: wake-ups) of the main thread."""
    with open(f"/proc/{pid}/task/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches"):
                switches = int(line.split()[1])
    return ticks, switches


def process_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1]) / 1024
    return 0


def measure(pid, seconds):
    hz = os.sysconf("SC_CLK_TCK")
    t0, (m0, w0), p0 = time.monotonic(), main_thread(pid), process_ticks(pid)
    time.sleep(seconds)
    t1, (m1, w1), p1 = time.monotonic(), main_thread(pid), process_ticks(pid)
    span = t1 - t0
    return {"process %": 100 * (p1 - p0) / hz / span, "main thread %": 100 * (m1 - m0) / hz / span,
            "wake-ups/s": (w1 - w0) / span}


class Program:
    """The real program in a session, driven as the student drives it."""

    def __init__(self, x):
        self.x = x
        self.proc = x.spawn([program()], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.main = x.wait_window(lambda w: w.client.w < 1010, pid=self.proc.pid)
        self.game = None

    def enter_game(self):
        self.x.click(*self.main.to_screen(800 + 88, 200 + 36))
        self.game = self.x.wait_window(lambda w: w.client.w > 1010, pid=self.proc.pid)

    def pick(self, entry):
        self.x.pick_entry(self.game, entry)
        time.sleep(0.5)

    def rest_pointer(self, client_x=400, client_y=600):
        self.x.move(*self.game.to_screen(client_x, client_y))


def stage_point(stage_w, stage_h, sx, sy):
    scale = min(833 / stage_w, 665 / stage_h)
    left = (833 - stage_w * scale) // 2
    top = (665 - stage_h * scale) // 2
    return round(8 + left + sx * scale), round(24 + top + sy * scale)


def cpu(seconds=10):
    rows = []
    with XSession() as x:
        empty = x.spawn(minimal(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x.wait_window(pid=empty.pid)
        time.sleep(1)
        rows.append(("empty Qt window", measure(empty.pid, seconds)))
        empty.terminate()
        empty.wait()

        p = Program(x)
        time.sleep(1)
        rows.append(("idle: main window, introduction in the hidden game window", measure(p.proc.pid, seconds)))
        p.enter_game()
        p.pick(0)
        p.rest_pointer(420, 600)
        time.sleep(1)
        rows.append(("acquaintance menu (entry 0)", measure(p.proc.pid, seconds)))
        p.x.click(*p.game.to_screen(*stage_point(720, 550, 360, 275)))  # into the first screen behind the menu
        time.sleep(1)
        rows.append(("acquaintance after a click in the middle (entry 0)", measure(p.proc.pid, seconds)))
        p.pick(1)
        p.rest_pointer(100, 600)
        time.sleep(1)
        rows.append(("rolling-ball ready page (entry 1)", measure(p.proc.pid, seconds)))
        p.x.click(*p.game.to_screen(*stage_point(550, 413, 417.45, 300.15)))  # 开始
        p.rest_pointer(100, 600)
        time.sleep(1)
        rows.append(("rolling-ball play, pointer still (entry 1)", measure(p.proc.pid, seconds)))
        p.pick(3)
        p.rest_pointer(400, 300)
        time.sleep(1)
        rows.append(("letter-shooting play, pointer still (entry 3)", measure(p.proc.pid, seconds)))
    print(f"{'screen':60s} {'process %':>10s} {'main thread %':>14s} {'wake-ups/s':>11s}")
    for name, m in rows:
        print(f"{name:60s} {m['process %']:10.2f} {m['main thread %']:14.2f} {m['wake-ups/s']:11.1f}")


def memory(rounds=20):
    with XSession() as x:
        empty = x.spawn(minimal(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x.wait_window(pid=empty.pid)
        time.sleep(1)
        floor = rss_mb(empty.pid)
        empty.terminate()
        empty.wait()
        p = Program(x)
        time.sleep(1)
        at_start = rss_mb(p.proc.pid)
        p.enter_game()
        after = []
        for _ in range(rounds):
            for entry in (0, 1, 3):
                p.pick(entry)
                time.sleep(1.5)
            after.append(rss_mb(p.proc.pid))
        print(f"resident memory: empty Qt window {floor:.1f} MB; lexarbor at start {at_start:.1f} MB; "
              f"after entries 0, 1, 3: {after[0]:.1f} MB ({after[0] / floor:.2f} x the empty window); "
              f"after {rounds} rounds {after[-1]:.1f} MB (lowest {min(after):.1f}, highest {max(after):.1f})")


def teachers_list(words):
    """The headwords of levels 1 and 2, then phrases made of them."""
    rows = []
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "words")
    for table in ("level1.tsv", "level2.tsv"):
        with open(os.path.join(source, table), encoding="utf-8") as f:
            rows += [line.rstrip("\n").split("\t") for line in f if "\t" in line]
    built = len(rows)
    for i in range(words - built):
        rows.append(["the " + rows[i % built][0], rows[i % built][1] + "(短语)"])
    return "".join(f"{h}\t{g}\n" for h, g in rows[:words])


def teacher(words=300):
    with XSession() as x:
        empty = x.spawn(minimal(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x.wait_window(pid=empty.pid)
        time.sleep(1)
        floor = rss_mb(empty.pid)
        empty.terminate()
        empty.wait()
        data = os.path.join(x.workdir, "data")
        os.makedirs(os.path.join(data, "lexarbor", "words"))
        with open(os.path.join(data, "lexarbor", "words", "level3.txt"), "w", encoding="utf-8") as f:
            f.write(teachers_list(words))
        x.env["XDG_DATA_HOME"] = data
        p = Program(x)
        p.enter_game()
        p.pick(2)
        p.x.click(*p.game.to_screen(*stage_point(720, 550, 280, 404)))  # 初识词汇
        time.sleep(3)
        level2 = rss_mb(p.proc.pid)
        p.pick(8)
        p.x.click(*p.game.to_screen(*stage_point(720, 550, 280, 404)))  # 初识词汇: the clips are made ahead
        time.sleep(max(10, words * 0.05))
        teacher_mb = rss_mb(p.proc.pid)
    print(f"resident memory: empty Qt window {floor:.1f} MB; level 2's acquaintance {level2:.1f} MB; "
          f"level 3 from a teacher's list of {words} words, every clip spoken and kept, {teacher_mb:.1f} MB "
          f"({teacher_mb - level2:+.1f} MB)")


def main(argv):
    global BUILD
    if len(argv) < 3:
        print(__doc__)
        return 2
    BUILD = os.path.abspath(argv[1])
    what, rest = argv[2], [int(a) for a in argv[3:]]
    if what == "startup":
        startup(*rest[:1])
    elif what == "chooser":
        chooser(rest[0] if rest else 5, rest[1:] or None)
    elif what == "cpu":
        cpu(*rest[:1])
    elif what == "memory":
        memory(*rest[:1])
    elif what == "teacher":
        teacher(*rest[:1])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
