#!/usr/bin/env python3
"""Pictures of the program's two windows as the student sees them: the real
program file under Xvfb with openbox, each window grabbed from the screen
with its frame and title bar.  The game window shows the introduction, or
a chooser entry's movie picked through the chooser.

    tools/screenshots/grab_windows.py <lexarbor> <folder> [entry]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402


def main(program, folder, entry=None):
    with XSession() as x:
        app = x.spawn([os.path.abspath(program)], cwd=x.workdir)
        main_window = x.wait_window(lambda w: w.client.w <= 1010, pid=app.pid)
        time.sleep(0.5)
        x.grab(main_window.outer).save_png(os.path.join(folder, "main-window.png"))
        x.click(*main_window.to_screen(800 + 88, 200 + 36))  # 进入游戏
        game = x.wait_window(lambda w: w.client.w > 1010, pid=app.pid)
        if entry is not None:
            x.pick_entry(game, int(entry))
            x.move(*game.to_screen(1000, 700))  # off the player
            time.sleep(2.5)
        time.sleep(0.5)
        x.grab(game.outer).save_png(os.path.join(folder, "game-window.png"))
        print(f"main window {main_window.outer}, game window {game.outer}")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
