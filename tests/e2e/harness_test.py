#!/usr/bin/env python3
"""The end-to-end harness itself, with the real program: a wait ends at once
when the program, or the window manager, dies under it, and says so; a wait
on a program that is alive but stuck says what it is stuck in.
    harness_test.py <lexarbor>"""

import os
import shlex
import signal
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import ProcessEnded, XSession  # noqa: E402

PROGRAM = None
EMULATOR = shlex.split(os.environ.get("LEX_E2E_EMULATOR", ""))


def never(_window):
    return False


class Harness(unittest.TestCase):
    def setUp(self):
        self.x = self.session()

    def session(self):
        x = XSession()
        x.start()
        self.addCleanup(x.stop)
        return x

    def start_program(self, x=None, **env):
        x = x or self.x
        app = x.spawn(x.private_copy(PROGRAM, EMULATOR), name="lexarbor", cwd=x.workdir, env=env)
        if not env:
            x.wait_window(pid=app.pid)
        return app

    def test_a_wait_ends_at_once_when_a_process_of_the_session_ends_unasked(self):
        def kill(which):
            return lambda x, app: os.kill(app.pid if which == "lexarbor" else x.openbox.pid, signal.SIGKILL)

        cases = [("the program killed", "lexarbor", "killed by SIGKILL", kill("lexarbor")),
                 ("the program ending by itself", "lexarbor", "ended with exit code 0", None),
                 ("openbox killed", "openbox", "killed by SIGKILL", kill("openbox"))]
        for what, who, how, end in cases:
            with self.subTest(what):
                x = self.session()
                if end is None:
                    app = self.start_program(x, LEXARBOR_QUIT_WHEN_SHOWN="1")
                else:
                    app = self.start_program(x)
                    threading.Timer(0.5, end, (x, app)).start()
                # A wait long enough that a blind one ends the test by its time limit.
                with self.assertRaises(ProcessEnded) as ended:
                    x.wait_window(never, pid=app.pid, timeout=100)
                message = str(ended.exception)
                self.assertIn(f"{who} (pid ", message)
                self.assertIn(how, message)
                self.assertIn("no window of lexarbor", message)  # what it waited for
                print(f"{what}: {message}", file=sys.stderr)

    def test_an_end_the_test_asked_for_is_no_failure(self):
        app = self.start_program()
        app.terminate()
        self.x.wait_for(lambda: app.poll() is not None and not self.x.windows(pid=app.pid), 20,
                        "the program did not end")
        self.assertEqual(app.returncode, 0)

    def test_a_wait_on_a_stopped_program_says_it_is_stopped(self):
        app = self.start_program()
        os.kill(app.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, app.pid, signal.SIGCONT)
        with self.assertRaises(TimeoutError) as timed_out:
            self.x.wait_window(never, pid=app.pid, timeout=2)
        self.assertIn(f"lexarbor (pid {app.pid}) is stopped", str(timed_out.exception))

    @unittest.skipIf(EMULATOR, "an emulated program's process is the emulator's")
    def test_the_program_runs_from_a_folder_of_its_own(self):
        app = self.start_program()
        folder = os.path.dirname(os.readlink(f"/proc/{app.pid}/exe"))
        self.assertEqual(os.path.dirname(folder), self.x.workdir)
        self.assertNotEqual(os.path.realpath(folder), os.path.realpath(os.path.dirname(PROGRAM)))
        self.assertEqual(os.path.realpath(os.path.join(folder, "sounds")),
                         os.path.realpath(os.path.join(os.path.dirname(PROGRAM), "sounds")))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
