"""The installed game's main screen and level screen through AT-SPI alone,
as a screen reader's tools reach them: the application on the bus, its
window's frame by its title, the buttons by their role and name, and a
press made through the button's own action.

usage: atspi_main_screen.py PROGRAM WORD_POOL_DATA LOG (as
tests/ui/atspi_session.sh runs it; the word pools are not read)
Starts PROGRAM on the X display and D-Bus session of its environment, with
its output in LOG; ends it on every way out. Exits with 1 at the first
check that fails.
"""

import os
import signal
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "ui"))
from atspi_support import TITLE, application, expect, fail, find, press, showing, start, wait_for  # noqa: E402

MAIN_BUTTONS = ("Oyna", "Kaynakça")
LEVEL_BUTTONS = ("Kolay", "Orta", "Zor", "Ana Ekran")


def press_action_of(name, root=None):
    action = find(pyatspi.ROLE_PUSH_BUTTON, name, root=root).queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def check():
    wait_for("the game on the accessibility bus", application)
    frames = wait_for("the game's window on the bus", lambda: [
        child for child in application() if child is not None and child.getRole() == pyatspi.ROLE_FRAME])
    expect("the game's one window is a frame named %s" % TITLE, [frame.name for frame in frames] == [TITLE])
    for name in MAIN_BUTTONS:
        expect("the main window shows the button %r, which can be pressed" % name,
               "Press" in press_action_of(name, root=frames[0]))
    press(pyatspi.ROLE_PUSH_BUTTON, "Oyna")
    for name in LEVEL_BUTTONS:
        expect("the level screen shows the button %r, which can be pressed" % name, "Press" in press_action_of(name))
    gone = wait_for("the main screen's buttons to go", lambda: not any(
        showing(pyatspi.ROLE_PUSH_BUTTON, name) for name in MAIN_BUTTONS), fatal=False)
    expect("the main screen's buttons are gone", gone)


def main():
    program, _pool_data, log_path = sys.argv[1:4]
    # A time limit's TERM ends the check by the same way out as a failure.
    signal.signal(signal.SIGTERM, lambda number, frame: fail("the time allowed is up"))
    with open(log_path, "w") as log:
        running, _ = start(program, log)
        try:
            check()
        finally:
            running.terminate()
            try:
                running.wait(10)
            except subprocess.TimeoutExpired:
                running.kill()
                running.wait()
    if running.returncode not in (0, -signal.SIGTERM):
        fail("the game ended with status %s when asked to" % running.returncode)


if __name__ == "__main__":
    main()
