#!/usr/bin/env python3
"""The real program file under Xvfb with openbox, driven with xdotool:
where its windows stand, what its player area shows (against the stage
runner's picture of the same screen), and what clicks on drawn buttons do.
Each test runs a copy of the program from a folder of its own; a cross
build's copy starts through the command in LEX_E2E_EMULATOR.
    program_test.py <lexarbor> <lexstage>"""

import math
import os
import shlex
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Image, Rect, XSession  # noqa: E402

PROGRAM = STAGE_RUNNER = None
PLAYER = Rect(8, 24, 833, 665)  # the player's place in the game window's design
MAIN_DESIGN, GAME_DESIGN = Rect(10, 8, 1006, 715), Rect(5, 15, 1018, 737)  # outer rectangles


# Screen pixels per logical pixel of the system (ProgramAtTheSystemsScale).
SYSTEM_SCALE = int(os.environ.get("LEX_E2E_SYSTEM_DPI", "96")) / 96


def design_unit(window, design):
    """Screen pixels per design pixel: a window too big for its screen has
    its client area (the design's outer rectangle less the frame, both in
    the system's logical pixels) scaled."""
    left, right, _, _ = window.extents
    return window.client.w / (design.w - (left + right) / SYSTEM_SCALE)


def scaled(rect, unit):
    """A design rectangle where a window drawn at `unit` shows it."""
    x0, y0 = round(rect.x * unit), round(rect.y * unit)
    return Rect(x0, y0, round((rect.x + rect.w) * unit) - x0, round((rect.y + rect.h) * unit) - y0)


class Stage:
    """Where a movie's stage lies in the player area (scaled whole, centred
    on a whole-pixel origin)."""

    def __init__(self, width, height, player=PLAYER):
        self.player = player
        self.scale = min(player.w / width, player.h / height)
        self.left = math.floor((player.w - width * self.scale) / 2)
        self.top = math.floor((player.h - height * self.scale) / 2)

    def to_stage(self, client_x, client_y):
        return ((client_x - self.player.x - self.left) / self.scale,
                (client_y - self.player.y - self.top) / self.scale)

    def to_client(self, x, y):
        return (round(self.player.x + self.left + x * self.scale),
                round(self.player.y + self.top + y * self.scale))


ACQUAINTANCE = Stage(720, 550)
MATCH = Stage(550, 413)
LETTER_SHOOTING = Stage(640, 480)


def stage_runner_picture(resource, frame, script="", env=None):
    """The stage runner's picture of a movie at a frame, after a script, drawn
    on the platform the program draws on, in the environment `env`: glyphs
    come out of Qt's own offscreen rasteriser a pixel apart from the
    system's on Windows."""
    with tempfile.TemporaryDirectory() as out:
        argv = [STAGE_RUNNER, "--resource", resource, "--frames", str(frame), "--snap", str(frame),
                "--out", out]
        if script:
            path = os.path.join(out, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            argv += ["--script", path]
        # Set but empty: Qt's default platform, not the runner's offscreen one.
        subprocess.run(argv, check=True, env=dict(env or os.environ, QT_QPA_PLATFORM="", XDG_RUNTIME_DIR=out),
                       stdout=subprocess.DEVNULL)
        return Image.load_png(os.path.join(out, f"frame{frame:05d}.png"))


class ProgramSession(unittest.TestCase):
    """The real program on a screen of SCREEN; points are given in a
    window's design pixels and found where the window draws them."""
    SCREEN = "1024x768x24"

    def setUp(self):
        self.x = XSession(self.SCREEN)
        self.x.start()
        self.addCleanup(self.x.stop)
        emulator = shlex.split(os.environ.get("LEX_E2E_EMULATOR", ""))
        self.app = self.x.spawn(self.x.private_copy(PROGRAM, emulator), name="lexarbor", cwd=self.x.workdir)
        # The main window is shown first and alone.
        self.main = self.x.wait_window(pid=self.app.pid)
        self.main_unit = design_unit(self.main, MAIN_DESIGN)

    def stage_picture(self, resource, frame, script=""):
        return stage_runner_picture(resource, frame, script, env=self.x.env)

    def is_game_window(self, w):
        return w.id != self.main.id

    def on_main(self, x, y):
        return self.main.to_screen(round(x * self.main_unit), round(y * self.main_unit))

    def on_game(self, x, y):
        return self.game.to_screen(round(x * self.game_unit), round(y * self.game_unit))

    def enter_game(self):
        self.x.click(*self.on_main(800 + 88, 200 + 36))  # 进入游戏
        self.game = self.x.wait_window(self.is_game_window, pid=self.app.pid)
        self.game_unit = design_unit(self.game, GAME_DESIGN)
        self.player = scaled(PLAYER, self.game_unit)
        return self.game

    def pick_entry(self, index):
        field = scaled(Rect(848, 40, 161, 27), self.game_unit)
        self.x.pick_entry(self.game, index, field=(field.x, field.y, field.w, field.h))

    def player_rect(self):
        c, p = self.game.client, self.player
        return Rect(c.x + p.x, c.y + p.y, p.w, p.h)

    def player_area(self):
        return self.x.grab(self.player_rect())

    def settled_player_area(self, interval=0.25):
        """The player area once the program has done drawing it: two grabs
        `interval` apart the same.  After input that should change nothing,
        a longer interval gives the program time to show it did."""
        return self.x.settled_grab(self.player_rect(), interval)

    def assert_player_shows(self, expected, what, timeout=10):
        """Waits until the player area is `expected`, pixel for pixel."""
        shown = None

        def same():
            nonlocal shown
            shown = self.player_area()
            return shown.first_difference(expected) is None

        try:
            self.x.wait_for(same, timeout, what)
        except TimeoutError:
            path = os.path.join(tempfile.gettempdir(), f"e2e-{os.getpid()}-shown.png")
            shown.save_png(path)
            self.fail(f"{what}: the player area is not the stage runner's picture,"
                      f" {shown.first_difference(expected)} ({path})")

    def click_stage(self, stage, x, y):
        self.x.click(*self.game.to_screen(*stage.to_client(x, y)))

    def back_then_quit(self):
        self.x.click(*self.on_game(888 + 48, 624 + 56))  # 返回, low on it
        self.x.wait_for(lambda: not any(map(self.is_game_window, self.x.windows(pid=self.app.pid))),
                        10, "the game window stays shown")
        self.x.click(*self.on_main(800 + 84, 360 + 66))  # 退出程序, low on it
        self.assertEqual(self.app.wait(30), 0)


class Program(ProgramSession):
    def test_windows_have_their_outer_rectangles_under_a_window_manager(self):
        self.assertEqual(self.main.outer, Rect(10, 8, 1006, 715))
        self.assertEqual(self.enter_game().outer, Rect(5, 15, 1018, 737))

    def test_a_minimised_game_window_is_brought_back_by_the_enter_button(self):
        game = self.enter_game()
        self.x.xdotool("windowminimize", "--sync", game.id)
        self.x.wait_for(lambda: not self.x.windows(pid=self.app.pid) or
                        not any(map(self.is_game_window, self.x.windows(pid=self.app.pid))),
                        10, "the game window stays shown")
        time.sleep(0.5)
        if not any(w.id == self.main.id for w in self.x.windows(pid=self.app.pid)):
            # Under Wine the game window is owned by the main window, which
            # openbox iconifies with it, and Wine minimises the owner: there
            # is no 进入游戏 left to click.
            self.skipTest("the window manager minimised the main window with the game window")
        self.x.click(*self.on_main(800 + 88, 200 + 36))  # 进入游戏
        back = self.x.wait_window(self.is_game_window, pid=self.app.pid, timeout=10)
        self.assertEqual(back.id, game.id)
        self.x.wait_for(lambda: self.x.active_window() == game.id, 10, "the game window is not in front")

    def test_clicks_on_the_lower_half_of_drawn_buttons_do_what_the_buttons_do(self):
        self.enter_game()
        self.assert_player_shows(self.stage_picture("FLASH1", 1), "the introduction")
        self.pick_entry(0)
        self.assert_player_shows(self.stage_picture("FLASH2", 3), "the acquaintance's menu")
        # The right arrow, "进入词汇练习": centre (458.95, 374), 79 across.
        self.click_stage(ACQUAINTANCE, 458.95, 374 + 30)
        intro = self.stage_picture("FLASH2", 4, "3 click 458.95 404\n")
        self.assert_player_shows(intro, "the practice's first page")
        # "开始": centre (429.95, 378).
        self.click_stage(ACQUAINTANCE, 429.95, 378 + 30)
        self.x.wait_for(lambda: self.player_area().first_difference(intro), 10, "开始 did nothing")
        question = self.settled_player_area()
        # Letter disc A: centre (157, 204.35), 46.8 across.  Just below the
        # drawn disc nothing happens; on its lower half the answer is taken.
        self.click_stage(ACQUAINTANCE, 157, 204.35 + 23.4 + 3)
        self.assertIsNone(self.settled_player_area(0.5).first_difference(question), "a click below the disc counted")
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
        with_sight = self.stage_picture("FLASH5", 3, f"1 move {sx!r} {sy!r}\n").crop(box)
        without = self.stage_picture("FLASH5", 3).crop(box)
        self.assertIsNotNone(with_sight.first_difference(without), "the sight is not drawn there")
        self.x.wait_for(lambda: self.player_area().crop(box).first_difference(with_sight) is None, 10,
                        "no gun-sight at the resting pointer")

    def test_the_system_pointer_shows_wherever_the_sight_cannot_be(self):
        self.enter_game()
        self.pick_entry(3)
        top = LETTER_SHOOTING.to_client(0, 0)[1]
        bottom = LETTER_SHOOTING.to_client(0, 480)[1]
        self.assertGreater(top - PLAYER.y, 10, "no strip above the stage")
        x = LETTER_SHOOTING.to_client(100, 0)[0]
        places = [("over the sky", (x, LETTER_SHOOTING.to_client(0, 60)[1]), False),
                  ("in the strip above the stage", (x, PLAYER.y + 4), True),
                  ("in the strip below the stage", (x, PLAYER.y + PLAYER.h - 4), True),
                  ("on the stage's last row", (x, bottom - 2), False),
                  ("over the chooser", (848 + 60, 40 + 13), True)]
        for where, (cx, cy), shows in places:
            self.x.move(*self.game.to_screen(cx, cy))
            self.x.wait_for(lambda: self.x.pointer_shows() == shows, 5,
                            f"the system pointer {where} to be {'shown' if shows else 'hidden'}")

    def test_hover_looks_go_when_the_pointer_leaves_the_window(self):
        def ring_pixels(centre):
            """Pixels of the cloud's cyan ring (#33cccc) around a stage point."""
            cx, cy = MATCH.to_client(*centre)
            crop = self.player_area().crop(Rect(cx - PLAYER.x - 60, cy - PLAYER.y - 60, 120, 120)).picture
            return sum(n for n, (r, g, b) in crop.convert("RGB").getcolors(120 * 120)
                       if abs(r - 0x33) < 30 and abs(g - 0xcc) < 30 and abs(b - 0xcc) < 30)

        def leave_window():
            outer = self.game.outer
            self.assertGreater(outer.x, 1, "no room left of the game window")
            self.x.move(outer.x - 2, outer.y + outer.h // 2)  # beside the window, off it

        self.enter_game()
        self.pick_entry(1)
        ready = self.stage_picture("FLASH3", 3)
        self.assert_player_shows(ready, "the match's ready page")
        self.x.move(*self.game.to_screen(*MATCH.to_client(417.45, 300.15)))  # onto 开始
        self.x.wait_for(lambda: self.player_area().first_difference(ready), 10, "开始 shows no hover look")
        leave_window()
        self.assert_player_shows(ready, "the ready page once the pointer left the window")

        self.click_stage(MATCH, 417.45, 300.15)
        cloud = (255 - 1.45, 163 - 33.5)  # door1's
        leave_window()
        time.sleep(0.3)
        at_rest = ring_pixels(cloud)
        self.x.move(*self.game.to_screen(*MATCH.to_client(*cloud)))
        self.x.wait_for(lambda: ring_pixels(cloud) > at_rest + 300, 10, "the cloud shows no ring")
        leave_window()
        self.x.wait_for(lambda: ring_pixels(cloud) <= at_rest, 10, "the cloud keeps its ring")

    def test_the_wheel_turns_the_chooser_only_while_it_has_the_focus(self):
        self.enter_game()
        self.pick_entry(0)
        menu = self.stage_picture("FLASH2", 3)
        self.assert_player_shows(menu, "the acquaintance's menu")
        self.x.click(*self.on_game(856 + 68, 88 + 500))  # into the instructions box, below its text
        self.x.move(*self.on_game(848 + 60, 40 + 13))  # over the chooser's field
        self.x.xdotool("click", 5)  # one notch down
        self.assertIsNone(self.settled_player_area(0.5).first_difference(menu),
                          "a notch over the chooser without the focus changed the player")
        self.x.click(*self.on_game(848 + 60, 40 + 13))  # into the chooser's field
        self.x.xdotool("click", 5)
        self.x.wait_for(lambda: self.player_area().first_difference(menu), 10,
                        "a notch over the chooser with the focus loaded nothing")

    def test_both_windows_carry_the_whole_icon_set(self):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "icon")
        with open(os.path.join(source, "lexarbor.txt"), encoding="utf-8") as f:
            rows = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
        colours = {"0": 0x000000, "3": 0x808000, "9": 0xFF0000, "B": 0xFFFF00, "E": 0x00FFFF}
        house = [0 if c == "." else 0xFF000000 | colours[c] for row in rows for c in row]
        # A Windows window holds a small and a big icon, which Wine hands on
        # (the whole set is the program file's icon resource).
        sizes = (16, 32) if self.x.frame_probe else (16, 22, 24, 32, 48, 64, 128, 256)
        for name, window in (("main", self.main), ("game", self.enter_game())):
            icons = self.x.window_icons(window.id)
            self.assertEqual(sorted(icons), [(n, n) for n in sizes], name)
            self.assertEqual(icons[(16, 16)], house, f"the {name} window's 16 x 16 icon is not the house")

    def test_back_then_quit_ends_the_program_with_code_0(self):
        self.enter_game()
        self.back_then_quit()


class ProgramOnASmallScreen(ProgramSession):
    """1280 x 720: 1920 x 1080 at 150 %, the game window's design too tall for it."""
    SCREEN = "1280x720x24"

    def test_both_windows_lie_wholly_on_the_screen(self):
        screen = Rect(0, 0, 1280, 720)
        # The main window's 715 rows fit: only moved up.
        self.assertEqual(self.main.outer, Rect(10, 5, 1006, 715))
        game = self.enter_game().outer
        self.assertTrue(game.x >= 0 and game.y >= 0 and game.x + game.w <= screen.w and game.y + game.h <= screen.h,
                        f"the game window, {game}, runs off the screen")
        self.assertEqual((game.x, game.y + game.h), (5, 720))
        self.assertLess(self.game_unit, 1)

    def test_every_control_answers_where_it_is_drawn(self):
        self.enter_game()
        self.assertNotEqual(self.player.h, PLAYER.h, "the player is drawn at the design's size")
        acquaintance = Stage(720, 550, self.player)
        menu = self.player_area()
        self.pick_entry(0)
        self.x.wait_for(lambda: self.player_area().first_difference(menu), 10, "the chooser loaded nothing")
        menu = self.settled_player_area()
        # The right arrow, "进入词汇练习": centre (458.95, 374), 79 across.
        # Just below the drawn disc nothing happens; on its lower half it acts.
        self.click_stage(acquaintance, 458.95, 374 + 39.5 + 3)
        self.assertIsNone(self.settled_player_area(0.5).first_difference(menu), "a click below the arrow counted")
        self.click_stage(acquaintance, 458.95, 374 + 30)
        self.x.wait_for(lambda: self.player_area().first_difference(menu), 10,
                        "a click on the arrow's lower half did nothing")
        self.back_then_quit()


class ProgramAtTheSystemsScale(ProgramOnASmallScreen):
    """A 1920 x 1080 screen at 144 dpi, Windows' 150 %: the same 1280 x 720
    of logical pixels, the system scaling each window by 1.5.  Only where the
    system is set so (tools/windows/test.sh, under Wine, with
    LEX_E2E_SYSTEM_DPI=144)."""
    SCREEN = "1920x1080x24"

    def setUp(self):
        if os.environ.get("LEX_E2E_SYSTEM_DPI") != "144":
            self.skipTest("the system is not at 144 dpi")
        super().setUp()

    def test_both_windows_lie_wholly_on_the_screen(self):
        screen = Rect(0, 0, 1920, 1080)
        self.enter_game()
        for name in ("main", "game"):
            window = getattr(self, name)
            print(f"{name} window at 144 dpi: {window.outer} (the window manager's frame: {window.wm_outer}),"
                  f" client {window.client}", file=sys.stderr)
            for outer in (window.outer, window.wm_outer):
                self.assertTrue(outer.x >= 0 and outer.y >= 0 and outer.x + outer.w <= screen.w
                                and outer.y + outer.h <= screen.h, f"the {name} window, {outer}, runs off the screen")
        # The main window's client area keeps the system's 1.5; the game window's is scaled down to fit.
        self.assertAlmostEqual(self.main_unit, 1.5, delta=0.01)
        self.assertLess(self.game_unit, 1.5 - 0.01)


if __name__ == "__main__":
    PROGRAM, STAGE_RUNNER = (os.path.abspath(p) for p in sys.argv[1:3])
    # Further arguments name the tests to run, as unittest takes them.
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
