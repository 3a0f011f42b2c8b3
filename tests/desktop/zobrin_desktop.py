"""Runs Zobrin's executable on a virtual X display (Xvfb) in a home of its own.

Shared by the desktop tests: the display, the temporary home whose XDG
folders all lie inside it, starting the program there, finding its windows
with xdotool, saving them as PNG (xwd, then netpbm) and pressing keys.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
IDENTIFIER = "com.zobrin.Zobrin"
TOOLS = ("xdotool", "xwd", "xwdtopnm", "pnmtopng")


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class Display:
    """An Xvfb server on a free display number, ended on exit."""

    def __init__(self, size="1280x800x24"):
        self.size = size
        self.server = None
        self.name = None

    def __enter__(self):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(
            # -noreset: an X server resets when its last client leaves, and a
            # program started during the reset cannot connect.
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise Failure("Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(10)


class Home:
    """A user's home in a temporary folder, with every XDG folder inside it,
    so the program touches nothing of the real user or the machine.

    Only what a new account has is made: the home itself, the runtime folder
    (0700, as the login makes it), the temporary folder, and the stand-ins
    for the system-wide configuration and data folders. The user's own
    .config, .local and .cache are named in the XDG variables at their
    standard places but left to the program to make."""

    def __init__(self, root, name):
        self.path = os.path.join(root, name)
        self.runtime = os.path.join(self.path, "run")
        self.folders = {
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.path, ".config"),
            "XDG_DATA_HOME": os.path.join(self.path, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.path, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.path, ".local", "state"),
            "XDG_CONFIG_DIRS": os.path.join(self.path, "etc-xdg"),
            "XDG_DATA_DIRS": os.path.join(self.path, "usr-share"),
            "TMPDIR": os.path.join(self.path, "tmp"),
        }
        for key in ("XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "TMPDIR"):
            os.makedirs(self.folders[key], exist_ok=True)
        os.chmod(self.runtime, 0o700)

    def environment(self, display=None):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("XDG_", "QT_", "WAYLAND", "DBUS_SESSION"))}
        env.update(self.folders)
        env["HOME"] = self.path
        if display is None:
            env["QT_QPA_PLATFORM"] = "offscreen"
            env.pop("DISPLAY", None)
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
            env["DISPLAY"] = display.name
        return env

    def lock_path(self):
        return os.path.join(self.runtime, IDENTIFIER)

    def instance_sockets(self):
        """Zobrin's sockets: files in the runtime folder, and listening Unix
        sockets of the system whose path names the application."""
        found = [name for name in os.listdir(self.runtime) if "Socket" in name]
        with open("/proc/net/unix") as table:
            found += [line.split()[-1] for line in table.readlines()[1:]
                      if IDENTIFIER in line or self.runtime in line]
        return found


class Program:
    """One start of an executable in a home, on a display or offscreen."""

    def __init__(self, executable, home, display=None, arguments=()):
        self.display = display
        # Into a file, so a talkative program never waits on a full pipe.
        self.log = tempfile.TemporaryFile(mode="w+", dir=home.path)
        self.process = subprocess.Popen([executable, *arguments], env=home.environment(display),
                                        cwd=home.path, stdout=self.log, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def terminate(self):
        self.process.send_signal(signal.SIGTERM)

    def wait(self, seconds):
        """The exit code, or None when it is still running after the time."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.display.name},
                                capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else ""

    def windows(self):
        """The program's visible windows as (id, title)."""
        listed = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.pid))
        return [(window, self.xdotool("getwindowname", window)) for window in listed.split()]

    def wait_for_window(self, title=None, seconds=60):
        """The first visible window with the title (any title when None)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            check(self.running(), "the program ended while a window was awaited: " + self.output())
            for window, name in self.windows():
                if title is None or name == title:
                    time.sleep(1.5)  # let it paint
                    return window
            time.sleep(0.2)
        raise Failure("no window %r after %d s; visible: %r" % (title, seconds, self.windows()))

    def press(self, window, key):
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "--clearmodifiers", key)

    def screenshot(self, window, path):
        env = {**os.environ, "DISPLAY": self.display.name}
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True, check=True)
        pnm = subprocess.run(["xwdtopnm"], input=dump.stdout, capture_output=True, check=True)
        png = subprocess.run(["pnmtopng"], input=pnm.stdout, capture_output=True, check=True)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png.stdout)


def run_test(usage, arguments, count, body):
    """Runs body(root, *arguments) in a temporary folder: 0 when it passes, 1
    when a check fails (printed), 2 for a wrong call."""
    if len(arguments) != count:
        print(usage)
        return 2
    try:
        with tempfile.TemporaryDirectory(prefix="zobrin-desktop-") as root:
            print(body(root, *arguments))
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    return 0
