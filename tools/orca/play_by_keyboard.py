"""Plays one game of the program with the keyboard alone, as a blind player
would, and prints after each step what Orca said about it (hear_a_game.sh
starts everything it needs). Keys go through the X server's XTEST
extension; only the right answer is typed through AT-SPI, since the
virtual X server has no Turkish keyboard layout.

usage: play_by_keyboard.py [--orca-late] PROGRAM WORD_POOL_DATA_CPP ORCA_DEBUG_LOG
Starts Orca, with its debug log in ORCA_DEBUG_LOG, before the game, or with
--orca-late once the game is on show.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "ui"))
import x11_window  # noqa: E402

SETTLE_S = 2.5
ORCA_START_LIMIT_S = 90
QUIET_S = 3


class OrcaLog:
    """What Orca has said since the last look, from its debug log."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def utterances(self):
        """How many times Orca has spoken so far."""
        try:
            with open(self.path, "rb") as log:
                return log.read().count(b"SPEECH OUTPUT")
        except FileNotFoundError:
            return 0

    def wait_for_speech(self, limit_s):
        """Until Orca has said anything at all, for at most limit_s."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline and self.utterances() == 0:
            time.sleep(0.5)

    def wait_until_quiet(self, quiet_s, limit_s):
        """Until Orca has said nothing new for quiet_s, for at most limit_s."""
        deadline = time.monotonic() + limit_s
        count, since = self.utterances(), time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - since < quiet_s:
            time.sleep(0.5)
            now = self.utterances()
            if now != count:
                count, since = now, time.monotonic()

    def said(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset += len(text)
        except FileNotFoundError:
            return []
        lines = text.decode("utf-8", "replace").splitlines()
        return [m.group(1) for m in (re.search(r"SPEECH OUTPUT: '(.*?)' ?\{'", line) for line in lines) if m]


def chains_of_level(source, level):
    section = source.split('// Level "%s".' % level, 1)[1].split("};", 1)[0]
    return {int(number): chain for number, chain in re.findall(r'/\*\s*(\d+) \*/ "([^"]*)"', section)}


def tap(key, modifier=None):
    x11_window.hold_key(key, 0.05, modifier)


def type_keys(text):
    for letter in text:
        tap(letter)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "dilizi":
            return app
    return None


def find(role, match):
    app = application()
    if app is None:
        return None
    return pyatspi.findDescendant(app, lambda acc: acc.getRole() == role and re.search(match, acc.name or "")
                                  and acc.getState().contains(pyatspi.STATE_SHOWING))


def main():
    orca_late = sys.argv[1] == "--orca-late"
    program, pool_data, orca_log = sys.argv[2:5] if orca_late else sys.argv[1:4]
    chains = chains_of_level(open(pool_data, encoding="utf-8").read(), "kolay")
    log = OrcaLog(orca_log)

    def start_orca():
        # As a desktop does when the player turns the screen reader on.
        for key in (["org.gnome.desktop.interface", "toolkit-accessibility"],
                    ["org.gnome.desktop.a11y.applications", "screen-reader-enabled"]):
            subprocess.run(["gsettings", "set"] + key + ["true"], check=True)
        started = subprocess.Popen(["orca", "--replace", "--debug-file=" + orca_log], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # As a player does, wait until Orca says it is on: on a busy machine
        # that takes far longer than on an idle one.
        log.wait_for_speech(ORCA_START_LIMIT_S)
        return started

    orca = None if orca_late else start_orca()
    game = subprocess.Popen([program])
    if orca_late:
        time.sleep(3)
        orca = start_orca()

    def step(name, action=None):
        if action:
            action()
        time.sleep(SETTLE_S)
        print("== %s" % name)
        for line in log.said():
            print("   " + line)
        sys.stdout.flush()

    def answer_right():
        number = int(find(pyatspi.ROLE_LABEL, r"^ID: #\d+$").name.split("#")[1])
        answer = chains[number].split(" -> ")[-1]
        entry = find(pyatspi.ROLE_TEXT, r".")
        entry.queryEditableText().setTextContents(answer)
        tap("Return")

    try:
        step("start")
        step("Enter on the main screen", lambda: tap("Return"))
        step("1: Kolay", lambda: tap("1"))
        step("E: lives count, the first card", lambda: tap("e"))
        step("a wrong guess", lambda: (type_keys("xyz"), tap("Return")))
        step("the dialog closed", lambda: tap("Return"))
        step("Ctrl+I: the hint", lambda: tap("i", "Control_L"))
        step("Ctrl+G: give up?", lambda: tap("g", "Control_L"))
        step("yes", lambda: tap("Return"))
        step("the answer dialog closed", lambda: tap("Return"))
        step("a right guess", answer_right)
        step("the dialog closed", lambda: tap("Return"))
        step("Ctrl+T: the dark theme", lambda: tap("t", "Control_L"))
        step("Alt+Left: leaving the game", lambda: tap("Left", "Alt_L"))
        step("Esc: back to the main screen", lambda: tap("Escape"))
        step("keypad Enter on the main screen", lambda: tap("KP_Enter"))
        # Whatever Orca is still saying, late on a busy machine.
        log.wait_until_quiet(QUIET_S, ORCA_START_LIMIT_S)
        step("(said after the last step)")
    finally:
        game.terminate()
        game.wait()
        orca.terminate()


main()
