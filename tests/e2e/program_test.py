#!/usr/bin/env python3
"""The real program file under Xvfb with openbox, driven with xdotool:
what a student sees and what their clicks do.
    program_test.py <lexarbor> <lexstage>"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession  # noqa: E402

PROGRAM = STAGE_RUNNER = None


def is_game_window(w):
    return w.client.w > 1010


class Program(unittest.TestCase):
    def setUp(self):
        self.x = XSession()
        self.x.start()
        self.addCleanup(self.x.stop)
        self.app = self.x.spawn([PROGRAM], cwd=self.x.workdir)
        self.main = self.x.wait_window(lambda w: not is_game_window(w), pid=self.app.pid)

    def enter_game(self):
        self.x.click(*self.main.to_screen(800 + 88, 200 + 36))  # 进入游戏
        return self.x.wait_window(is_game_window, pid=self.app.pid)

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
