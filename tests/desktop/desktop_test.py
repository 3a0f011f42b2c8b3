#!/usr/bin/env python3
"""The built executable on a virtual display, as a person starts it.

  1. In a new home it asks to create or locate a database; declining quits.
  2. In a home whose last database is remembered the main window opens.
  3. A second start is refused with a message; Return dismisses it and the
     second process ends with 0 while the first runs on. No instance socket
     is opened by either.
  4. SIGTERM is the first one's quit request: it ends with 0 within a few
     seconds and leaves no lock behind.

Each window is saved as PNG into the screenshots folder.

usage: desktop_test.py <zobrin> <desktop_home> <screenshots folder>
"""

import os
import shutil
import subprocess
import sys

from zobrin_desktop import SKIP, Display, Home, Program, check, missing_tools, run_test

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


def run(root, zobrin, home_maker, shots):
    with Display() as display:
        fresh_home_asks_for_a_database(zobrin, root, display, shots)
        one_instance_then_quit(zobrin, home_maker, root, display, shots)
    return "the desktop start, refusal and quit passed; screenshots in " + shots


def main(arguments):
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed (scripts/setup.sh installs it): skipped")
        return SKIP
    missing = missing_tools()
    if missing:
        print("missing tools (scripts/setup.sh installs them): " + " ".join(missing))
        return 1
    return run_test(__doc__, arguments, 3, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
