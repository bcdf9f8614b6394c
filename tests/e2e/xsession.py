#!/usr/bin/env python3
"""A private X session for driving the real program: Xvfb (its display number
chosen by the server through -displayfd) with the openbox window manager,
input through xdotool, screen grabs through python-xlib, pictures in Pillow.

As a module:

    with XSession() as x:
        app = x.spawn(["build/bin/lexarbor"])
        main = x.wait_window(lambda w: w.client.width() < 1010)
        x.click(*main.to_screen(880, 236))
        ...
        x.grab(main.outer).save_png("main.png")

As a command, it runs one command inside a fresh session and ends the session
after it; the command finds DISPLAY set and this file's folder on PYTHONPATH:

    tests/e2e/xsession.py [--screen 1024x768x24] -- <command> [args...]
"""

import ctypes
import ctypes.util
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import PIL.Image
import PIL.ImageChops
import Xlib.X
import Xlib.display


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def width(self):
        return self.w

    def height(self):
        return self.h

    def __eq__(self, other):
        return (self.x, self.y, self.w, self.h) == (other.x, other.y, other.w, other.h)

    def __repr__(self):
        return f"{self.w} x {self.h} at ({self.x}, {self.y})"


class Image:
    """A grabbed picture, in RGB (Pillow's image underneath, as `picture`)."""

    def __init__(self, picture):
        self.picture = picture.convert("RGB")
        self.width, self.height = self.picture.size

    def pixel(self, x, y):
        return self.picture.getpixel((x, y))

    def crop(self, rect):
        return Image(self.picture.crop((rect.x, rect.y, rect.x + rect.w, rect.y + rect.h)))

    @staticmethod
    def load_png(path):
        with PIL.Image.open(path) as picture:
            return Image(picture)

    def first_difference(self, other):
        """Where two pictures first differ, or None when they are the same."""
        if (self.width, self.height) != (other.width, other.height):
            return f"sizes {self.width} x {self.height} and {other.width} x {other.height}"
        box = PIL.ImageChops.difference(self.picture, other.picture).getbbox()
        if box is None:
            return None
        # The box's top row holds the first difference in reading order.
        y = box[1]
        x = next(x for x in range(box[0], box[2]) if self.pixel(x, y) != other.pixel(x, y))
        return f"first at ({x}, {y}): {self.pixel(x, y)} and {other.pixel(x, y)}"

    def save_png(self, path):
        self.picture.save(path, "PNG")


class Window:
    """A top-level client window and, once the window manager framed it, its
    outer rectangle (frame and title bar included)."""

    def __init__(self, wid, client, extents, wm_extents=None):
        self.id, self.client, self.extents = wid, client, extents
        self.wm_extents = wm_extents or extents

    @staticmethod
    def _grown(c, extents):
        left, right, top, bottom = extents
        return Rect(c.x - left, c.y - top, c.w + left + right, c.h + top + bottom)

    @property
    def outer(self):
        """The outer rectangle the program lays itself out for: the window
        manager's, or under Wine the system's (XSession.frame_probe)."""
        return self._grown(self.client, self.extents)

    @property
    def wm_outer(self):
        """The outer rectangle the window manager draws."""
        return self._grown(self.client, self.wm_extents)

    def to_screen(self, x, y):
        """Screen point of a point in client coordinates."""
        return self.client.x + x, self.client.y + y

    def __repr__(self):
        return f"window {self.id:#x}: client {self.client}, outer {self.outer}"


class Program(subprocess.Popen):
    """A process of the session, named for the harness's messages; it knows
    whether the test asked it to end (a signal), so that its end then is no
    surprise."""

    def __init__(self, argv, name, **kwargs):
        super().__init__(argv, **kwargs)
        self.name = f"{name} (pid {self.pid})"
        self.asked_to_end = False
        self.serves = False  # the session's own: Xvfb, openbox

    def send_signal(self, sig):
        self.asked_to_end = True
        super().send_signal(sig)


class ProcessEnded(RuntimeError):
    """A process of the session ended while the harness waited on it."""


def _how_it_ended(code):
    if code < 0:
        try:
            return f"killed by {signal.Signals(-code).name}"
        except ValueError:
            return f"killed by signal {-code}"
    return f"ended with exit code {code}"


def _waiting_in(pid):
    """What a live process is doing, from the kernel: its state and the
    function its main thread sleeps in (a lock, a poll, a futex)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rpartition(")")[2].split()[0]
        with open(f"/proc/{pid}/wchan") as f:
            wchan = f.read().strip()
    except OSError:
        return "gone"
    names = {"R": "running", "S": "sleeping", "D": "in an uninterruptible wait", "T": "stopped",
             "t": "stopped by a tracer", "Z": "ended, not yet reaped"}
    where = f" in {wchan}" if wchan not in ("", "0") else ""
    return f"{names.get(state, state)}{where}"


class XSession:
    def __init__(self, screen="1024x768x24", workdir=None):
        self.screen = screen
        # Under Wine the window manager frames each window's client area with
        # a frame of its own, which no Windows program sees; the frame the
        # program lays out for is the one the system draws, told by this
        # command (tests/e2e/window_frames.c).
        self.frame_probe = os.environ.get("LEX_E2E_FRAME_PROBE")
        self._own_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="xsession-")
        self.env = dict(os.environ)
        self._procs = []
        self.display = None

    # -- lifetime --------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo"):
            if not shutil.which(tool):
                raise RuntimeError(f"{tool} is not installed (tools/dev/install-deps.sh)")
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self._procs.append(xvfb)
        xvfb.name, xvfb.asked_to_end, xvfb.serves = f"Xvfb (pid {xvfb.pid})", False, True
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if not select.select([read_fd], [], [], max(0.0, deadline - time.monotonic()))[0]:
                os.close(read_fd)
                self.stop()
                raise RuntimeError("Xvfb did not report its display")
            piece = os.read(read_fd, 64)
            if not piece:
                os.close(read_fd)
                self.stop()
                raise RuntimeError("Xvfb ended before reporting its display")
            number += piece
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self.env.pop("QT_QPA_PLATFORM", None)
        runtime = os.path.join(self.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env.setdefault("SDL_AUDIODRIVER", "dummy")
        # No session bus: without an address, the first Qt window's
        # accessibility bridge has libdbus start one for the display and
        # waits for it, up to its 25 s timeout when many sessions start at
        # once.  An address to nothing fails at once, as on a desktop with
        # no bus, and the program carries on without the bridge.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.workdir, "no-session-bus")
        # openbox reads its settings from here: no user's configuration.
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.workdir, "config")
        # openbox runs its start-up command once it manages the screen; a
        # window mapped before then may never be framed.
        ready = os.path.join(self.workdir, "openbox-ready")
        openbox = Program(["openbox", "--sm-disable", "--startup", f"touch {shlex.quote(ready)}"], "openbox",
                          env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        openbox.serves = True
        self._procs.append(openbox)
        self.openbox = openbox
        self.wait_for(lambda: os.path.exists(ready) and self._window_manager_running(), 30,
                      "openbox did not start")

    def stop(self):
        for p in reversed(self._procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self._procs = []
        if self.frame_probe:
            # Wine's server and desktop outlive the program by a few seconds
            # and keep the screen they started on: the next session's screen
            # is Wine's only once they are gone.
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60, check=False)
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def spawn(self, argv, name=None, env=None, **kwargs):
        """Starts a program on this display, with the session's environment
        and `env` besides; it is ended with the session.  Every wait of the
        session fails at once should it end unasked."""
        p = Program(argv, name or os.path.basename(argv[0]), env=dict(self.env, **(env or {})), **kwargs)
        self._procs.append(p)
        return p

    def private_copy(self, program, emulator=()):
        """The command that runs a copy of `program` from a folder of its
        own (in the session's folder), `sounds` beside it as beside the
        original: no other run shares its folder, its movie files or its
        lock.  `emulator` is the command a cross build's program starts
        through."""
        folder = tempfile.mkdtemp(prefix="program-", dir=self.workdir)
        shutil.copy2(program, folder)
        sounds = os.path.join(os.path.dirname(os.path.abspath(program)), "sounds")
        if os.path.isdir(sounds):
            os.symlink(sounds, os.path.join(folder, "sounds"))
        return [*emulator, os.path.join(folder, os.path.basename(program))]

    # -- queries ---------------------------------------------------------
    def run(self, *argv, check=True):
        return subprocess.run(argv, env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def wait_for(self, probe, timeout, what):
        """The first true value of `probe`, asked every 20 ms for `timeout`
        seconds.  Should Xvfb, openbox or a program of the session end
        meanwhile (one the test did not end itself), the wait fails at
        once and says so; when it times out, it says what each program is
        waiting in, so a blocked program is told from a slow one."""
        start = time.monotonic()
        deadline = start + timeout
        watched = [p for p in self._procs if p.returncode is None and not p.asked_to_end]
        while True:
            value = probe()
            if value:
                return value
            ended = next((p for p in watched if p.poll() is not None and not p.asked_to_end), None)
            if ended is not None:
                value = probe()  # what it did before it ended may be what was waited for
                if value:
                    return value
                raise ProcessEnded(f"{what}: {ended.name} {_how_it_ended(ended.returncode)},"
                                   f" {time.monotonic() - start:.1f} s into a wait of {timeout} s")
            if time.monotonic() > deadline:
                states = "; ".join(f"{p.name} is {_waiting_in(p.pid)}"
                                   for p in watched if not p.serves and p.returncode is None)
                raise TimeoutError(f"{what} (waited {timeout} s" + (f"; {states})" if states else ")"))
            time.sleep(0.02)

    def _window_manager_running(self):
        # openbox names itself on the root window before it manages windows; a
        # window mapped in that gap is never framed. The work area comes later.
        check = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        area = self.run("xprop", "-root", "_NET_WORKAREA", check=False)
        return "window id" in check and "=" in area

    def _client_rect(self, wid):
        out = self.run("xwininfo", "-id", str(wid), check=False)
        values = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height|Map State):\s*(\S+)",
                                 out, re.M))
        if values.get("Map State") != "IsViewable":
            return None
        return Rect(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))

    def _frame_extents(self, wid):
        out = self.run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check=False)
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None

    def windows(self, name=None, pid=None):
        """The visible, framed top-level windows, optionally by title or process."""
        argv = ["xdotool", "search", "--onlyvisible"]
        if pid is not None:
            argv += ["--pid", str(pid)]
        argv += ["--name", f"^{re.escape(name)}$" if name else "."]
        found = []
        for line in self.run(*argv, check=False).split():
            wid = int(line)
            extents = self._frame_extents(wid)
            client = self._client_rect(wid)
            if extents is None or client is None:
                continue
            if not self.frame_probe:
                found.append(Window(wid, client, extents))
                continue
            frame = self._system_frame(client)
            if frame is not None:
                found.append(Window(wid, client, frame, extents))
        return found

    def _system_frame(self, client):
        """The system's frame (left, right, top, bottom) round a client
        rectangle on the screen; asked again only for a rectangle not seen."""
        key = (client.x, client.y, client.w, client.h)
        if key not in getattr(self, "_frames", {}):
            self._frames = {}
            with tempfile.TemporaryFile() as out:
                # Into a file, not a pipe: Wine's own processes, which the
                # probe may start and which outlive it, keep its output open.
                subprocess.run([self.frame_probe], env=self.env, stdout=out, stderr=subprocess.DEVNULL, timeout=60)
                out.seek(0)
                answer = out.read().decode()
            for line in answer.splitlines():
                values = [int(v) for v in line.split()]
                if len(values) == 8:
                    x, y, w, h, left, top, right, bottom = values
                    self._frames[(x, y, w, h)] = (left, right, top, bottom)
        return self._frames.get(key)

    def wait_window(self, accept=lambda w: True, name=None, pid=None, timeout=30, settle=0.3):
        """The first framed window `accept` takes, once its rectangles stop
        changing for `settle` seconds (a program may resize it after showing);
        `timeout` bounds the wait for it and, again, its settling."""
        def probe():
            return next((w for w in self.windows(name, pid) if accept(w)), None)

        whose = f" of {next((p.name for p in self._procs if p.pid == pid), f'pid {pid}')}" if pid else ""
        window = self.wait_for(probe, timeout, f"no window{whose}")
        deadline = time.monotonic() + timeout
        stable_since = time.monotonic()
        while time.monotonic() - stable_since < settle:
            if time.monotonic() > deadline:
                raise TimeoutError(f"the window{whose} kept changing for {timeout} s, last {window}")
            time.sleep(0.05)
            now = self.wait_for(probe, timeout, f"the window{whose} went away")
            if now.client != window.client or now.extents != window.extents:
                window, stable_since = now, time.monotonic()
        return window

    def window_state(self, wid):
        return self.run("xprop", "-id", str(wid), "_NET_WM_STATE", "WM_STATE", check=False)

    def window_icons(self, wid):
        """The window's icon images (_NET_WM_ICON): {(width, height): [ARGB, ...]}."""
        out = self.run("xprop", "-id", str(wid), "-notype", "32c", "_NET_WM_ICON", check=False)
        values = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])]
        icons = {}
        while len(values) >= 2:
            width, height = values[:2]
            icons[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return icons

    def active_window(self):
        return int(self.run("xdotool", "getactivewindow", check=False).strip() or 0)

    # -- input -----------------------------------------------------------
    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args])

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def move(self, x, y):
        # --sync waits for a motion, which never comes when the pointer is there already.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def pick_entry(self, window, index, field=(848, 40, 161, 27)):
        """Picks chooser entry `index` of a window: opens the drop list by the
        arrow at the field's right, goes to the top row, down to the entry,
        and takes it with Return: one change, whatever was chosen before."""
        fx, fy, fw, fh = field
        self.click(*window.to_screen(fx + fw - 8, fy + fh // 2))
        below = window.to_screen(fx, fy + fh)
        self.wait_for(lambda: self._drop_list_open(below, fw), 10, "the drop list did not open")
        self.key("Home")
        if index:
            self.key(*(["Down"] * index))
        self.key("Return")

    def _drop_list_open(self, below, width):
        """Whether an unframed window as wide as the field is mapped there
        (the drop list opens below its field), to the pixels a fractional
        system scale rounds either edge to."""
        tree = self.run("xwininfo", "-root", "-children", check=False)
        for wid, w, x, y in re.findall(r"^\s*(0x[0-9a-f]+) .*\s(\d+)x\d+\+(-?\d+)\+(-?\d+)\s", tree, re.M):
            if abs(int(w) - width) <= 2 and abs(int(x) - below[0]) <= 4 and abs(int(y) - below[1]) <= 4 \
                    and self._client_rect(int(wid, 16)) is not None:
                return True
        return False

    def pointer_shows(self):
        """Whether the pointer's current image (XFixes) has a visible pixel."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))

        class CursorImage(ctypes.Structure):
            _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                        ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                        ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                        ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise RuntimeError(f"cannot open {self.display}")
        try:
            image = xfixes.XFixesGetCursorImage(display)
            if not image:
                raise RuntimeError("no XFixes cursor image")
            c = image.contents
            visible = any(c.pixels[i] >> 24 & 255 for i in range(c.width * c.height))
            x11.XFree(image)
            return visible
        finally:
            x11.XCloseDisplay(display)

    # -- pictures --------------------------------------------------------
    def grab(self, rect=None):
        """The screen as shown (what the window manager composed), or a part."""
        box = rect or Rect(0, 0, *self._screen_size())
        connection = Xlib.display.Display(self.display)
        try:
            root = connection.screen().root
            shot = root.get_image(box.x, box.y, box.w, box.h, Xlib.X.ZPixmap, 0xffffffff)
            # A 24-bit screen as Xvfb keeps it: 32 bits a pixel, blue first.
            if shot.depth != 24 or connection.display.info.image_byte_order != Xlib.X.LSBFirst:
                raise ValueError(f"a screen of depth {shot.depth} in an unusual byte order")
            return Image(PIL.Image.frombytes("RGB", (box.w, box.h), shot.data, "raw", "BGRX"))
        finally:
            connection.close()

    def settled_grab(self, rect=None, interval=0.25, timeout=10):
        """A part of the screen once two grabs `interval` apart are the same:
        what a program shows once it has done drawing (three of the player's
        frames by default)."""
        last = self.grab(rect)

        def same():
            nonlocal last
            time.sleep(interval)
            now = self.grab(rect)
            equal = now.first_difference(last) is None
            last = now
            return now if equal else None

        return self.wait_for(same, timeout, f"the screen{f' at {rect}' if rect else ''} did not settle")

    def _screen_size(self):
        width, height = self.screen.split("x")[:2]
        return int(width), int(height)


def main(argv):
    screen = "1024x768x24"
    if argv[:1] == ["--screen"]:
        screen, argv = argv[1], argv[2:]
    if argv[:1] == ["--"]:
        argv = argv[1:]
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    with XSession(screen) as x:
        here = os.path.dirname(os.path.abspath(__file__))
        x.env["PYTHONPATH"] = os.pathsep.join(filter(None, [here, x.env.get("PYTHONPATH")]))
        return subprocess.run(argv, env=x.env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
