#!/usr/bin/env python3
"""The built executable on a virtual display, as a person starts it.

  1. In a new home it asks to create or locate a database; declining quits.
  2. In a home whose last database is remembered the main window opens.
  3. A second start is refused with a message; Return dismisses it and the
     second process ends with 0 while the first runs on. No instance socket
     is opened by either.
  4. SIGTERM is the first one's quit request: it ends with 0 within a few
     seconds and leaves no lock behind.
  5. In a home without .local and .config, a database created at the first
     start (the question, Continue, the save dialog) is open again at the
     second start, without the question; the folders made for it are 0700.

Each window is saved as PNG into the screenshots folder.

usage: desktop_test.py <zobrin> <desktop_home> <screenshots folder>
"""

import os
import shutil
import subprocess
import sys
import time

from zobrin_desktop import IDENTIFIER, SKIP, Display, Home, Program, check, missing_tools, run_test

QUIT_SECONDS = 5


def fresh_home_asks_for_a_database(zobrin, root, display, shots):
    home = Home(root, "fresh")
    first = Program(zobrin, home, display)
    try:
        question = first.wait_for_window("Create or Locate Database")
        first.screenshot(question, os.path.join(shots, "01-create-or-locate.png"))
        first.press(question, "Escape")
        code = first.wait(QUIT_SECONDS)
        check(code == 0, "declining the question: exit code %r, not 0; it wrote: %s" % (code, first.output()))
    finally:
        first.kill()


def one_instance_then_quit(zobrin, home_maker, root, display, shots):
    home = Home(root, "prepared")
    database = os.path.join(home.path, "Documents", "Handbook.zobrin")
    subprocess.run([home_maker, database], env=home.environment(), check=True)

    first = Program(zobrin, home, display)
    second = None
    try:
        main = first.wait_for_window("Handbook")
        first.screenshot(main, os.path.join(shots, "02-main-window.png"))
        check(os.path.exists(home.lock_path()), "the running instance holds no lock")

        second = Program(zobrin, home, display)
        refusal = second.wait_for_window()
        check(second.windows() == [(refusal, second.xdotool("getwindowname", refusal))],
              "the second start shows more than its refusal: %r" % second.windows())
        second.screenshot(refusal, os.path.join(shots, "03-second-start-refused.png"))
        second.press(refusal, "Return")
        code = second.wait(QUIT_SECONDS)
        check(code == 0, "the refused start: exit code %r, not 0; it wrote: %s" % (code, second.output()))
        check(first.running(), "the first instance ended with the second")
        check([name for _, name in first.windows()] == ["Handbook"],
              "the first instance's windows changed: %r" % first.windows())
        check(not home.instance_sockets(), "an instance socket is open: %r" % home.instance_sockets())

        first.terminate()
        code = first.wait(QUIT_SECONDS)
        check(code == 0, "SIGTERM: exit code %r within %d s, not 0; it wrote: %s"
              % (code, QUIT_SECONDS, first.output()))
        check(not os.path.exists(home.lock_path()), "the instance lock was left behind")
        check(not home.instance_sockets(), "an instance socket was left behind")
    finally:
        first.kill()
        if second:
            second.kill()


def quit_on_terminate(program, what):
    program.terminate()
    code = program.wait(QUIT_SECONDS)
    check(code == 0, "%s, SIGTERM: exit code %r within %d s, not 0; it wrote: %s"
          % (what, code, QUIT_SECONDS, program.output()))


def dismiss_windows_but(program, title):
    """Escape on every window of the program but the one with the title, until
    only that one is left (the offer to add a first item to a new database)."""
    for _ in range(5):
        others = [window for window, name in program.windows() if name != title]
        if not others:
            return
        program.press(others[0], "Escape")
        time.sleep(1)
    check(False, "windows other than %r stay open: %r" % (title, program.windows()))


def new_account_reopens_its_database(zobrin, root, display, shots):
    home = Home(root, "new-account")
    for folder in (".local", ".config"):
        check(not os.path.exists(os.path.join(home.path, folder)), "the new home already has " + folder)
    database = os.path.join(home.path, "Notes.zobrin")
    data = os.path.join(home.path, ".local", "share", IDENTIFIER)
    remembered = os.path.join(data, IDENTIFIER + ".LastOpenedDB.txt")

    first = Program(zobrin, home, display)
    second = None
    try:
        question = first.wait_for_window("Create or Locate Database")
        first.press(question, "Return")  # Continue, with "Create New Database" chosen
        dialog = first.wait_for_window("Create a new Zobrin database")
        first.press(dialog, "ctrl+a")
        first.xdotool("type", "--delay", "20", database)
        first.screenshot(dialog, os.path.join(shots, "new-account-1-save-dialog.png"))
        first.press(dialog, "Return")
        main = first.wait_for_window("Notes")
        dismiss_windows_but(first, "Notes")
        first.screenshot(main, os.path.join(shots, "new-account-2-first-start.png"))
        quit_on_terminate(first, "the first start")
        check(os.path.isfile(database), "no database at " + database)
        check(os.path.isfile(remembered), "the database was not remembered at %s; it wrote: %s"
              % (remembered, first.output()))
        for level in (".local", os.path.join(".local", "share"), data):
            mode = os.stat(os.path.join(home.path, level)).st_mode & 0o7777
            check(mode == 0o700, "%s was made %o, not 700" % (level, mode))

        second = Program(zobrin, home, display)
        main = second.wait_for_window("Notes")
        names = [name for _, name in second.windows()]
        check("Create or Locate Database" not in names, "the second start asked again: %r" % names)
        second.screenshot(main, os.path.join(shots, "new-account-3-second-start.png"))
        quit_on_terminate(second, "the second start")
    finally:
        first.kill()
        if second:
            second.kill()


def run(root, zobrin, home_maker, shots):
    with Display() as display:
        fresh_home_asks_for_a_database(zobrin, root, display, shots)
        one_instance_then_quit(zobrin, home_maker, root, display, shots)
        new_account_reopens_its_database(zobrin, root, display, shots)
    return "the desktop start, refusal and quit passed; screenshots in " + shots


def main(arguments):
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed (scripts/setup-tests.sh installs it): skipped")
        return SKIP
    missing = missing_tools()
    if missing:
        print("missing tools (scripts/setup-tests.sh installs them): " + " ".join(missing))
        return 1
    return run_test(__doc__, arguments, 3, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
