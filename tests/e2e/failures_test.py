#!/usr/bin/env python3
"""The real program file under Xvfb with openbox, where things go wrong: a
load that fails shows a message box the student can read, two copies of the
program in one folder leave each other alone, and a program ended by a
signal or killed leaves no movie file behind.  Each program runs from a
folder of its own, a copy of the program file with the clips beside it.
    failures_test.py <lexarbor> <lexstage> [test name ...]"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Image, Rect, XSession  # noqa: E402

PROGRAM = STAGE_RUNNER = None
PLAYER = Rect(8, 24, 833, 665)
CHOOSER_FIELD = (848 + 40, 40 + 13)
MOVIE_FILES = {f"book3a{n}.swf" for n in range(1, 18)}


def is_game_window(w):
    return w.client.w > 1010


def is_main_window(w):
    return 990 < w.client.w <= 1010


def reads_as_text(shot):
    """Whether a message box's inside holds dark text on its light face: the
    commonest colour is light and covers most of it, and dark pixels run
    along a line of text without filling the box."""
    picture = shot.picture
    count, face = max(picture.getcolors(picture.width * picture.height))
    dark = picture.convert("L").point(lambda v: 255 if v < 110 else 0)
    dark_pixels = dark.histogram()[255]
    dark_columns = sum(1 for x in range(dark.width) if dark.crop((x, 0, x + 1, dark.height)).getbbox())
    area = picture.width * picture.height
    light = (299 * face[0] + 587 * face[1] + 114 * face[2]) // 1000 > 180
    return light and count > area // 2 and dark_columns > 150 and dark_pixels < area // 4


def stage_runner_picture(resource):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([STAGE_RUNNER, "--resource", resource, "--frames", "1", "--snap", "1", "--out", out],
                       check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=out),
                       stdout=subprocess.DEVNULL)
        return Image.load_png(os.path.join(out, "frame00001.png"))


class Failures(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.start()
        self.addCleanup(self.x.stop)
        self.program = self.x.private_copy(PROGRAM)[0]
        self.folder = os.path.dirname(self.program)

    def start_copy(self):
        """Starts the program from the folder; returns it with its game window shown."""
        app = self.x.spawn([self.program], name="lexarbor", cwd=self.folder)
        main = self.x.wait_window(is_main_window, pid=app.pid)
        self.x.click(*main.to_screen(800 + 88, 200 + 36))  # 进入游戏
        app.main = main
        app.game = self.x.wait_window(is_game_window, pid=app.pid)
        return app

    def movie_files_left(self):
        return sorted(MOVIE_FILES & set(os.listdir(self.folder)))

    def other_windows(self, app):
        """The framed windows of the program besides its two: message boxes."""
        return [w for w in self.x.windows(pid=app.pid) if not is_main_window(w) and not is_game_window(w)]

    def focus_chooser(self, app):
        self.x.xdotool("windowactivate", "--sync", app.game.id)
        self.x.click(*app.game.to_screen(*CHOOSER_FIELD))

    def test_a_failed_load_shows_a_painted_message_after_a_list_pick_and_after_arrow_keys(self):
        # Anything but a file where entry 3's movie goes makes its load fail.
        os.mkfifo(os.path.join(self.folder, "book3a5.swf"))
        app = self.start_copy()

        def arrow_keys():
            self.focus_chooser(app)
            self.x.key("Up")  # entry 2 loads
            time.sleep(0.5)
            self.x.key("Down")  # entry 3 fails

        for how, change in [("a pick from the drop list", lambda: self.x.pick_entry(app.game, 3)),
                            ("the arrow keys", arrow_keys)]:
            change()
            box = self.x.wait_window(lambda w: not is_main_window(w) and not is_game_window(w), pid=app.pid,
                                     timeout=10)
            try:
                self.x.wait_for(lambda: reads_as_text(self.x.grab(box.client)), 5, "")
            except TimeoutError:
                shown = os.path.join(tempfile.gettempdir(), f"e2e-{os.getpid()}-box.png")
                self.x.grab(box.client).save_png(shown)
                self.fail(f"after {how} the message box shows no text ({shown})")
            self.x.xdotool("windowactivate", "--sync", box.id)
            self.x.key("Return")
            self.x.wait_for(lambda: not self.other_windows(app), 10, f"after {how} Return left the box open")
        self.assertEqual(app.poll(), None)

    def test_a_copy_that_keeps_the_folder_neither_hides_the_window_nor_holds_a_load(self):
        # Another copy stopped while it holds the folder: here, a process that locks it and sleeps.
        holder = subprocess.Popen(
            [sys.executable, "-c", "import fcntl, os, sys, time\n"
             "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
             "fcntl.flock(fd, fcntl.LOCK_EX)\n"
             "print('held', flush=True)\n"
             "time.sleep(600)\n", self.folder], stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), "held")
        app = self.x.spawn([self.program], cwd=self.folder)
        self.x.wait_window(is_main_window, pid=app.pid, timeout=20)
        # The introduction's load, as the game window is made, cannot go on and says why.
        box = self.x.wait_window(lambda w: not is_main_window(w) and not is_game_window(w), pid=app.pid,
                                 timeout=20)
        self.x.wait_for(lambda: reads_as_text(self.x.grab(box.client)), 5, "the message box shows no text")
        holder.kill()
        holder.wait()
        self.x.xdotool("windowactivate", "--sync", box.id)
        self.x.key("Return")
        self.x.wait_for(lambda: not self.other_windows(app), 10, "Return left the box open")
        main = self.x.wait_window(is_main_window, pid=app.pid)
        self.x.click(*main.to_screen(800 + 88, 200 + 36))  # 进入游戏
        app.game = self.x.wait_window(is_game_window, pid=app.pid)
        self.x.pick_entry(app.game, 17 - 2)  # the level 10 picture, the folder free again
        c = app.game.client
        area = Rect(c.x + PLAYER.x, c.y + PLAYER.y, PLAYER.w, PLAYER.h)
        picture = stage_runner_picture("FLASH17")
        self.x.wait_for(lambda: self.x.grab(area).first_difference(picture) is None, 20,
                        "the level 10 picture does not show once the folder is free")
        self.assertEqual(self.other_windows(app), [])
        self.assertEqual(app.poll(), None)

    def test_two_copies_in_one_folder_make_hundreds_of_changes_each_without_a_message(self):
        copies = [self.start_copy(), self.start_copy()]
        for app in copies:
            self.focus_chooser(app)
            self.x.key("Down")  # the first entry
        # Each round gives one copy 30 changes through entries 0 to 15 and back,
        # then the other while the first is still loading.
        rounds = int(os.environ.get("LEX_E2E_ROUNDS", "10"))  # more for a longer soak
        for _ in range(rounds):
            for app in copies:
                self.x.xdotool("windowactivate", "--sync", app.game.id)
                self.x.xdotool("key", "--delay", "1", *(["Down"] * 15 + ["Up"] * 15))
        for app in copies:  # last, to the end of the list: the level 10 picture stays shown
            self.x.xdotool("windowactivate", "--sync", app.game.id)
            self.x.xdotool("key", "--delay", "1", *(["Down"] * 20))
        changes = 1 + 30 * rounds + 20
        picture = stage_runner_picture("FLASH17")
        for n, app in enumerate(copies):
            self.x.xdotool("windowactivate", "--sync", app.game.id)
            c = app.game.client
            area = Rect(c.x + PLAYER.x, c.y + PLAYER.y, PLAYER.w, PLAYER.h)
            try:
                self.x.wait_for(lambda: self.x.grab(area).first_difference(picture) is None, 60, "")
            except TimeoutError:
                shown = os.path.join(tempfile.gettempdir(), f"e2e-{os.getpid()}-copy{n + 1}.png")
                self.x.grab().save_png(shown)
                self.fail(f"copy {n + 1} does not show the level 10 picture after {changes} arrow keys ({shown})")
        time.sleep(0.5)
        for n, app in enumerate(copies):
            self.assertEqual(self.other_windows(app), [], f"copy {n + 1} shows a message")
            self.assertEqual(app.poll(), None)
        print(f"two copies, {changes} arrow keys each, no message", file=sys.stderr)

    def test_each_termination_signal_ends_the_program_as_its_quit_button_does(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            app = self.start_copy()
            self.focus_chooser(app)
            self.x.xdotool("key", "--delay", "1", *(["Down"] * 15 + ["Up"] * 15))
            app.send_signal(sig)
            self.assertEqual(app.wait(20), 0, sig.name)
            self.assertEqual(self.movie_files_left(), [], sig.name)

    def test_the_next_run_removes_what_a_killed_copy_left_and_leaves_nothing(self):
        copies = [self.start_copy(), self.start_copy()]
        for app in copies:
            self.focus_chooser(app)
            self.x.xdotool("key", "--delay", "1", *(["Down"] * 15 + ["Up"] * 15) * 4)
        time.sleep(0.3)  # both in the middle of their loads
        ended, killed = copies
        ended.send_signal(signal.SIGTERM)
        killed.kill()
        self.assertEqual(ended.wait(20), 0)
        killed.wait(20)
        left = self.movie_files_left()
        print(f"files left by the killed copy: {left}", file=sys.stderr)
        if not left:  # the kill fell between two loads: leave what it would have
            with open(os.path.join(self.folder, "book3a3.swf"), "wb") as f:
                f.write(b"CWS")
        after = self.x.spawn([self.program], name="lexarbor", cwd=self.folder)
        main = self.x.wait_window(is_main_window, pid=after.pid)
        self.assertEqual(self.movie_files_left(), [])
        self.x.click(*main.to_screen(800 + 84, 360 + 36))  # 退出程序
        self.assertEqual(after.wait(30), 0)
        self.assertEqual(self.movie_files_left(), [])


if __name__ == "__main__":
    PROGRAM, STAGE_RUNNER = (os.path.abspath(p) for p in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
