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
LEVEL = ("Kolay", "kolay")
CARDS = 2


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
            lambda acc: acc.getRoleName() == role
            and (name is None or acc.name == name)
            and (match is None or re.search(match, acc.name))
            and acc.getState().contains(pyatspi.STATE_SHOWING),
        )

    return wait_for("%s %r" % (role, name or match), probe)


def showing(role, name):
    """Whether an object of `role` named `name` is on show now."""
    return pyatspi.findDescendant(
        application(),
        lambda acc: acc.getRoleName() == role and acc.name == name and acc.getState().contains(pyatspi.STATE_SHOWING),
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
    number = int(find("label", match=r"^ID: #\d+$").name.split("#")[1])
    chain = find("label", match=r", sonra \?$").name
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
    """Starts the program with Qt's AT-SPI bridge on, as it is when a screen
    reader runs, and returns it with the X id of its window."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    running = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=environment)

    def window_id():
        shown = subprocess.run(["xwininfo", "-name", TITLE], capture_output=True, text=True)
        if shown.returncode != 0 or "IsViewable" not in shown.stdout:
            return None
        return int(re.search(r"Window id: (0x[0-9a-fA-F]+)", shown.stdout).group(1), 16)

    return running, wait_for("a window titled " + TITLE, window_id)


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
        entry, described by `chain`: what a screen reader reads on focus."""

        def announced():
            entry = find("text", "Tahmin")
            return focus_events and entry.getState().contains(pyatspi.STATE_FOCUSED) and entry.description == chain

        if not wait_for(what, announced, fatal=False):
            entry = find("text", "Tahmin")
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
    find("push button", "Oyna")
    # What a window manager does with a window that it shows.
    give_focus(window)
    wait_for("the window's activation", lambda: application()[0].getState().contains(pyatspi.STATE_ACTIVE))
    input_runs_on_no_further()
    press("push button", LEVEL[0])
    del focus_events[:]
    # "Evet" by its key, held down: the game starts, and the repeats type
    # nothing into the entry of its first card.
    x11_window.hold_key("e", 1.5)
    pump(1.0)
    expect("E held down on the lives question starts the game and types nothing",
           find("text", "Tahmin").queryText().getText(0, -1) == "")

    for card in range(CARDS):
        number, chain = read_card()
        steps = chains[number].split(" -> ")
        shown = forms_of(chain)
        expect("card %d (#%d) shows the first form %r" % (card + 1, number, steps[0]), shown == steps[:1])
        card_panel = wait_for(
            "the described card",
            lambda: pyatspi.findDescendant(application(), lambda acc: acc.description.startswith("Kart %d: " % number)),
        )
        lives = find("label", match=r"^Can: \d+$").name
        expect("the card tells its number, forms, lives and level: %r" % card_panel.description,
               card_panel.description.startswith("Kart %d: %s %s. Seviye: KOLAY" % (number, chain, lives)))
        if card == 0:
            expect_announced("the first card", chain)

        if len(steps) > 2:
            del focus_events[:]
            press("push button", "İpucu Al (Tüm Adımları Göster)")
            hinted = ", sonra ".join(steps[:-1]) + ", sonra ?"
            find("label", hinted)
            expect_announced("after the hint", hinted)

        answer = steps[-1]
        find("text", "Tahmin").queryEditableText().setTextContents(answer)
        wait_for("the typed answer", lambda: find("text", "Tahmin").queryText().getText(0, -1) == answer)
        press("push button", "Tahmin Et")
        dialog = find("alert", "Tebrikler!")
        expect("a right guess is praised", find("label", "Doğru bildin! Kelime: " + answer, root=dialog) is not None)
        if card == 0:
            nothing_acts_behind(dialog, number)
        ok = pyatspi.findDescendant(dialog, lambda acc: acc.getRoleName() == "push button")
        ok.queryAction().doAction(0)
        next_number, next_chain = wait_for(
            "the next card", lambda: (lambda c: c if c[0] != number else None)(read_card()))
        # A window manager gives the focus back to the window once its
        # dialog has gone; there is none on this X server.
        del focus_events[:]
        give_focus(window)
        expect_announced("the next card, #%d" % next_number, next_chain)

    press("push button", "Çıkış")
    find("push button", "Kolay")
    print("all checks passed")


def input_runs_on_no_further():
    """From the main screen to the level selection by a double click, and
    again by a held key, with real X input; either stops there."""
    x11_window.click_twice(*centre_of(find("push button", "Oyna")), 0.15)
    pump(1.5)
    expect("a double click on Oyna opens the levels, and its second click presses nothing there",
           showing("push button", "Kolay") and not showing("push button", "Evet"))
    x11_window.hold_key("Escape", 0.05)
    find("push button", "Oyna")
    # The server repeats a key held this long some twenty times.
    x11_window.hold_key("o", 1.5)
    pump(1.5)
    expect("O held down opens the levels and presses nothing there",
           showing("push button", "Kolay") and not showing("push button", "Evet"))


def nothing_acts_behind(dialog, number):
    """Presses the buttons behind `dialog` through AT-SPI, as a screen
    reader can: while the dialog waits, none of them may act."""
    for name in ("Tahmin Et", "Koyu Mod", "Çıkış", "Cevabı Göster"):
        press("push button", name)
    pump(1.0)
    alerts = pyatspi.findAllDescendants(
        application(), lambda acc: acc.getRoleName() == "alert" and acc.getState().contains(pyatspi.STATE_SHOWING))
    expect("while the dialog waits, the buttons behind it do nothing",
           len(alerts) == 1 and read_card()[0] == number and showing("push button", "Koyu Mod")
           and dialog.getState().contains(pyatspi.STATE_SHOWING))


main()
