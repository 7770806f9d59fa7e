# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the AT-SPI tests share: finding the real program's objects by role
and name, pressing them, waiting for the tree to settle, reading the card,
and starting the program with Qt's AT-SPI bridge on.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_window  # noqa: E402

APP_NAME = "dilizi"
WAIT_S = 30
TITLE = "DİLİZİ"


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def chains_of_level(source, level):
    """The chains of `level` by card number, from the pool table's source."""
    section = source.split('// Level "%s".' % level, 1)[1].split("};", 1)[0]
    return {int(number): chain for number, chain in re.findall(r'/\*\s*(\d+) \*/ "([^"]*)"', section)}


def pump(seconds):
    """Lets events arrive for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(what, probe, fatal=True):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while a screen is rebuilt
            found = None
        if found:
            return found
        pump(0.1)
    if fatal:
        fail("waited %d s for %s" % (WAIT_S, what))
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def find(role, name=None, match=None, root=None):
    """The showing object of `role` named `name` (or whose name `match`es)."""

    def probe():
        top = root or application()
        if top is None:
            return None
        return pyatspi.findDescendant(
            top,
            lambda acc: acc.getRole() == role
            and (name is None or acc.name == name)
            and (match is None or re.search(match, acc.name))
            and acc.getState().contains(pyatspi.STATE_SHOWING),
        )

    return wait_for("%s %r" % (role, name or match), probe)


def showing(role, name):
    """Whether an object of `role` named `name` is on show now."""
    return pyatspi.findDescendant(
        application(),
        lambda acc: acc.getRole() == role and acc.name == name and acc.getState().contains(pyatspi.STATE_SHOWING),
    ) is not None


def dialog_showing():
    """Whether a dialog of the program is on show now."""
    return pyatspi.findDescendant(
        application(),
        lambda acc: acc.getRole() == pyatspi.ROLE_ALERT and acc.getState().contains(pyatspi.STATE_SHOWING),
    ) is not None


def centre_of(control):
    left, top, width, height = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return left + width // 2, top + height // 2


def press(role, name):
    control = find(role, name)
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s %r has no Press action (has %s)" % (role, name, names))
    action.doAction(names.index("Press"))
    print("pressed %s %r" % (role, name))


def forms_of(spoken_chain):
    """The forms that a chain label names: "alma, sonra almıla, sonra ?"."""
    forms = spoken_chain.split(", sonra ")
    if forms[-1] != "?":
        fail("the chain %r does not end with the question" % spoken_chain)
    return forms[:-1]


def read_card():
    """The card on show: its number and its forms, from the accessible tree."""
    number = int(find(pyatspi.ROLE_LABEL, match=r"^ID: #\d+$").name.split("#")[1])
    chain = find(pyatspi.ROLE_LABEL, match=r", sonra \?$").name
    return number, chain


def expect(description, condition):
    if not condition:
        fail(description)
    print("ok: " + description)


def give_focus(window):
    x = x11_window.load_xlib()
    display = x.XOpenDisplay(None)
    x11_window.focus(x, display, window)
    x.XCloseDisplay(display)


def start(program, log):
    """Starts the program and returns it with the X id of its window. No
    screen reader is said to run, and no X property leads Qt to the
    accessibility bus: the program must join the bus of its own accord, so
    that a screen reader started after it hears it."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    running = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=environment)

    def window_id():
        shown = subprocess.run(["xwininfo", "-name", TITLE], capture_output=True, text=True)
        if shown.returncode != 0 or "IsViewable" not in shown.stdout:
            return None
        return int(re.search(r"Window id: (0x[0-9a-fA-F]+)", shown.stdout).group(1), 16)

    return running, wait_for("a window titled " + TITLE, window_id)
