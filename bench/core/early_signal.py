#!/usr/bin/env python3
"""SIGTERM a few milliseconds after the program starts: how it ends, by the
delay.  0 is the end "退出程序" gives; -15 is the signal's default end, from a
moment before the program catches it.  Headless (offscreen), from a private
copy of the program file.
    bench/core/early_signal.py [build/bin/lexarbor] [runs per delay, default 10]"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/lexarbor")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        copy = os.path.join(work, os.path.basename(program))
        shutil.copy2(program, copy)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work)
        for delay_ms in (0, 5, 10, 15, 20, 30, 40):
            codes = []
            for _ in range(runs):
                app = subprocess.Popen([copy], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(delay_ms / 1000)
                app.send_signal(signal.SIGTERM)
                codes.append(app.wait(30))
            print(f"SIGTERM {delay_ms:2d} ms after the start: exit code 0 in {codes.count(0):2d} of {runs},"
                  f" the signal's own end in {codes.count(-signal.SIGTERM):2d}")


if __name__ == "__main__":
    main()
