#!/usr/bin/env python3
"""Installs the build into a temporary prefix and starts what it installed.

The prefix has a space in its name, as a home folder may, and the install
strips. Checked: the bundle (the executable with every file of the build's
Resources folder beside its bin folder, the converter still a link), the link
in <prefix>/bin, the desktop entry (validated where desktop-file-validate is
installed), the icons and the database's MIME type in the XDG places, the
MIME and desktop caches rebuilt where their tools are installed, and the
executable stripped of the symbols the build's has. A staged install
(DESTDIR) gets the MIME type but leaves the caches alone. Then the installed
program is started offscreen in a home whose database it opens at once: it
must read its template set and type table from the installed Resources
folder (watched with inotify), and quit with 0 on SIGTERM.

usage: install_test.py <cmake> <build folder> <desktop_home>
"""

import ctypes
import os
import shutil
import struct
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from zobrin_desktop import Failure, Home, Program, check, run_test

IN_OPEN = 0x20
ICON_SIZES = (48, 128, 256)
# Read by every start: the built-in template set and the type table.
STARTUP_READS = {("BuiltInTemplate_Default", "index.html"), ("", "Xojo_Builtin_Classes1.txt")}
MIME_NAMESPACE = "{http://www.freedesktop.org/standards/shared-mime-info}"
DATABASE_GLOB = "*.zobrin"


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


def section_names(path):
    """The section names of an ELF file (64-bit, little-endian, as built here)."""
    with open(path, "rb") as elf:
        data = elf.read()
    check(data[:4] == b"\x7fELF", path + " is not an ELF file")
    check(data[4] == 2 and data[5] == 1, path + " is not a 64-bit little-endian ELF file")
    table, = struct.unpack_from("<Q", data, 0x28)
    entry_size, count, names_index = struct.unpack_from("<HHH", data, 0x3A)

    def section(index):  # (name offset, file offset, size)
        header = table + index * entry_size
        name, = struct.unpack_from("<I", data, header)
        offset, size = struct.unpack_from("<QQ", data, header + 0x18)
        return name, offset, size

    _, names_offset, names_size = section(names_index)
    names = data[names_offset:names_offset + names_size]
    return {names[name:names.index(b"\0", name)].decode() for name, _, _ in map(section, range(count))}


def check_stripped(build_executable, installed_executable):
    check(".symtab" in section_names(build_executable),
          "the build's executable has no symbol table, so stripping cannot be seen")
    left = {".symtab", ".debug_info"} & section_names(installed_executable)
    check(not left, "the stripped install kept %s" % sorted(left))


def check_mime_type(prefix, entry_lines):
    """The MIME package declares the database's glob and the entry names its type."""
    package = os.path.join(prefix, "share", "mime", "packages", "zobrin.xml")
    check(os.path.exists(package), "no MIME package " + package)
    try:
        info = ElementTree.parse(package).getroot()
    except ElementTree.ParseError as error:
        raise Failure("%s is not well-formed XML: %s" % (package, error))
    check(info.tag == MIME_NAMESPACE + "mime-info", "%s is not a MIME package: %s" % (package, info.tag))
    types = [element.get("type") for element in info.iter(MIME_NAMESPACE + "mime-type")
             if DATABASE_GLOB in [glob.get("pattern") for glob in element.iter(MIME_NAMESPACE + "glob")]]
    check(len(types) == 1, "%s declares %s for %r, not one type" % (package, DATABASE_GLOB, types))
    mime_type = types[0]

    declared = [line[len("MimeType="):] for line in entry_lines if line.startswith("MimeType=")]
    check(declared and mime_type in declared[0].split(";"),
          "the entry's MimeType %r does not name %s" % (declared, mime_type))

    # The caches, as the install rebuilt them: (tool, cache file, the line it must hold).
    for tool, cache, line in (
            ("update-mime-database", ("mime", "globs2"), "50:%s:%s" % (mime_type, DATABASE_GLOB)),
            ("update-desktop-database", ("applications", "mimeinfo.cache"), "%s=zobrin.desktop;" % mime_type)):
        if not shutil.which(tool):
            continue
        path = os.path.join(prefix, "share", *cache)
        check(os.path.exists(path), "the install did not run %s: no %s" % (tool, path))
        with open(path) as text:
            check(line in text.read().splitlines(), "%s lacks %r" % (path, line))


def check_staged_install(cmake, build, root):
    """With DESTDIR the files go below it and no cache is written anywhere,
    not even in the prefix itself, which exists as on a live system."""
    prefix = os.path.join(root, "Staged Prefix")
    stage = os.path.join(root, "stage")
    for folder in (("mime", "packages"), ("applications",)):
        os.makedirs(os.path.join(prefix, "share", *folder))
    environment = dict(os.environ, DESTDIR=stage)
    subprocess.run([cmake, "--install", build, "--prefix", prefix], env=environment, check=True,
                   stdout=subprocess.DEVNULL)
    staged = stage + prefix
    check(os.path.exists(os.path.join(staged, "share", "mime", "packages", "zobrin.xml")),
          "the staged install lacks the MIME package")
    for where in (staged, prefix):
        for cache in (("share", "mime", "globs2"), ("share", "applications", "mimeinfo.cache")):
            check(not os.path.exists(os.path.join(where, *cache)),
                  "a staged install wrote " + os.path.join(where, *cache))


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
    check_mime_type(prefix, lines)
    check_stripped(os.path.join(build, "app", "bin", "zobrin"), executable)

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
    subprocess.run([cmake, "--install", build, "--prefix", prefix, "--strip"], check=True,
                   stdout=subprocess.DEVNULL)
    link, resources = check_layout(build, prefix)
    check_staged_install(cmake, build, root)
    installed_program_reads_its_resources(link, resources, home_maker, root)
    return "installed into a prefix, stripped, and staged; the installed program found its resources"


if __name__ == "__main__":
    sys.exit(run_test(__doc__, sys.argv[1:], 3, run))
