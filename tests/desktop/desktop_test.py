#!/usr/bin/env python3
"""The built executable on a virtual display, as a person starts it.

  1. In a new home it asks to create or locate a database; declining quits.
  2. In a home whose last database is remembered the main window opens.
  3. A second start without a file brings the first to the front and ends
     with 0, showing nothing; a second start with a database hands it to the
     first, which asks before it changes databases and, after Return, shows
     it. The first keeps its lock throughout.
  4. SIGTERM is the first one's quit request: it ends with 0 within a few
     seconds and leaves no lock and no instance socket behind, also while a
     modal question is open.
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


def prepared_home(root, name, home_maker):
    """A home whose remembered database, Handbook, opens at start."""
    home = Home(root, name)
    database = os.path.join(home.path, "Documents", "Handbook.zobrin")
    subprocess.run([home_maker, database], env=home.environment(), check=True)
    return home


def another_database(root, name, home_maker):
    """A database made in a home of its own, to be handed to a running one."""
    maker = Home(root, name + "-maker")
    database = os.path.join(root, name, "Reference.zobrin")
    subprocess.run([home_maker, database], env=maker.environment(), check=True)
    return database


def sockets_of(home):
    """The instance sockets of this home; Zobrins of other homes on the
    machine listen on their own."""
    return [entry for entry in home.instance_sockets()
            if not os.path.isabs(entry) or entry.startswith(home.runtime + os.sep)]


def ended_quietly(second, what):
    code = second.wait(QUIT_SECONDS)
    check(code == 0, "%s: exit code %r within %d s, not 0; it wrote: %s" % (what, code, QUIT_SECONDS, second.output()))
    check("already running" not in second.output(), "%s was refused: %s" % (what, second.output()))


def quit_on_terminate(program, what):
    program.terminate()
    code = program.wait(QUIT_SECONDS)
    check(code == 0, "%s, SIGTERM: exit code %r within %d s, not 0; it wrote: %s"
          % (what, code, QUIT_SECONDS, program.output()))


def left_nothing_behind(home, what):
    check(not os.path.exists(home.lock_path()), "%s left the instance lock" % what)
    check(not sockets_of(home), "%s left an instance socket: %r" % (what, sockets_of(home)))


def second_start_hands_over_then_quit(zobrin, home_maker, root, display, shots):
    home = prepared_home(root, "prepared", home_maker)
    handed = another_database(root, "handed", home_maker)

    first = Program(zobrin, home, display)
    second = None
    try:
        main = first.wait_for_window("Handbook")
        first.screenshot(main, os.path.join(shots, "02-main-window.png"))
        check(os.path.exists(home.lock_path()), "the running instance holds no lock")

        second = Program(zobrin, home, display)
        ended_quietly(second, "a second start without a file")
        check([name for _, name in first.windows()] == ["Handbook"],
              "the first instance's windows changed: %r" % first.windows())

        second = Program(zobrin, home, display, [handed])
        ended_quietly(second, "a second start with a database")
        question = first.wait_for_window("Choose")
        first.screenshot(question, os.path.join(shots, "03-second-start-hands-over.png"))
        check(os.path.exists(home.lock_path()), "the running instance gave up its lock")
        first.press(question, "Return")
        main = first.wait_for_window("Reference")
        first.screenshot(main, os.path.join(shots, "04-handed-database-open.png"))
        check([name for _, name in first.windows()] == ["Reference"],
              "after the hand-over the first shows %r" % first.windows())

        quit_on_terminate(first, "the first start")
        left_nothing_behind(home, "SIGTERM")
    finally:
        first.kill()
        if second:
            second.kill()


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


def terminated_during_a_question(zobrin, home_maker, root, display, shots):
    """SIGTERM while a modal question runs its own loop: the first start's
    Create or Locate question, and the question before changing databases
    over the main window."""
    fresh = Home(root, "terminated-fresh")
    prepared = prepared_home(root, "terminated-prepared", home_maker)
    handed = another_database(root, "terminated-handed", home_maker)
    for home, arrange, title in ((fresh, None, "Create or Locate Database"),
                                 (prepared, "Handbook", "Choose")):
        first = Program(zobrin, home, display)
        second = None
        try:
            if arrange:
                first.wait_for_window(arrange)
                second = Program(zobrin, home, display, [handed])
                ended_quietly(second, "a second start with a database")
            question = first.wait_for_window(title)
            first.screenshot(question, os.path.join(shots, "05-terminated-during-%s.png"
                                                    % title.lower().replace(" ", "-")))
            quit_on_terminate(first, "during %r" % title)
            left_nothing_behind(home, "SIGTERM during %r" % title)
        finally:
            first.kill()
            if second:
                second.kill()


def run(root, zobrin, home_maker, shots):
    with Display() as display:
        fresh_home_asks_for_a_database(zobrin, root, display, shots)
        second_start_hands_over_then_quit(zobrin, home_maker, root, display, shots)
        terminated_during_a_question(zobrin, home_maker, root, display, shots)
        new_account_reopens_its_database(zobrin, root, display, shots)
    return "the desktop start, hand-over, quit and new-account reopening passed; screenshots in " + shots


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
