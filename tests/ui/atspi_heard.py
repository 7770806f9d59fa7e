# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays a whole game of the real program with the keyboard alone, through
the X server, while listening to its AT-SPI events as a screen reader
receives them. At every change of screen and at every new or rebuilt card,
the object that takes the keyboard focus must be heard first through its
focus event: a screen reader takes the first event that tells of an
object's content (its text, its caret, its name) for its coming into focus,
and then says nothing when the focus comes. The focused object must have a
name that says where the player is, and a card must tell its forms, its
number, its level, the cards left and the lives. Keypad Enter, a screen
reader's own key, must leave the main screen alone.

usage: atspi_heard.py PROGRAM WORD_POOL_DATA_CPP LOG
"""

import sys

import pyatspi

from atspi_support import (application, chains_of_level, dialog_showing, expect, find, forms_of, give_focus, pump,
                           read_card, showing, start, wait_for, x11_window)

# Events that tell that an object is there and where, not what it holds: a
# new screen's objects are shown before a window that a dialog left comes
# back into focus.
STRUCTURE = ("object:state-changed:showing", "object:state-changed:visible", "object:children-changed",
             "object:bounds-changed", "object:state-changed:focusable", "object:state-changed:active")
FOCUSED = "object:state-changed:focused"
# What a widget says, told once more just before its focus: a screen reader
# heeds it only of the object that it already stands on.
TOLD_AGAIN = ("object:property-change:accessible-name", "object:property-change:accessible-description")


class Ear:
    """Every object event of the program, in the order heard."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self._hear, "object")

    def _hear(self, event):
        try:
            self.events.append((event.source.path, event.type, event.detail1))
        except Exception:  # an object gone by the time its event arrives
            pass

    def focused_since(self, since, path):
        """Whether the object at `path` was heard coming into focus after
        event `since`."""
        return any(heard == path and kind == FOCUSED and detail == 1 for heard, kind, detail in self.events[since:])

    def told_again(self, path):
        """The name and description changes heard of the object at `path`
        before its last focus event, and those heard after it."""
        focused = [i for i, (heard, kind, detail) in enumerate(self.events)
                   if heard == path and kind == FOCUSED and detail == 1]

        def told(events):
            return [kind for heard, kind, _ in events if heard == path and kind in TOLD_AGAIN]

        return told(self.events[:focused[-1]]), told(self.events[focused[-1] + 1:])

    def first_heard_of(self, source):
        for heard, kind, detail in self.events:
            if heard == source and not kind.startswith(STRUCTURE + TOLD_AGAIN):
                return kind, detail
        return None


def tap(key, modifier=None):
    x11_window.hold_key(key, 0.05, modifier)


def answer_dialog(name, key="Return"):
    """Taps `key` in the dialog named `name` once it holds the keyboard. On
    a slow machine a dialog is on the accessibility bus before the window
    system gives it the keyboard, and a key tapped then goes to the window
    behind it, which takes no key while the dialog is open."""
    dialog = find(pyatspi.ROLE_ALERT, name)
    wait_for("the dialog %r to take the keyboard" % name, lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE))
    tap(key)


def focused_object():
    return pyatspi.findDescendant(application(), lambda acc: acc.getState().contains(pyatspi.STATE_FOCUSED))


def main():
    program, pool_data, log_path = sys.argv[1:4]
    chains = chains_of_level(open(pool_data, encoding="utf-8").read(), "kolay")
    ear = Ear()
    pump(0.5)
    with open(log_path, "w") as log:
        running, window = start(program, log)
        try:
            play(chains, window, ear)
        finally:
            running.terminate()
            running.wait()


def play(chains, window, ear):
    wait_for("the application on the accessibility bus", application)
    find(pyatspi.ROLE_PUSH_BUTTON, "Oyna")

    def heard(what, action, window_back=False):
        """Does `action`, then checks the object that comes into focus.
        Qt moves the focus about as it takes the old screen down, and on the
        old screen's objects, which are gone; the object that holds the
        focus at the end is the one a screen reader is left with. What it
        says, its description or else its name, is told once more just
        before its focus, for a screen reader that moved to it in silence."""
        before = focused_object()
        previous = before.path if before is not None else None
        since = len(ear.events)
        action()
        if window_back:
            # A window manager gives the focus back to the window once its
            # dialog has gone; there is none on this X server. Given while
            # the dialog is still up, as on a slow machine, the focus would
            # stay with the dialog and go nowhere when it closes.
            wait_for("the dialog to close", lambda: not dialog_showing())
            give_focus(window)

        def arrived():
            obj = focused_object()
            return obj if obj is not None and obj.path != previous and ear.focused_since(since, obj.path) else None

        obj = wait_for("something new to come into focus: " + what, arrived)
        first = ear.first_heard_of(obj.path)
        expect("%s: the first event heard of %r is its focus (%s)" % (what, obj.name, first), first == (FOCUSED, 1))
        expect("%s: the focused object has a name" % what, bool(obj.name))
        pump(0.5)
        told = ear.told_again(obj.path)
        expected = ([TOLD_AGAIN[1] if obj.description else TOLD_AGAIN[0]], [])
        expect("%s: what it says is told once more, before its focus (%s)" % (what, told), told == expected)
        return obj

    def heard_card(what, action, window_back=False):
        entry = heard(what, action, window_back)
        number, chain = read_card()
        lives = int(find(pyatspi.ROLE_LABEL, match=r"^Can: \d+$").name.split(": ")[1])
        remaining = int(find(pyatspi.ROLE_LABEL, match=r"^Seviye: ").name.rsplit(": ", 1)[1])
        expected = "%s, Kart %d, KOLAY, kalan %d, can %d" % (chain, number, remaining, lives)
        expect("%s: the entry tells %r" % (what, expected), entry.name == "Tahmin" and entry.description == expected)
        return number, chain

    main_screen = heard("the main screen", lambda: give_focus(window))
    expect("the main screen says where the player is", main_screen.name.startswith("DİLİZİ ana ekranı. Oyna: Enter"))

    tap("KP_Enter")
    pump(1.0)
    expect("keypad Enter leaves the main screen alone", showing(pyatspi.ROLE_PUSH_BUTTON, "Oyna"))

    expect("the level selection says so",
           heard("the level selection", lambda: tap("Return")).name.startswith("Zorluk Seviyesi Seçin. Ana Ekran: Esc"))
    expect("the lives question says so",
           heard("the lives question", lambda: tap("1")).name.startswith("Canlar aktif olsun mu?"))

    number, chain = heard_card("the first card", lambda: tap("e"))

    def wrong_guess():
        for letter in "xyz":
            tap(letter)
        tap("Return")
        answer_dialog("Yanlış")

    heard_card("the card after a wrong guess", wrong_guess, window_back=True)

    def give_up():
        tap("g", "Control_L")
        answer_dialog("Emin misin?")
        answer_dialog("Cevap")

    # Cards of two forms offer no hint: the player gives them up.
    number, chain = heard_card("the next card, after giving up", give_up, window_back=True)
    while len(chains[number].split(" -> ")) <= 2:
        number, chain = heard_card("the next card, after giving up", give_up, window_back=True)
    _, hinted = heard_card("the card after the hint", lambda: tap("i", "Control_L"))
    expect("the hint shows every form but the last", len(forms_of(hinted)) == len(chains[number].split(" -> ")) - 1)

    def right_guess():
        answer = chains[number].split(" -> ")[-1]
        find(pyatspi.ROLE_TEXT, "Tahmin").queryEditableText().setTextContents(answer)
        wait_for("the typed answer", lambda: find(pyatspi.ROLE_TEXT, "Tahmin").queryText().getText(0, -1) == answer)
        tap("Return")
        answer_dialog("Tebrikler!")

    heard_card("the next card, after a right guess", right_guess, window_back=True)
    heard_card("the card in the dark theme", lambda: tap("t", "Control_L"))
    expect("leaving the game says where the player is",
           heard("leaving the game", lambda: tap("Left", "Alt_L")).name.startswith("Zorluk Seviyesi Seçin."))
    expect("back on the main screen, it says so",
           heard("the main screen again", lambda: tap("Escape")).name.startswith("DİLİZİ ana ekranı."))
    print("all checks passed")


main()
