# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays whole games of the program with the keyboard alone, as a blind
player would, while Orca listens, and checks after each step that Orca said
what the player must hear: the screen that opened, the title and text of a
dialog and its button, and the card with its forms, number, level, cards
left and lives. What must be heard is read from the program's accessible
tree after each step, and each of it must come once, not twice
(hear_a_game.sh starts everything this needs). Keys go through the X
server's XTEST extension, or with --keys remote-desktop through GNOME's
remote desktop service, as on GNOME's Wayland; only the right answer is
typed through AT-SPI, since no Turkish keyboard layout is set.

usage: play_by_keyboard.py [--orca-late] [--games N] [--keys xtest|remote-desktop]
                           PROGRAM WORD_POOL_DATA_CPP ORCA_DEBUG_LOG
Starts Orca, with its debug log in ORCA_DEBUG_LOG, before the game, or with
--orca-late once the game is on show; plays N games (3 by default), each at
another level, and exits with status 1 when anything was not heard, or was
heard twice, naming the step and what Orca said, or when the program printed
anything about the screen reader's questions.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "ui"))
from atspi_support import application, chains_of_level, find, wait_for  # noqa: E402
import x11_window  # noqa: E402

# On a busy machine Orca can take a minute to start, and several seconds to
# speak after a key.
ORCA_START_LIMIT_S = 120
HEARD_LIMIT_S = 30
# Once a step is heard, how long Orca must stay quiet before the next key:
# whatever it says meanwhile still belongs to the step.
QUIET_S = 1.0
# Long enough to be said only where it is meant: a card, a dialog's text, a
# screen. Short words ("Tahmin", "Tamam") come up in other places too.
COUNTED_LENGTH = 12

# The games: the level's key and key name, and the answer to the lives
# question.
GAMES = [("1", "kolay", "e"), ("2", "orta", "h"), ("3", "zor", "e")]

# What Orca 48 and Orca 43 log once they listen to every program's events.
ORCA_STARTED = (b"ORCA: Starting Atspi main event loop", b"ORCA: Startup complete")
# One utterance of Orca's debug log, which may run over several lines: a
# dialog's text keeps its line breaks. The voice follows it in braces (or
# in a list of them), after a blank from Orca 48 on.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:[\[{][^\n]*)?$", re.DOTALL | re.MULTILINE)


class OrcaLog:
    """What Orca has said, from its debug log."""

    def __init__(self, path):
        self.path = path

    def said(self):
        """Every utterance so far, in order."""
        try:
            with open(self.path, "rb") as log:
                text = log.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return []
        return [m.group(1) for m in UTTERANCE.finditer(text)]

    def wait_for_start(self, limit_s):
        """Until Orca listens to programs, for at most limit_s: it says that
        it is on before it asks for their events, and a program that came
        before would be told of no listener."""
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline and not self.started():
            time.sleep(0.5)

    def started(self):
        try:
            with open(self.path, "rb") as log:
                text = log.read()
        except FileNotFoundError:
            return False
        return any(mark in text for mark in ORCA_STARTED)

    def wait_until_quiet(self, quiet_s, limit_s):
        """Until Orca has said nothing new for quiet_s, for at most limit_s."""
        deadline = time.monotonic() + limit_s
        count, since = len(self.said()), time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - since < quiet_s:
            time.sleep(0.2)
            now = len(self.said())
            if now != count:
                count, since = now, time.monotonic()


def normalised(text):
    return " ".join(text.split())


class XTestKeys:
    """Keys through the X server's XTEST extension, as a keyboard's."""

    @staticmethod
    def tap(key, modifier=None):
        x11_window.hold_key(key, 0.05, modifier)


class RemoteDesktopKeys:
    """Keys through GNOME's remote desktop service, which mutter takes as a
    keyboard's on Wayland, where no client may make input of its own. The
    first key of a session is lost while the seat takes its keyboard."""

    KEYSYMS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Left": 0xFF51, "Control_L": 0xFFE3, "Alt_L": 0xFFE9,
               "Shift_L": 0xFFE1}
    SERVICE = "org.gnome.Mutter.RemoteDesktop"
    SESSION = SERVICE + ".Session"

    def __init__(self):
        from gi.repository import Gio
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (self.session,) = self.call("/org/gnome/Mutter/RemoteDesktop", self.SERVICE, "CreateSession")
        self.call(self.session, self.SESSION, "Start")
        self.tap("Shift_L")

    def call(self, path, interface, method, arguments=None):
        return self.bus.call_sync(self.SERVICE, path, interface, method, arguments, None, 0, 5000, None).unpack()

    def press(self, key, down):
        from gi.repository import GLib
        keysym = self.KEYSYMS.get(key, ord(key) if len(key) == 1 else None)
        self.call(self.session, self.SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, down)))

    def tap(self, key, modifier=None):
        keys = ([modifier] if modifier else []) + [key]
        for name in keys:
            self.press(name, True)
        time.sleep(0.05)
        for name in reversed(keys):
            self.press(name, False)


KEYS = XTestKeys()


def tap(key, modifier=None):
    KEYS.tap(key, modifier)


def showing_descendants(root):
    """Every object under `root` on show, depth first."""
    found = []

    def walk(obj):
        for child in obj:
            if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
                found.append(child)
                walk(child)

    walk(root)
    return found


def must_be_heard():
    """What Orca must say of the program as it stands: a dialog's title,
    text and focused button, or else the focused object's description, or
    its name where it has none. None while the program is between two
    states."""
    app = application()
    if app is None:
        return None
    for window in app:
        if window is None or window.getRole() != pyatspi.ROLE_ALERT:
            continue
        if not window.getState().contains(pyatspi.STATE_ACTIVE):
            return None
        objects = showing_descendants(window)
        texts = [obj.name for obj in objects if obj.getRole() == pyatspi.ROLE_LABEL and obj.name]
        buttons = [obj.name for obj in objects if obj.getState().contains(pyatspi.STATE_FOCUSED)]
        return [window.name] + texts + buttons if texts and buttons else None
    focused = pyatspi.findDescendant(app, lambda acc: acc.getState().contains(pyatspi.STATE_FOCUSED)
                                     and acc.getState().contains(pyatspi.STATE_SHOWING))
    if focused is None or not focused.name:
        return None
    # A described object is told by its description, the card of the
    # entry: Orca 48, reading it as a change of what the object it stands
    # on says, leaves out the name.
    return [focused.description] if focused.description else [focused.name]


class Player:
    """Takes steps and keeps what was not heard."""

    def __init__(self, log):
        self.log = log
        self.steps = 0
        self.faults = []

    def step(self, name, action, changes=True, heard_since=None, may_stay_unsaid=False):
        """Does `action`, then waits until Orca has said what the program
        shows; with `changes`, that must be something new. What Orca said
        counts from its `heard_since`th utterance, by default from the
        action. With `may_stay_unsaid`, what the program shows is what Orca
        has read already, on the same object, and need not be said again;
        it must still not be said twice."""
        before = len(self.log.said()) if heard_since is None else heard_since
        shown_before = must_be_heard()
        action()
        self.steps += 1
        deadline = time.monotonic() + HEARD_LIMIT_S
        expected, heard = None, ""
        while time.monotonic() < deadline:
            try:
                expected = must_be_heard()
            except Exception:  # the tree changes under us while a screen is rebuilt
                expected = None
            heard = normalised(" ".join(self.log.said()[before:]))
            settled = expected is not None and (not changes or expected != shown_before or heard)
            if settled and all(normalised(phrase) in heard for phrase in expected):
                break
            time.sleep(0.2)
        self.log.wait_until_quiet(QUIET_S, HEARD_LIMIT_S)
        said = self.log.said()[before:]
        heard = normalised(" ".join(said))
        print("== %s" % name)
        for line in said:
            print("   " + line)
        expected = expected or []
        missing = [phrase for phrase in expected if normalised(phrase) not in heard]
        twice = [phrase for phrase in expected
                 if len(phrase) >= COUNTED_LENGTH and heard.count(normalised(phrase)) > 1]
        if not expected:
            self.fault(name, "the program showed nothing to be heard", said)
        elif missing and may_stay_unsaid:
            print("   (not said again, as Orca may not: %s)" % " | ".join(missing))
        elif missing:
            self.fault(name, "not heard: %s" % " | ".join(missing), said)
        elif twice:
            self.fault(name, "heard twice: %s" % " | ".join(twice), said)
        sys.stdout.flush()

    def fault(self, name, what, said):
        self.faults.append("%s: %s; Orca said: %s" % (name, what, " / ".join(said) or "nothing"))
        print("   FAULT: " + what)


def wait_for_dialog(name):
    """Until the dialog `name` holds the keyboard: a key tapped before then
    goes to the window behind it, which takes none while it waits."""
    wait_for("the dialog %r to take the keyboard" % name,
             lambda: find(pyatspi.ROLE_ALERT, name).getState().contains(pyatspi.STATE_ACTIVE))


def play_game(player, chains, level_key, level, lives_answer):
    """One game from the main screen back to it: a wrong guess, the hint
    where the card has one, giving up, a right guess, the other theme, and
    leaving by key; or the main screen when giving up took the last life."""
    step = player.step
    step("%s: Enter on the main screen" % level, lambda: tap("Return"))
    step("%s: %s, the level" % (level, level_key), lambda: tap(level_key))
    step("%s: %s, the first card" % (level, lives_answer.upper()), lambda: tap(lives_answer))

    def type_wrong_guess():
        for letter in "xyz":
            tap(letter)
        tap("Return")

    def close(name):
        return lambda: (wait_for_dialog(name), tap("Return"))

    step("%s: a wrong guess" % level, type_wrong_guess)
    # Without lives the same entry takes the focus back, emptied, under the
    # same card. Orca 48, should it handle the Return only once the box has
    # gone, moves back to the entry in silence and knows its card already.
    step("%s: the wrong guess's box closed, the card" % level, close("Yanlış"),
         may_stay_unsaid=lives_answer == "h")

    number = int(find(pyatspi.ROLE_LABEL, match=r"^ID: #\d+$").name.split("#")[1])
    if len(chains[number].split(" -> ")) > 2:
        step("%s: Ctrl+I, the card with the hint" % level, lambda: tap("i", "Control_L"))
    step("%s: Ctrl+G, giving up" % level, lambda: tap("g", "Control_L"))
    step("%s: Return, yes, the answer" % level, close("Emin misin?"))
    if find(pyatspi.ROLE_ALERT, match=r"^(Cevap|Oyun Bitti)$").name == "Oyun Bitti":
        step("%s: the last life gone, the main screen" % level, close("Oyun Bitti"))
        return
    step("%s: the answer's box closed, the next card" % level, close("Cevap"))

    def answer_right():
        number = int(find(pyatspi.ROLE_LABEL, match=r"^ID: #\d+$").name.split("#")[1])
        answer = chains[number].split(" -> ")[-1]
        find(pyatspi.ROLE_TEXT, "Tahmin").queryEditableText().setTextContents(answer)
        wait_for("the typed answer", lambda: find(pyatspi.ROLE_TEXT, "Tahmin").queryText().getText(0, -1) == answer)
        tap("Return")

    step("%s: a right guess" % level, answer_right)
    step("%s: the right guess's box closed, the next card" % level, close("Tebrikler!"))
    step("%s: Ctrl+T, the card in the other theme" % level, lambda: tap("t", "Control_L"), changes=False)
    step("%s: Alt+Left, leaving the game" % level, lambda: tap("Left", "Alt_L"))
    step("%s: Esc, back to the main screen" % level, lambda: tap("Escape"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orca-late", action="store_true")
    parser.add_argument("--games", type=int, default=len(GAMES))
    parser.add_argument("--keys", choices=["xtest", "remote-desktop"], default="xtest")
    # gnome-shell starts in its overview, which takes the keys until Esc.
    parser.add_argument("--leave-overview", action="store_true")
    parser.add_argument("program")
    parser.add_argument("pool_data")
    parser.add_argument("orca_log")
    args = parser.parse_args()
    if args.keys == "remote-desktop":
        global KEYS
        KEYS = RemoteDesktopKeys()
    if args.leave_overview:
        tap("Escape")
    source = open(args.pool_data, encoding="utf-8").read()
    log = OrcaLog(args.orca_log)

    def start_orca():
        # As a desktop does when the player turns the screen reader on.
        for key in (["org.gnome.desktop.interface", "toolkit-accessibility"],
                    ["org.gnome.desktop.a11y.applications", "screen-reader-enabled"]):
            subprocess.run(["gsettings", "set"] + key + ["true"], check=True)
        started = subprocess.Popen([sys.executable, os.path.join(HERE, "run_orca.py"), args.orca_log, "--replace"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # As a player does, wait until Orca is on.
        log.wait_for_start(ORCA_START_LIMIT_S)
        return started

    orca = None if args.orca_late else start_orca()
    game_output = open(os.path.join(os.path.dirname(os.path.abspath(args.orca_log)), "game.log"), "w+")
    game = subprocess.Popen([args.program], stdout=game_output, stderr=subprocess.STDOUT)
    player = Player(log)
    try:
        wait_for("the program on the accessibility bus", application)
        if args.orca_late:
            find(pyatspi.ROLE_PUSH_BUTTON, "Oyna")
            orca = start_orca()
        # Whatever Orca has said since it started, the main screen among it.
        player.step("start", lambda: find(pyatspi.ROLE_PUSH_BUTTON, "Oyna"), changes=False, heard_since=0)
        for index in range(args.games):
            level_key, level, lives_answer = GAMES[index % len(GAMES)]
            play_game(player, chains_of_level(source, level), level_key, level.upper(), lives_answer)
        player.step("K, the references", lambda: tap("k"))
        player.step("Esc, back to the main screen", lambda: tap("Escape"))
    finally:
        game.terminate()
        game.wait()
        if orca is not None:
            orca.terminate()
    heard = player.steps - len(player.faults)
    print("Orca heard %d of %d steps in %d games" % (heard, player.steps, args.games))
    # What a screen reader's questions make the program print, the player
    # sees in the terminal that started it.
    game_output.seek(0)
    printed = [line for line in game_output.read().splitlines() if "qt.accessibility" in line]
    if printed:
        player.fault("the program's output", "%d lines about the screen reader" % len(printed), printed[:3])
    for fault in player.faults:
        print("NOT HEARD: " + fault)
    sys.exit(1 if player.faults else 0)


main()
