#!/usr/bin/env python3
"""The real program file under Xvfb with openbox, driven with xdotool:
where its windows stand, what its player area shows (against the stage
runner's picture of the same screen), and what clicks on drawn buttons do.
    program_test.py <lexarbor> <lexstage>"""

import math
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Image, Rect, XSession  # noqa: E402

PROGRAM = STAGE_RUNNER = None
PLAYER = Rect(8, 24, 833, 665)  # the player's place in the game window


def is_game_window(w):
    return w.client.w > 1010


class Stage:
    """Where a movie's stage lies in the player area (scaled whole, centred
    on a whole-pixel origin)."""

    def __init__(self, width, height):
        self.scale = min(PLAYER.w / width, PLAYER.h / height)
        self.left = math.floor((PLAYER.w - width * self.scale) / 2)
        self.top = math.floor((PLAYER.h - height * self.scale) / 2)

    def to_stage(self, client_x, client_y):
        return ((client_x - PLAYER.x - self.left) / self.scale,
                (client_y - PLAYER.y - self.top) / self.scale)

    def to_client(self, x, y):
        return (round(PLAYER.x + self.left + x * self.scale),
                round(PLAYER.y + self.top + y * self.scale))


ACQUAINTANCE = Stage(720, 550)
LETTER_SHOOTING = Stage(640, 480)


def stage_runner_picture(resource, frame, script=""):
    """The stage runner's picture of a movie at a frame, after a script."""
    with tempfile.TemporaryDirectory() as out:
        argv = [STAGE_RUNNER, "--resource", resource, "--frames", str(frame), "--snap", str(frame),
                "--out", out]
        if script:
            path = os.path.join(out, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            argv += ["--script", path]
        subprocess.run(argv, check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=out),
                       stdout=subprocess.DEVNULL)
        return Image.load_png(os.path.join(out, f"frame{frame:05d}.png"))


class Program(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.start()
        self.addCleanup(self.x.stop)
        self.app = self.x.spawn([PROGRAM], cwd=self.x.workdir)
        self.main = self.x.wait_window(lambda w: not is_game_window(w), pid=self.app.pid)

    def enter_game(self):
        self.x.click(*self.main.to_screen(800 + 88, 200 + 36))  # 进入游戏
        self.game = self.x.wait_window(is_game_window, pid=self.app.pid)
        return self.game

    def player_area(self):
        c = self.game.client
        return self.x.grab(Rect(c.x + PLAYER.x, c.y + PLAYER.y, PLAYER.w, PLAYER.h))

    def assert_player_shows(self, expected, what, timeout=10):
        """Waits until the player area is `expected`, pixel for pixel."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.player_area()
            difference = shown.first_difference(expected)
            if difference is None:
                return
            if time.monotonic() > deadline:
                shown.save_png(os.path.join(tempfile.gettempdir(), f"e2e-{os.getpid()}-shown.png"))
                self.fail(f"{what}: the player area is not the stage runner's picture, {difference}")
            time.sleep(0.1)

    def click_stage(self, stage, x, y):
        self.x.click(*self.game.to_screen(*stage.to_client(x, y)))

    def test_windows_have_their_outer_rectangles_under_a_window_manager(self):
        self.assertEqual(self.main.outer, Rect(10, 8, 1006, 715))
        self.assertEqual(self.enter_game().outer, Rect(5, 15, 1018, 737))

    def test_a_minimised_game_window_is_brought_back_by_the_enter_button(self):
        game = self.enter_game()
        self.x.xdotool("windowminimize", "--sync", game.id)
        self.x.wait_for(lambda: not self.x.windows(pid=self.app.pid) or
                        not any(map(is_game_window, self.x.windows(pid=self.app.pid))),
                        10, "the game window stays shown")
        self.x.click(*self.main.to_screen(800 + 88, 200 + 36))  # 进入游戏
        back = self.x.wait_window(is_game_window, pid=self.app.pid, timeout=10)
        self.assertEqual(back.id, game.id)
        self.x.wait_for(lambda: self.x.active_window() == game.id, 10, "the game window is not in front")

    def test_clicks_on_the_lower_half_of_drawn_buttons_do_what_the_buttons_do(self):
        self.enter_game()
        self.assert_player_shows(stage_runner_picture("FLASH1", 1), "the introduction")
        self.x.pick_entry(self.game, 0)
        self.assert_player_shows(stage_runner_picture("FLASH2", 3), "the acquaintance's menu")
        # The right arrow, "进入词汇练习": centre (458.95, 374), 79 across.
        self.click_stage(ACQUAINTANCE, 458.95, 374 + 30)
        intro = stage_runner_picture("FLASH2", 4, "3 click 458.95 404\n")
        self.assert_player_shows(intro, "the practice's first page")
        # "开始": centre (429.95, 378).
        self.click_stage(ACQUAINTANCE, 429.95, 378 + 30)
        self.x.wait_for(lambda: self.player_area().first_difference(intro), 10, "开始 did nothing")
        time.sleep(0.3)
        question = self.player_area()
        # Letter disc A: centre (157, 204.35), 46.8 across.  Just below the
        # drawn disc nothing happens; on its lower half the answer is taken.
        self.click_stage(ACQUAINTANCE, 157, 204.35 + 23.4 + 3)
        time.sleep(0.5)
        self.assertIsNone(self.player_area().first_difference(question), "a click below the disc counted")
        self.click_stage(ACQUAINTANCE, 157, 204.35 + 16)
        self.x.wait_for(lambda: self.player_area().first_difference(question), 10,
                        "a click on the disc's lower half did nothing")

    def test_the_gun_sight_follows_the_resting_pointer_after_a_keyboard_load(self):
        self.enter_game()
        self.x.click(*self.game.to_screen(848 + 40, 40 + 13))  # into the chooser's field
        cx, cy = LETTER_SHOOTING.to_client(100, 60)  # over the sky, away from the cards
        self.x.move(*self.game.to_screen(cx, cy))
        self.x.key("Down", "Down", "Down", "Down")  # entries 0 to 3, each loaded in turn
        box = Rect(cx - PLAYER.x - 30, cy - PLAYER.y - 30, 60, 60)
        sx, sy = LETTER_SHOOTING.to_stage(cx, cy)
        with_sight = stage_runner_picture("FLASH5", 3, f"1 move {sx!r} {sy!r}\n").crop(box)
        without = stage_runner_picture("FLASH5", 3).crop(box)
        self.assertIsNotNone(with_sight.first_difference(without), "the sight is not drawn there")
        time.sleep(0.5)
        self.x.wait_for(lambda: self.player_area().crop(box).first_difference(with_sight) is None, 10,
                        "no gun-sight at the resting pointer")

    def test_back_then_quit_ends_the_program_with_code_0(self):
        game = self.enter_game()
        self.x.click(*game.to_screen(888 + 48, 624 + 32))  # 返回
        self.x.wait_for(lambda: not any(map(is_game_window, self.x.windows(pid=self.app.pid))),
                        10, "the game window stays shown")
        self.x.click(*self.main.to_screen(800 + 84, 360 + 36))  # 退出程序
        self.assertEqual(self.app.wait(30), 0)


if __name__ == "__main__":
    PROGRAM, STAGE_RUNNER = (os.path.abspath(p) for p in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
