# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays a short game of the real program through AT-SPI alone, as a
screen-reader user's tools reach it: every control is found by its role and
its name, pressed through its action, and the card is read from the
accessible tree. The answer is looked up in the program's own chains.
Presses that come through AT-SPI while a dialog waits must do nothing, and
so must real X input that runs on from one screen into the next: a double
click, a held key.

usage: atspi_game.py PROGRAM WORD_POOL_DATA_CPP LOG
Starts PROGRAM on the X display and the D-Bus session of its environment,
with its output in LOG. Prints what it did; exits with 1 at the first check
that fails.
"""

import sys

import pyatspi

from atspi_support import (application, centre_of, chains_of_level, expect, fail, find, forms_of, give_focus, press,
                           pump, read_card, showing, start, wait_for, x11_window)

LEVEL = ("Kolay", "kolay")
CARDS = 2


def main():
    program, pool_data, log_path = sys.argv[1:4]
    chains = chains_of_level(open(pool_data, encoding="utf-8").read(), LEVEL[1])
    if not chains:
        fail("no chains found for %s" % LEVEL[1])

    focus_events = []

    def on_focus(event):
        if event.detail1:
            focus_events.append(event.type)

    def expect_announced(what, chain):
        """A focus event came, and the object that has the focus now is the
        entry, described by its card, `chain` first: what a screen reader
        reads on focus."""

        def announced():
            entry = find(pyatspi.ROLE_TEXT, "Tahmin")
            return (focus_events and entry.getState().contains(pyatspi.STATE_FOCUSED)
                    and entry.description.startswith(chain + ", Kart "))

        if not wait_for(what, announced, fatal=False):
            entry = find(pyatspi.ROLE_TEXT, "Tahmin")
            fail("%s: focus events %s, window %s, entry %s, described %r" % (
                what, focus_events, application()[0].getState().getStates(), entry.getState().getStates(),
                entry.description))
        expect("%s: the entry takes the focus and tells %r" % (what, chain), True)

    # Listening before the program starts: it learns which events anyone
    # listens to when it joins the bus, and may miss a later listener.
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(0.5)
    with open(log_path, "w") as log:
        running, window = start(program, log)
        try:
            play(chains, window, focus_events, expect_announced)
        finally:
            running.terminate()
            running.wait()


def play(chains, window, focus_events, expect_announced):
    wait_for("the application on the accessibility bus", application)
    find(pyatspi.ROLE_PUSH_BUTTON, "Oyna")
    # What a window manager does with a window that it shows.
    give_focus(window)
    wait_for("the window's activation", lambda: application()[0].getState().contains(pyatspi.STATE_ACTIVE))
    input_runs_on_no_further()
    press(pyatspi.ROLE_PUSH_BUTTON, LEVEL[0])
    del focus_events[:]
    # "Evet" by its key, held down: the game starts, and the repeats type
    # nothing into the entry of its first card.
    x11_window.hold_key("e", 1.5)
    pump(1.0)
    expect("E held down on the lives question starts the game and types nothing",
           find(pyatspi.ROLE_TEXT, "Tahmin").queryText().getText(0, -1) == "")

    for card in range(CARDS):
        number, chain = read_card()
        steps = chains[number].split(" -> ")
        shown = forms_of(chain)
        expect("card %d (#%d) shows the first form %r" % (card + 1, number, steps[0]), shown == steps[:1])
        lives = int(find(pyatspi.ROLE_LABEL, match=r"^Can: \d+$").name.split(": ")[1])
        remaining = int(find(pyatspi.ROLE_LABEL, match=r"^Seviye: ").name.rsplit(": ", 1)[1])
        described = find(pyatspi.ROLE_TEXT, "Tahmin").description
        expect("the entry tells the card's forms, number, level, cards left and lives: %r" % described,
               described == "%s, Kart %d, KOLAY, kalan %d, can %d" % (chain, number, remaining, lives))
        if card == 0:
            expect_announced("the first card", chain)

        if len(steps) > 2:
            del focus_events[:]
            press(pyatspi.ROLE_PUSH_BUTTON, "İpucu Al (Tüm Adımları Göster)")
            hinted = ", sonra ".join(steps[:-1]) + ", sonra ?"
            find(pyatspi.ROLE_LABEL, hinted)
            expect_announced("after the hint", hinted)

        answer = steps[-1]
        find(pyatspi.ROLE_TEXT, "Tahmin").queryEditableText().setTextContents(answer)
        wait_for("the typed answer", lambda: find(pyatspi.ROLE_TEXT, "Tahmin").queryText().getText(0, -1) == answer)
        press(pyatspi.ROLE_PUSH_BUTTON, "Tahmin Et")
        dialog = find(pyatspi.ROLE_ALERT, "Tebrikler!")
        expect("a right guess is praised", find(pyatspi.ROLE_LABEL, "Doğru bildin! Kelime: " + answer, root=dialog) is not None)
        if card == 0:
            nothing_acts_behind(dialog, number)
        ok = pyatspi.findDescendant(dialog, lambda acc: acc.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        ok.queryAction().doAction(0)
        next_number, next_chain = wait_for(
            "the next card", lambda: (lambda c: c if c[0] != number else None)(read_card()))
        # A window manager gives the focus back to the window once its
        # dialog has gone; there is none on this X server.
        del focus_events[:]
        give_focus(window)
        expect_announced("the next card, #%d" % next_number, next_chain)

    press(pyatspi.ROLE_PUSH_BUTTON, "Çıkış")
    find(pyatspi.ROLE_PUSH_BUTTON, "Kolay")
    print("all checks passed")


def input_runs_on_no_further():
    """From the main screen to the level selection by a double click, and
    again by a held key, with real X input; either stops there."""
    x11_window.click_twice(*centre_of(find(pyatspi.ROLE_PUSH_BUTTON, "Oyna")), 0.15)
    pump(1.5)
    expect("a double click on Oyna opens the levels, and its second click presses nothing there",
           showing(pyatspi.ROLE_PUSH_BUTTON, "Kolay") and not showing(pyatspi.ROLE_PUSH_BUTTON, "Evet"))
    x11_window.hold_key("Escape", 0.05)
    find(pyatspi.ROLE_PUSH_BUTTON, "Oyna")
    # The server repeats a key held this long some twenty times.
    x11_window.hold_key("o", 1.5)
    pump(1.5)
    expect("O held down opens the levels and presses nothing there",
           showing(pyatspi.ROLE_PUSH_BUTTON, "Kolay") and not showing(pyatspi.ROLE_PUSH_BUTTON, "Evet"))


def nothing_acts_behind(dialog, number):
    """Presses the buttons behind `dialog` through AT-SPI, as a screen
    reader can: while the dialog waits, none of them may act."""
    for name in ("Tahmin Et", "Koyu Mod", "Çıkış", "Cevabı Göster"):
        press(pyatspi.ROLE_PUSH_BUTTON, name)
    pump(1.0)
    alerts = pyatspi.findAllDescendants(
        application(), lambda acc: acc.getRole() == pyatspi.ROLE_ALERT and acc.getState().contains(pyatspi.STATE_SHOWING))
    expect("while the dialog waits, the buttons behind it do nothing",
           len(alerts) == 1 and read_card()[0] == number and showing(pyatspi.ROLE_PUSH_BUTTON, "Koyu Mod")
           and dialog.getState().contains(pyatspi.STATE_SHOWING))


main()
