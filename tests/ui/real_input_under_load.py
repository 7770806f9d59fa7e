# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the real program with real key presses, sent through the X server's
XTEST extension as a keyboard sends them, under a window manager that
moves the keyboard to each dialog and back, while busy loops keep every
core loaded. Every fresh press must act exactly once: the screen it opens
comes, the letter it types is there once, the dialog it opens or closes
does so. Then keys held past the auto-repeat delay across each change of
screen and each dialog: none may act on the scene it opened. What the
program does is read over AT-SPI.

usage: real_input_under_load.py PROGRAM WORD_POOL_DATA LOG
"""

import ctypes
import os
import random
import signal
import subprocess
import sys
import time

import pyatspi

from atspi_support import application, centre_of, fail, find, pump, showing, start, x11_window

ROUNDS = 9
GUESSES = 3
LETTERS = "qwxzjv"  # no present-day form is made of these alone
TYPIST_GAP_S = 0.06
HOLD_S = 1.2  # past the server's auto-repeat delay of 660 ms
CLICK_AFTER_KEY_S = 0.1
BUSY_LOOPS_PER_CORE = 4
EFFECT_LIMIT_S = 10


class Keyboard:
    """Real key presses and clicks through XTEST, counted."""

    def __init__(self):
        self.x = x11_window.load_xlib()
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest = x11_window.load_xtest()
        self.display = self.x.XOpenDisplay(None)
        self.presses = 0

    def _key(self, name, down):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtest.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x.XSync(self.display, 0)

    def hold(self, name, seconds, modifier=None):
        if modifier:
            self._key(modifier, True)
        self._key(name, True)
        self.presses += 1
        time.sleep(seconds)
        self._key(name, False)
        if modifier:
            self._key(modifier, False)

    def tap(self, name, modifier=None):
        self.hold(name, 0.03, modifier)

    def click(self, left, top):
        self.xtest.XTestFakeMotionEvent(self.display, -1, left, top, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.x.XSync(self.display, 0)
        self.presses += 1
        time.sleep(0.05)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x.XSync(self.display, 0)


def screen():
    """The screen on show, in a word, or the dialog that covers it."""
    alert = pyatspi.findDescendant(
        application(), lambda acc: acc.getRole() == pyatspi.ROLE_ALERT and acc.getState().contains(pyatspi.STATE_SHOWING))
    if alert is not None:
        return "dialog: " + alert.name
    for name, role, word in (("Oyna", pyatspi.ROLE_PUSH_BUTTON, "main"), ("Kolay", pyatspi.ROLE_PUSH_BUTTON, "levels"),
                             ("Evet", pyatspi.ROLE_PUSH_BUTTON, "lives"), ("Tahmin", pyatspi.ROLE_TEXT, "game")):
        if showing(role, name):
            return word
    return None


def entry_text():
    return find(pyatspi.ROLE_TEXT, "Tahmin").queryText().getText(0, -1)


def becomes(what, probe):
    """Waits for `probe` to hold, and says how long that took."""
    started = time.monotonic()
    while time.monotonic() - started < EFFECT_LIMIT_S:
        try:
            if probe():
                return time.monotonic() - started
        except Exception:  # the tree changes under us while a screen is rebuilt
            pass
        pump(0.02)
    fail("%s did not come within %d s (on show: %s)" % (what, EFFECT_LIMIT_S, screen()))


class Player:
    def __init__(self, keyboard):
        self.keys = keyboard
        self.delays = []
        self.held = 0

    def press(self, what, key, expected, modifier=None):
        """Taps `key` and waits for the screen `expected`."""
        self.keys.tap(key, modifier)
        self.delays.append(becomes("%s: %s" % (what, expected), lambda: screen() == expected))

    def dialog_holds_keyboard(self, name):
        dialog = find(pyatspi.ROLE_ALERT, name)
        becomes("the dialog %r taking the keyboard" % name, lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE))

    def type_guess(self, letters):
        for letter in letters:
            self.keys.tap(letter)
            time.sleep(TYPIST_GAP_S)
        becomes("the typed guess %r, each letter once" % letters, lambda: entry_text() == letters)

    def wrong_guess(self, letters):
        self.type_guess(letters)
        self.press("a wrong guess", "Return", "dialog: Yanlış")
        self.dialog_holds_keyboard("Yanlış")
        self.press("Return in the dialog", "Return", "game")
        becomes("the entry emptied for the next guess", lambda: entry_text() == "")

    def click(self, what, name, expected):
        """Clicks the button `name` and waits for the screen `expected`."""
        self.keys.click(*centre_of(find(pyatspi.ROLE_PUSH_BUTTON, name)))
        self.delays.append(becomes("%s: %s" % (what, expected), lambda: screen() == expected))

    def play_round(self, number, rng):
        level = "123"[number % 3]
        self.press("Enter or O on the main screen", "Return" if number % 2 else "o", "levels")
        if number % 2:
            # A click soon after a key changed the screen is a click of its own.
            time.sleep(CLICK_AFTER_KEY_S)
            self.click("a level's button", ("Kolay", "Orta", "Zor")[number % 3], "lives")
        else:
            self.press("a level's key", level, "lives")
        self.press("E or H on the lives question", "e" if level == "1" else "h", "game")
        for _ in range(GUESSES):
            self.wrong_guess("".join(rng.choice(LETTERS) for _ in range(8)))
        self.press("Alt+Left in the game", "Left", "levels", modifier="Alt_L")
        self.press("Esc on the levels", "Escape", "main")

    def hold(self, what, key, expected, modifier=None, stays=None):
        """Holds `key`, which opens `expected`, and checks after its release
        that its repeats did nothing there: `stays` holds still."""
        self.keys.hold(key, HOLD_S, modifier)
        self.held += 1
        becomes("%s, held: %s" % (what, expected), lambda: screen() == expected)
        pump(0.5)  # what a repeat would have started shows by now
        if screen() != expected or (stays is not None and not stays()):
            fail("%s, held: its repeats acted on %s (on show: %s)" % (what, expected, screen()))

    def hold_through_every_scene(self):
        self.hold("O on the main screen", "o", "levels")  # O on the levels would choose Orta
        self.hold("1 on the levels", "1", "lives")
        self.hold("E on the lives question", "e", "game", stays=lambda: entry_text() == "")
        self.type_guess("qwxz")
        self.hold("Return on a wrong guess", "Return", "dialog: Yanlış")
        self.dialog_holds_keyboard("Yanlış")
        self.hold("Return in the dialog", "Return", "game", stays=lambda: entry_text() == "")
        self.hold("Alt+Left in the game", "Left", "levels", modifier="Alt_L")  # Alt+Left on the levels goes back
        self.hold("Esc on the levels", "Escape", "main")


def busy_loops():
    """Loops that keep every core busy, each in a group of its own so that
    it goes whole, and bounded in time should this script be killed."""
    count = BUSY_LOOPS_PER_CORE * (os.cpu_count() or 1)
    return [subprocess.Popen(["timeout", "200", "sh", "-c", "while :; do :; done"], start_new_session=True,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(count)]


def main():
    program, _, log_path = sys.argv[1:4]
    window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # As on a desktop, the window manager is there before the game.
    becomes("the window manager", lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
    load = []
    with open(log_path, "w") as log:
        running, _ = start(program, log)
        try:
            becomes("the main screen", lambda: screen() == "main")
            keyboard = Keyboard()
            player = Player(keyboard)
            load = busy_loops()
            started = time.monotonic()
            rng = random.Random(22)
            for number in range(ROUNDS):
                player.play_round(number, rng)
            fresh = keyboard.presses
            print("ok: %d fresh presses and clicks acted once each in %.0f s, under %d busy loops" %
                  (fresh, time.monotonic() - started, len(load)))
            for _ in range(3):
                player.hold_through_every_scene()
            print("ok: %d held keys acted on no scene they opened" % player.held)
            delays = sorted(player.delays)
            print("key to effect: median %.0f ms, slowest %.0f ms" %
                  (1000 * delays[len(delays) // 2], 1000 * delays[-1]))
        finally:
            for loop in load:
                os.killpg(loop.pid, signal.SIGKILL)
                loop.wait()
            running.terminate()
            running.wait()
            window_manager.terminate()
            window_manager.wait()


main()
