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
        the CPU share and wake-ups on the idle main window and the still
        screens, against an empty Qt window; and of each activity in play
        (acquaintance, rolling ball, letter-shooting), pointer still and
        moving, against a plain Qt player measured before and after them
    student_bench.py <build> memory [rounds]
        resident memory after entries 0, 1 and 3, then after each round of
        them
    student_bench.py <build> teacher [words]
        resident memory with a teacher's list of that many words (300) on
        level 3, every word's clip spoken and kept, against level 2 and an
        empty Qt window
    student_bench.py <build> picks [runs]
        entries 0, 1, 3 and a picture (8), first load and again, by keys and
        by mouse, each in a fresh program, against the plain Qt repaint
    student_bench.py <build> match [runs]
        开始 to the first play screen, against the plain Qt repaint
    student_bench.py <build> contents [runs]
        exec to the main window's contents on the screen (not its frame or
        a clear), against the same screen in plain Qt

Each takes --factor F (default 1): Qt's scale factor (QT_SCALE_FACTOR), on
a screen F times 1024 x 768, so the windows lie as at factor 1.

Each takes --cores LIST (as taskset -c takes it: 0,1 or 0-3): the whole
session runs on those cores only, as on a laptop with that many: the X
server and the window manager, which share the cores with the program
there, the program and its floor alike, and this script and its probe with
them.  Those wait while a start-up or a pick is timed; cpu's moving
pointer is xdotool, 50 runs a second, on the same cores.
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

BUILD = None
FACTOR = 1.0


def session():
    x = XSession(screen=f"{round(1024 * FACTOR)}x{round(768 * FACTOR)}x24")
    if FACTOR != 1:
        x.env["QT_SCALE_FACTOR"] = f"{FACTOR:g}"
    return x


def scaled(window, x, y):
    """Screen point of a point of the design, in a window at FACTOR."""
    return window.to_screen(round(x * FACTOR), round(y * FACTOR))


def pick(x, window, index):
    """XSession.pick_entry, at FACTOR."""
    fx, fy, fw, fh = 848, 40, 161, 27
    x.click(*scaled(window, fx + fw - 8, fy + fh / 2))
    below = scaled(window, fx, fy + fh)
    x.wait_for(lambda: x._drop_list_open(below, round(fw * FACTOR)), 10, "the drop list did not open")
    x.key("Home")
    if index:
        x.key(*(["Down"] * index))
    x.key("Return")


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
    with session() as x:
        empty, ours = [], []
        for _ in range(runs):  # alternated, so load on the machine falls on both alike
            empty.append(probe(x, "start", "--", *minimal()))
            ours.append(probe(x, "start", "--", program()))
        e, o = statistics.median(empty), statistics.median(ours)
        print(f"start-up to the first screen update: lexarbor {o:.1f} ms, empty Qt window {e:.1f} ms, "
              f"ratio {o / e:.2f} (medians of {runs})")


def chooser(runs=5, entries=None):
    entries = entries or list(range(16))
    with session() as x:
        floor = [probe(x, "key", "--", *minimal("--repaint-on-key")) for _ in range(runs)]
        f = statistics.median(floor)
        print(f"plain Qt repaint of an 833 x 665 area after a key: {f:.1f} ms (median of {runs})")
        print("entry  first frame on screen, ms (median, max)  ratio to the plain repaint")
        for entry in entries:
            times = [probe(x, "chooser", str(entry), "--", program()) for _ in range(runs)]
            m = statistics.median(times)
            print(f"{entry:5d}  {m:8.1f} {max(times):8.1f}  {m / f:6.2f}")


def summary(times, floor, limit=16):
    m = statistics.median(times)
    under = sum(t < limit for t in times)
    return f"{m:7.1f} {max(times):7.1f}  {m / floor:5.2f}  {under:2d}/{len(times)}"


def picks(runs=10):
    with session() as x:
        floor = [probe(x, "key", "--", *minimal("--repaint-on-key")) for _ in range(runs)]
        f = statistics.median(floor)
        print(f"factor {FACTOR:g}: plain Qt repaint of the player's area after a key: {f:.1f} ms (median of {runs})")
        print("entry  load   by      median     max  ratio  under 16 ms")
        for entry in (0, 1, 3, 8):
            for again in (False, True):
                for mouse in (False, True):
                    args = [str(entry)] + (["again"] if again else []) + (["mouse"] if mouse else [])
                    times = [probe(x, "chooser", *args, "--", program()) for _ in range(runs)]
                    print(f"{entry:5d}  {'again' if again else 'first':5s}  {'mouse' if mouse else 'keys':5s}  "
                          f"{summary(times, f)}", flush=True)


def match(runs=10):
    with session() as x:
        floor, ours = [], []
        for _ in range(runs):
            floor.append(probe(x, "key", "--", *minimal("--repaint-on-key")))
            ours.append(probe(x, "match", "--", program()))
        f = statistics.median(floor)
        print(f"factor {FACTOR:g}: 开始 to the first play screen (median, max, ratio, under 16 ms): "
              f"{summary(ours, f)}; plain Qt repaint {f:.1f} ms (medians of {runs})")


def main_client(x):
    """The main window's client size in design pixels, as the program lays
    it out under this window manager: "WxH"."""
    p = x.spawn([program()], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        w = x.wait_window(pid=p.pid)
        return f"{round(w.client.w / FACTOR)}x{round(w.client.h / FACTOR)}"
    finally:
        p.terminate()
        p.wait()


def contents(runs=15):
    with session() as x:
        size = main_client(x)
        plain, ours = [], []
        for _ in range(runs):  # alternated, so load on the machine falls on both alike
            plain.append(probe(x, "contents", "--", *minimal("--main-window", size)))
            ours.append(probe(x, "contents", "--", program()))
        p, o = statistics.median(plain), statistics.median(ours)
        print(f"factor {FACTOR:g}: start-up to the main window's contents: lexarbor {o:.1f} ms, "
              f"the same screen in plain Qt {p:.1f} ms, ratio {o / p:.2f} (medians of {runs})")


# -- CPU, wake-ups and memory of a running program ------------------------

def threads(pid):
    """{thread: (nanoseconds on a CPU, voluntary context switches)} of the process."""
    out = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                ns = int(f.read().split()[0])
            switches = 0
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        switches = int(line.split()[1])
            out[int(task)] = (ns, switches)
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return out


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1]) / 1024
    return 0


def measure(pid, seconds):
    """CPU shares (scheduler nanoseconds) and wake-ups (voluntary context
    switches) of the main thread and of every thread, over `seconds`;
    threads that come or go meanwhile count for the part they lived."""
    t0, before = time.monotonic(), threads(pid)
    time.sleep(seconds)
    t1, after = time.monotonic(), threads(pid)
    span = t1 - t0
    cpu = sum(ns - before.get(t, (0, 0))[0] for t, (ns, _) in after.items())
    wakes = sum(w - before.get(t, (0, 0))[1] for t, (_, w) in after.items())
    main_ns = after.get(pid, (0, 0))[0] - before.get(pid, (0, 0))[0]
    main_wakes = after.get(pid, (0, 0))[1] - before.get(pid, (0, 0))[1]
    return {"process %": 100 * cpu / 1e9 / span, "main thread %": 100 * main_ns / 1e9 / span,
            "wake-ups/s": main_wakes / span, "all wake-ups/s": wakes / span}


class Program:
    """The real program in a session, driven as the student drives it."""

    def __init__(self, x):
        self.x = x
        self.proc = x.spawn([program()], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.main = x.wait_window(lambda w: w.client.w < 1010 * FACTOR, pid=self.proc.pid)
        self.game = None

    def enter_game(self):
        self.x.click(*scaled(self.main, 800 + 88, 200 + 36))
        self.game = self.x.wait_window(lambda w: w.client.w > 1010 * FACTOR, pid=self.proc.pid)

    def pick(self, entry):
        pick(self.x, self.game, entry)
        time.sleep(0.5)

    def rest_pointer(self, client_x=400, client_y=600):
        self.x.move(*scaled(self.game, client_x, client_y))


def stage_point(stage_w, stage_h, sx, sy):
    scale = min(833 / stage_w, 665 / stage_h)
    left = (833 - stage_w * scale) // 2
    top = (665 - stage_h * scale) // 2
    return round(8 + left + sx * scale), round(24 + top + sy * scale)


class Wiggle:
    """Moves the pointer to and fro over a window's player area, 50 times a
    second, while in a `with` block."""

    def __init__(self, x, window):
        self.x, self.window, self.stop = x, window, None

    def __enter__(self):
        import threading
        self.stop = threading.Event()

        def run():
            i = 0
            while not self.stop.is_set():
                px, py = scaled(self.window, 100 + (i % 50) * 12, 640 - (i % 50) * 4)
                self.x.xdotool("mousemove", px, py)
                i += 1
                self.stop.wait(0.02)
        self.thread = threading.Thread(target=run)
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()


def still_and_moving(rows, name, p, window, seconds):
    rows.append((name + ", pointer still", measure(p, seconds)))
    with Wiggle(window.x, window.game) if isinstance(window, Program) else Wiggle(*window):
        rows.append((name + ", pointer moving", measure(p, seconds)))


# Still screens are measured once the last sound's device has closed (two
# seconds after it ends) and the chooser's caret rests (ten seconds after
# the last input).
QUIET = 11
# The match's first throws are over by then.
SETTLED = 30


def of_empty_window(x, figure):
    """`figure(pid)` of an empty Qt window shown for a second: the floor."""
    empty = x.spawn(minimal(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x.wait_window(pid=empty.pid)
    time.sleep(1)
    try:
        return figure(empty.pid)
    finally:
        empty.terminate()
        empty.wait()


def floor_player(x, seconds):
    """The plain Qt player, pointer still and moving: the floor of play."""
    player = x.spawn(minimal("--animate"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = x.wait_window(pid=player.pid)
    time.sleep(1)
    rows = []
    still_and_moving(rows, "floor: plain Qt player, 12 frames a second", player.pid, (x, window), seconds)
    player.terminate()
    player.wait()
    return rows


def cpu(seconds=10):
    rows = []
    with session() as x:
        rows.append(("empty Qt window", of_empty_window(x, lambda pid: measure(pid, seconds))))
        # The floor before and after the program's screens, so that load on
        # the machine that comes or goes meanwhile falls on both alike.
        floors = floor_player(x, seconds)
        rows += floors

        p = Program(x)
        time.sleep(1)
        rows.append(("idle: main window, introduction in the hidden game window", measure(p.proc.pid, seconds)))
        p.enter_game()
        p.pick(0)
        p.rest_pointer(420, 600)
        time.sleep(1)
        rows.append(("acquaintance menu (entry 0)", measure(p.proc.pid, seconds)))
        p.x.click(*scaled(p.game, *stage_point(720, 550, 270, 374)))  # the first word, and its clip
        time.sleep(1)
        rows.append(("acquaintance, the first word just said (entry 0)", measure(p.proc.pid, seconds)))
        time.sleep(QUIET)
        still_and_moving(rows, "acquaintance play, all quiet (entry 0)", p.proc.pid, p, seconds)
        p.pick(1)
        p.rest_pointer(100, 600)
        time.sleep(1)
        rows.append(("rolling-ball ready page (entry 1)", measure(p.proc.pid, seconds)))
        p.x.click(*scaled(p.game, *stage_point(550, 413, 417.45, 300.15)))  # 开始
        p.rest_pointer(100, 600)
        time.sleep(1)
        still_and_moving(rows, "rolling-ball play (entry 1)", p.proc.pid, p, seconds)
        # Its first throws draw the ball, the words and the poses for the
        # first time; later ones only put them up.
        p.rest_pointer(100, 600)
        time.sleep(SETTLED)
        still_and_moving(rows, "rolling-ball play, its first throws over (entry 1)", p.proc.pid, p, seconds)
        p.pick(3)
        p.rest_pointer(400, 300)
        time.sleep(1)
        still_and_moving(rows, "letter-shooting play (entry 3)", p.proc.pid, p, seconds)
        p.pick(8)
        p.rest_pointer(400, 300)
        time.sleep(QUIET)
        rows.append(("a picture (entry 8), all quiet", measure(p.proc.pid, seconds)))
        p.proc.terminate()
        p.proc.wait()
        again = floor_player(x, seconds)
        rows += [(name + ", again", m) for name, m in again]
    print(f"factor {FACTOR:g}")
    print(f"{'screen':60s} {'process %':>10s} {'main thread %':>14s} {'wake-ups/s':>11s} {'threads w/s':>11s}")
    for name, m in rows:
        print(f"{name:60s} {m['process %']:10.2f} {m['main thread %']:14.2f} {m['wake-ups/s']:11.1f} "
              f"{m['all wake-ups/s']:11.1f}")
    # Each activity in play against the floor with the pointer alike.
    floor = {pointer: {k: (a[k] + b[k]) / 2 for k in a}
             for pointer, (_, a), (_, b) in zip(("still", "moving"), floors, again)}
    print(f"factor {FACTOR:g}: play against the plain Qt player (the mean of its two runs), process CPU share")
    print(f"{'activity':44s} {'pointer':8s} {'lexarbor %':>10s} {'floor %':>8s} {'ratio':>6s} "
          f"{'main %':>7s} {'floor':>6s} {'ratio':>6s} {'wake-ups/s':>10s} {'floor':>6s}")
    for name, m in rows:
        if " play" not in name or "floor" in name:
            continue
        activity, pointer = name.split(" (entry")[0], "moving" if name.endswith("moving") else "still"
        f = floor[pointer]
        print(f"{activity:44s} {pointer:8s} {m['process %']:10.2f} {f['process %']:8.2f} "
              f"{m['process %'] / f['process %']:6.2f} {m['main thread %']:7.2f} {f['main thread %']:6.2f} "
              f"{m['main thread %'] / f['main thread %']:6.2f} {m['wake-ups/s']:10.1f} {f['wake-ups/s']:6.1f}")


def memory(rounds=20):
    with session() as x:
        floor = of_empty_window(x, rss_mb)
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
        print(f"factor {FACTOR:g}: resident memory: empty Qt window {floor:.1f} MB; lexarbor at start {at_start:.1f} MB; "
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
        floor = of_empty_window(x, rss_mb)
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


def cpu_list(text):
    """The cores of a list as taskset -c reads it: "0,1", "0-3", "0,2-3"."""
    cores = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cores.update(range(int(first), int(last or first) + 1))
    return cores


def main(argv):
    global BUILD
    if len(argv) < 3:
        print(__doc__)
        return 2
    global FACTOR
    argv = list(argv)
    if "--factor" in argv:
        i = argv.index("--factor")
        FACTOR = float(argv[i + 1])
        del argv[i:i + 2]
    if "--cores" in argv:
        i = argv.index("--cores")
        # Set here, before the session starts: every process of it inherits it.
        os.sched_setaffinity(0, cpu_list(argv[i + 1]))
        print(f"on cores {argv[i + 1]}")
        del argv[i:i + 2]
    BUILD = os.path.abspath(argv[1])
    what, rest = argv[2], [int(a) for a in argv[3:]]
    counted = {"startup": startup, "cpu": cpu, "memory": memory, "teacher": teacher, "picks": picks,
               "match": match, "contents": contents}
    if what in counted:
        counted[what](*rest[:1])
    elif what == "chooser":
        chooser(rest[0] if rest else 5, rest[1:] or None)
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
