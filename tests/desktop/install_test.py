#!/usr/bin/env python3
"""Installs the build into a temporary prefix and starts what it installed.

The prefix has a space in its name, as a home folder may. Checked: the
bundle (the executable with every file of the build's Resources folder beside
its bin folder, the converter still a link), the link in <prefix>/bin, the
desktop entry (validated where desktop-file-validate is installed) and the
icons in the XDG places. Then the installed program is started offscreen in
a home whose database it opens at once: it must read its template set and
type table from the installed Resources folder (watched with inotify), and
quit with 0 on SIGTERM.

usage: install_test.py <cmake> <build folder> <desktop_home>
"""

import ctypes
import os
import shutil
import struct
import subprocess
import sys
import time

from zobrin_desktop import Home, Program, check, run_test

IN_OPEN = 0x20
ICON_SIZES = (48, 128, 256)
# Read by every start: the built-in template set and the type table.
STARTUP_READS = {("BuiltInTemplate_Default", "index.html"), ("", "Xojo_Builtin_Classes1.txt")}


class OpenWatch:
    """The files opened in some folders (not below them), through inotify."""

    def __init__(self, root, folders):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        check(self.fd >= 0, "inotify is not available")
        self.folders = {}
        for folder in folders:
            wd = self.libc.inotify_add_watch(self.fd, os.path.join(root, folder).encode(), IN_OPEN)
            check(wd >= 0, "cannot watch " + folder)
            self.folders[wd] = folder
        self.opened = set()

    def poll(self):
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return self.opened
        offset = 0
        while offset < len(data):
            wd, _, _, length = struct.unpack_from("iIII", data, offset)
            name = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode()
            self.opened.add((self.folders.get(wd, "?"), name))
            offset += 16 + length
        return self.opened

    def close(self):
        os.close(self.fd)


def relative_files(folder):
    found = set()
    for base, folders, files in os.walk(folder):
        for name in files + [f for f in folders if os.path.islink(os.path.join(base, f))]:
            found.add(os.path.relpath(os.path.join(base, name), folder))
    return found


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def check_layout(build, prefix):
    bundle = os.path.join(prefix, "lib", "zobrin")
    executable = os.path.join(bundle, "bin", "zobrin")
    check(os.access(executable, os.X_OK), "no executable " + executable)
    link = os.path.join(prefix, "bin", "zobrin")
    check(os.path.islink(link) and os.path.realpath(link) == os.path.realpath(executable),
          prefix + "/bin/zobrin does not lead to the bundle's executable")

    built = os.path.join(build, "app", "Resources")
    installed = os.path.join(bundle, "Resources")
    missing = relative_files(built) - relative_files(installed)
    check(not missing, "not installed: %s" % sorted(missing))
    converter = os.path.join(installed, "multimarkdown")
    if os.path.lexists(os.path.join(built, "multimarkdown")):
        check(os.path.islink(converter) and os.path.exists(converter), "the converter link is broken")

    entry = os.path.join(prefix, "share", "applications", "zobrin.desktop")
    with open(entry) as text:
        lines = text.read().splitlines()
    check('Exec="%s/bin/zobrin" %%f' % prefix in lines, "the entry does not start %s: %r" % (link, lines))
    check("Icon=zobrin" in lines and "Type=Application" in lines, "the entry lacks its icon or type")
    if shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        check(result.returncode == 0 and not result.stdout.strip(),
              "desktop-file-validate: " + result.stdout + result.stderr)

    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", "zobrin.png")
        check(os.path.exists(icon), "no icon " + icon)
        check(png_size(icon) == (size, size), "%s is %r" % (icon, png_size(icon)))
    return link, installed


def installed_program_reads_its_resources(link, resources, home_maker, root):
    home = Home(root, "home")
    subprocess.run([home_maker, os.path.join(home.path, "Documents", "Handbook.zobrin")],
                   env=home.environment(), check=True)
    watch = OpenWatch(resources, ["", "BuiltInTemplate_Default"])
    program = Program(link, home)
    try:
        deadline = time.monotonic() + 60
        while not STARTUP_READS <= watch.poll() and time.monotonic() < deadline:
            check(program.running(), "the installed program ended: " + program.output())
            time.sleep(0.1)
        check(STARTUP_READS <= watch.opened,
              "the installed program did not read its resources; it opened %r" % sorted(watch.opened))
        time.sleep(1)  # past start-up, into the main window
        check(program.running(), "the installed program ended: " + program.output())
        program.terminate()
        code = program.wait(5)
        check(code == 0, "SIGTERM: exit code %r, not 0" % code)
    finally:
        program.kill()
        watch.close()


def run(root, cmake, build, home_maker):
    prefix = os.path.join(root, "Zobrin Apps")
    subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    link, resources = check_layout(build, prefix)
    installed_program_reads_its_resources(link, resources, home_maker, root)
    return "installed into a prefix; the installed program found its resources"


if __name__ == "__main__":
    sys.exit(run_test(__doc__, sys.argv[1:], 3, run))
