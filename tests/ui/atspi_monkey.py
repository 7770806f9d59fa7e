# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks the real program every question that an assistive tool can ask
over AT-SPI, on every object of every screen and dialog of one fixed walk
through the game: the main screen, the levels, the lives question, a card,
the message box of a wrong guess, the question before the answer is shown,
the references and the save dialog of the reference PDF. On every object it
calls every action, and every Text, EditableText and Component query, with
the offsets at the edges (-2, -1, 0, the last, the length, one past it and
the largest int) and every boundary and granularity.

Every answer must come within a second: the calls time out soon after, so
that a program that hangs is a finding, not a stuck test. The program must
not die nor print a sanitizer's report, an edit must insert where it says
or nowhere, an edit must do nothing while a dialog waits, and a guess of
10,000 characters must be measured as fast as a short one.

A finding does not end the walk: the program is started again when it has
died or no longer answers, the walk goes on with the next object, and all
findings are told at the end. The walk is the same in every run; only the
card that the game deals differs.

usage: atspi_monkey.py PROGRAM WORD_POOL_DATA_CPP LOG
"""

import os
import re
import shutil
import stat
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from atspi_support import application, pump, start, wait_for, x11_window  # noqa: E402

# A call that takes longer than this is a finding.
SLOW_S = 1.0
# A call that has no answer after this has timed out: the program hangs, or
# is so slow that it is the same to its user.
CALL_TIMEOUT_MS = 1500
# How long a program that timed out may take to answer again before it is
# taken for hung and started anew.
RECOVERY_S = 2.0
# What the walk should take; it is told at the end, so that a walk that
# grows past it is seen.
BUDGET_S = 60.0
BIGGEST = 2**31 - 1
# Objects that a screen has beyond this many are not asked: the file
# dialog's hidden views hold more than a screen reader reaches.
MOST_OBJECTS = 120
LONG_GUESS = 10000

BOUNDARIES = [
    ("char", Atspi.TextBoundaryType.CHAR),
    ("word start", Atspi.TextBoundaryType.WORD_START),
    ("word end", Atspi.TextBoundaryType.WORD_END),
    ("sentence start", Atspi.TextBoundaryType.SENTENCE_START),
    ("sentence end", Atspi.TextBoundaryType.SENTENCE_END),
    ("line start", Atspi.TextBoundaryType.LINE_START),
    ("line end", Atspi.TextBoundaryType.LINE_END),
]
GRANULARITIES = [
    ("char", Atspi.TextGranularity.CHAR),
    ("word", Atspi.TextGranularity.WORD),
    ("sentence", Atspi.TextGranularity.SENTENCE),
    ("line", Atspi.TextGranularity.LINE),
    ("paragraph", Atspi.TextGranularity.PARAGRAPH),
]
SCREEN = Atspi.CoordType.SCREEN
WINDOW = Atspi.CoordType.WINDOW

# The buttons that close a dialog without doing what it offers, first found
# first pressed.
DISMISS = ("İptal", "Hayır", "Tamam", "Cancel", "No", "OK")
# The lives question has no way back: "Hayır" starts a game, which "Çıkış"
# leaves.
BACK = ("Çıkış", "Ana Ekran", "Geri", "Hayır")
DIALOG_ROLES = (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER)
MENU_ROLES = (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_LIST_BOX)


# The old names of the calls are asked for, as screen readers still ask
# them.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def edge_offsets(length):
    return sorted({-2, -1, 0, max(length - 1, 0), length, length + 1, BIGGEST})


class GameLost(Exception):
    """The program died or stopped answering; the finding is recorded."""


class Monkey:
    def __init__(self, program, log):
        self.program = program
        self.log = log
        self.running = None
        self.findings = []
        self.calls = 0
        self.starts = 0
        self.texts_asked = set()
        self.began = time.monotonic()

    # The program -------------------------------------------------------

    def start_game(self):
        self.stop_game()
        self.running, _ = start(self.program, self.log)
        self.starts += 1
        self.app = wait_for("the application on the accessibility bus", application)
        self.frame = wait_for("the program's window", lambda: self.app[0])
        self.wait_showing(pyatspi.ROLE_PUSH_BUTTON, "Oyna")

    def stop_game(self):
        if self.running is not None:
            if self.running.poll() is None:
                self.running.kill()
            self.running.wait()
            self.running = None

    def find_finding(self, message):
        print("FINDING: " + message)
        self.findings.append(message)

    def call(self, what, function, *arguments):
        """`function(*arguments)`, timed; `what` names it in findings.
        Returns the answer, or None when the program answered with an
        error, which is an answer too."""
        self.calls += 1
        began = time.monotonic()
        try:
            answer = function(*arguments)
            failure = None
        except GLib.Error as error:
            answer, failure = None, error
        took = time.monotonic() - began
        if self.running.poll() is not None:
            self.find_finding("the program died (status %s) on %s" % (self.running.returncode, what))
            raise GameLost()
        timed_out = failure is not None and re.search(r"[Tt]imeout|NoReply", failure.message or "")
        if timed_out:
            self.find_finding("no answer within %.1f s to %s" % (CALL_TIMEOUT_MS / 1000, what))
            if not self.answers_again():
                raise GameLost()
        elif took > SLOW_S:
            self.find_finding("%s took %.2f s" % (what, took))
        return answer

    def answers_again(self):
        deadline = time.monotonic() + RECOVERY_S
        while time.monotonic() < deadline and self.running.poll() is None:
            try:
                Atspi.Component.get_extents(self.frame, SCREEN)
                return True
            except GLib.Error:
                pump(0.1)
        if self.running.poll() is None:
            print("the program does not answer any more; it is started anew")
        return False

    # The tree ----------------------------------------------------------

    def showing_objects(self, role, name):
        app = application()
        if app is None:
            return []
        return pyatspi.findAllDescendants(
            app, lambda acc: acc.getRole() == role and acc.name == name and acc.getState().contains(pyatspi.STATE_SHOWING))

    def wait_showing(self, role, name):
        return wait_for("%s %r" % (role, name), lambda: (self.showing_objects(role, name) or [None])[0])

    def press(self, role, name):
        control = self.wait_showing(role, name)
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))

    def dialogs(self):
        app = application()
        return [window for window in app if window is not None and window.getRole() in DIALOG_ROLES
                and window.getState().contains(pyatspi.STATE_SHOWING)] if app else []

    def walk(self):
        """Every object of the program, in tree order, each with a key that
        names it the same way after a screen is built again."""
        found = []

        def visit(acc, key):
            if len(found) >= MOST_OBJECTS:
                return
            found.append((key, acc))
            # What a hidden object holds is hidden too: the file dialog
            # keeps views that it does not show.
            if key and not self.has_state(acc, describe(acc), Atspi.StateType.SHOWING):
                return
            for index in range(self.call("the child count of %s" % describe(acc), Atspi.Accessible.get_child_count,
                                         acc) or 0):
                child = self.call("child %d of %s" % (index, describe(acc)), Atspi.Accessible.get_child_at_index,
                                  acc, index)
                if child is not None:
                    visit(child, key + ((child.getRole(), child.name, index),))

        visit(application(), ())
        return found


    def find_by_key(self, wanted):
        for key, acc in self.walk():
            if key == wanted:
                return acc
        return None

    def interfaces(self, acc, what):
        return self.call("the interfaces of " + what, Atspi.Accessible.get_interfaces, acc) or []

    # The questions -----------------------------------------------------

    def ask_component(self, acc, what):
        component = Atspi.Component
        box = None
        for coords, coords_name in ((SCREEN, "screen"), (WINDOW, "window")):
            extents = self.call("Component.getExtents(%s) of %s" % (coords_name, what), component.get_extents, acc,
                                coords)
            box = box or extents
            self.call("Component.getPosition(%s) of %s" % (coords_name, what), component.get_position, acc, coords)
        self.call("Component.getSize of " + what, component.get_size, acc)
        self.call("Component.getLayer of " + what, component.get_layer, acc)
        self.call("Component.getMDIZOrder of " + what, component.get_mdi_z_order, acc)
        self.call("Component.getAlpha of " + what, component.get_alpha, acc)
        points = [(-1, -1), (BIGGEST, BIGGEST)]
        if box is not None:
            points.insert(0, (box.x + box.width // 2, box.y + box.height // 2))
        for x, y in points:
            for coords, coords_name in ((SCREEN, "screen"), (WINDOW, "window")):
                self.call("Component.contains(%d, %d, %s) of %s" % (x, y, coords_name, what), component.contains,
                          acc, x, y, coords)
                self.call("Component.getAccessibleAtPoint(%d, %d, %s) of %s" % (x, y, coords_name, what),
                          component.get_accessible_at_point, acc, x, y, coords)

    def ask_text(self, acc, what):
        text = Atspi.Text
        length = self.call("Text.characterCount of " + what, text.get_character_count, acc) or 0
        what = "%s (%d characters)" % (what, length)
        self.call("Text.getText(0, -1) of " + what, text.get_text, acc, 0, -1)
        self.call("Text.caretOffset of " + what, text.get_caret_offset, acc)
        self.call("Text.getNSelections of " + what, text.get_n_selections, acc)
        self.call("Text.getSelection(0) of " + what, text.get_selection, acc, 0)
        self.call("Text.getDefaultAttributes of " + what, text.get_default_attributes, acc)
        for offset in edge_offsets(length):
            self.call("Text.getCharacterAtOffset(%d) of %s" % (offset, what), text.get_character_at_offset, acc,
                      offset)
            self.call("Text.getCharacterExtents(%d) of %s" % (offset, what), text.get_character_extents, acc, offset,
                      SCREEN)
            self.call("Text.getAttributeRun(%d) of %s" % (offset, what), text.get_attribute_run, acc, offset, False)
            self.call("Text.getText(%d, %d) of %s" % (offset, offset + 1, what), text.get_text, acc, offset,
                      min(offset + 1, BIGGEST))
            for boundary_name, boundary in BOUNDARIES:
                for name, function in (("getTextAtOffset", text.get_text_at_offset),
                                       ("getTextBeforeOffset", text.get_text_before_offset),
                                       ("getTextAfterOffset", text.get_text_after_offset)):
                    self.call("Text.%s(%d, %s) of %s" % (name, offset, boundary_name, what), function, acc, offset,
                              boundary)
            for granularity_name, granularity in GRANULARITIES:
                self.call("Text.getStringAtOffset(%d, %s) of %s" % (offset, granularity_name, what),
                          text.get_string_at_offset, acc, offset, granularity)
        # No range ends far past the text: Qt's bridge itself (6.4 and 6.8)
        # asks the widget for every offset up to the range's end, however
        # far, so that a range up to 2^31-1 keeps even a plain line edit
        # busy for good, whatever the widget answers.
        for start_offset, end_offset in ((0, length), (-1, length + 1), (0, -1), (length, 0)):
            self.call("Text.getRangeExtents(%d, %d) of %s" % (start_offset, end_offset, what),
                      text.get_range_extents, acc, start_offset, end_offset, SCREEN)
        for x, y in ((0, 0), (-1, -1), (BIGGEST, BIGGEST)):
            self.call("Text.getOffsetAtPoint(%d, %d) of %s" % (x, y, what), text.get_offset_at_point, acc, x, y,
                      WINDOW)
        # Text.getBoundedRanges is not asked: Qt's bridge never answers it,
        # since it cannot send its list of ranges (QList<QSpiTextRange> is
        # not registered with Qt's D-Bus types), and a screen reader that
        # knows this does not ask either.

    def ask_edits_of(self, acc, what):
        """Edits at the edges, each on "dil": an insertion lands where it
        is asked, at the nearest end, or nowhere."""
        editable, text = Atspi.EditableText, Atspi.Text
        original = self.call("Text.getText(0, -1) of " + what, text.get_text, acc, 0, -1) or ""
        word = "dil"
        for offset in edge_offsets(len(word)):
            self.call("EditableText.setTextContents(%r) of %s" % (word, what), editable.set_text_contents, acc, word)
            asked = "EditableText.insertText(%d, 'x') of %s holding %r" % (offset, what, word)
            self.call(asked, editable.insert_text, acc, offset, "x", 1)
            now = self.call("Text.getText(0, -1) of " + what, text.get_text, acc, 0, -1)
            place = min(max(offset, 0), len(word))
            if now not in (word, word[:place] + "x" + word[place:]):
                self.find_finding("%s gave %s" % (asked, shown(now)))
        pairs = ((0, len(word)), (-1, len(word) + 1), (len(word), BIGGEST), (BIGGEST, 0), (-2, -1), (1, 2))
        for name, function in (("copyText", editable.copy_text), ("cutText", editable.cut_text),
                               ("deleteText", editable.delete_text)):
            for start_offset, end_offset in pairs:
                self.call("EditableText.setTextContents(%r) of %s" % (word, what), editable.set_text_contents, acc,
                          word)
                self.call("EditableText.%s(%d, %d) of %s holding %r" % (name, start_offset, end_offset, what, word),
                          function, acc, start_offset, end_offset)
        for offset in edge_offsets(len(word)):
            self.call("EditableText.setTextContents(%r) of %s" % (word, what), editable.set_text_contents, acc, word)
            self.call("EditableText.pasteText(%d) of %s holding %r" % (offset, what, word), editable.paste_text, acc,
                      offset)
            self.call("Text.setCaretOffset(%d) of %s holding %r" % (offset, what, word), text.set_caret_offset, acc,
                      offset)
        self.call("EditableText.setTextContents(%r) of %s" % (original, what), editable.set_text_contents, acc,
                  original)

    def ask_actions(self, acc, what):
        action = Atspi.Action
        count = self.call("Action.nActions of " + what, action.get_n_actions, acc) or 0
        for index in range(-1, count + 1):
            for name, function in (("getName", action.get_action_name), ("getDescription",
                                                                         action.get_action_description),
                                   ("getKeyBinding", action.get_key_binding),
                                   ("getLocalizedName", action.get_localized_name)):
                self.call("Action.%s(%d) of %s" % (name, index, what), function, acc, index)
        # Actions that do not exist must do nothing.
        for index in (-1, count):
            self.call("Action.doAction(%d) of %s with %d actions" % (index, what, count), action.do_action, acc, index)
        return [self.call("Action.getName(%d) of %s" % (index, what), action.get_action_name, acc, index)
                for index in range(count)]

    # The walk ----------------------------------------------------------

    def visit(self, stop):
        print("--- %s at %.1f s, %d calls so far" % (stop.name, time.monotonic() - self.began, self.calls))
        self.guarded(stop, lambda: self.each_object(stop, self.ask_everything))
        self.lap("questions")
        # Behind a dialog, edits must do nothing, which the dialog's own
        # check tells.
        self.guarded(stop, lambda: self.each_object(stop, self.ask_edits, stop.dialog))
        self.lap("edits")
        self.act_everywhere(stop)
        self.lap("actions")
        if stop.check is not None:
            self.guarded(stop, lambda: stop.check(self), once=True)
            self.lap("check")

    def lap(self, what):
        print("  %s: up to %.1f s, %d calls" % (what, time.monotonic() - self.began, self.calls))

    def guarded(self, stop, work, once=False):
        """Runs `work` on `stop` until it ends, starting the program anew
        whenever it is lost; `work` keeps what it has done. Work that is
        done `once` is not begun again."""
        while True:
            try:
                self.reach(stop)
                work()
                return
            except GameLost:
                self.start_game()
                if once:
                    return

    def each_object(self, stop, ask, within=None):
        """`ask` of every object, or of those in the window named `within`."""
        done = stop.done.setdefault(ask.__name__, set())
        for key, acc in self.walk():
            if key and key not in done and within in (None, key[0][1]):
                done.add(key)
                ask(acc, "%s on %s" % (describe(acc), stop.name))

    def ask_everything(self, acc, what):
        kinds = self.interfaces(acc, what)
        if "Component" in kinds:
            self.ask_component(acc, what)
        if "Text" in kinds:
            # The same text on another stop (the guess entry behind a
            # dialog) answers the same: it is asked once.
            same = (acc.getRole(), acc.name, self.call("Text.getText(0, -1) of " + what, Atspi.Text.get_text, acc, 0,
                                                       -1))
            if same not in self.texts_asked:
                self.texts_asked.add(same)
                self.ask_text(acc, what)

    def ask_edits(self, acc, what):
        if "EditableText" in self.interfaces(acc, what) and self.has_state(acc, what, Atspi.StateType.EDITABLE):
            self.ask_edits_of(acc, what)

    def has_state(self, acc, what, state):
        states = self.call("the states of " + what, Atspi.Accessible.get_state_set, acc)
        return states is not None and states.contains(state)

    def act_everywhere(self, stop):
        """Every action of every object on show, each once, and the stop
        reached again after each. The objects are found again by their
        place in the tree, which is cheaper than walking it again."""
        keys = []
        asked, done = set(), set()
        names = {}

        def act_once():
            if not keys:
                keys.extend(key for key, _ in self.walk() if key)
            for key in keys:
                acc = self.resolve(key)
                if acc is None:
                    continue
                what = "%s on %s" % (describe(acc), stop.name)
                if key not in asked:
                    asked.add(key)
                    if "Action" in self.interfaces(acc, what):
                        names[key] = self.ask_actions(acc, what)
                for index, name in enumerate(names.get(key, [])):
                    if (key, index) in done:
                        continue
                    done.add((key, index))
                    if not self.has_state(acc, what, Atspi.StateType.SHOWING):
                        continue
                    self.call("Action.doAction(%d) %r of %s" % (index, name, what), Atspi.Action.do_action, acc,
                              index)
                    pump(0.2)
                    return True
            return False

        acted = [True]

        def work():
            while acted[0]:
                acted[0] = act_once()
                if acted[0]:
                    self.reach(stop)

        self.guarded(stop, work)

    def resolve(self, key):
        """The object at `key` of a walk, if the tree still has it there."""
        acc = self.app
        for role, name, index in key:
            acc = self.call("child %d of %s" % (index, describe(acc)), Atspi.Accessible.get_child_at_index, acc, index)
            if acc is None or acc.getRole() != role or acc.name != name:
                return None
        return acc

    # Finding the way ---------------------------------------------------

    def reach(self, stop):
        """Brings the program to `stop` from wherever it is: its dialogs
        dismissed, then back to the main screen, then on to the stop."""
        for _ in range(12):
            try:
                if stop.here(self):
                    return
                menus = [window for window in application() if window is not None
                         and window.getRole() in MENU_ROLES and window.getState().contains(pyatspi.STATE_SHOWING)]
                dialogs = self.dialogs()
                if menus:
                    x11_window.hold_key("Escape", 0.05)
                elif dialogs:
                    self.dismiss(dialogs[-1])
                elif self.showing_objects(pyatspi.ROLE_PUSH_BUTTON, "Oyna"):
                    stop.enter(self)
                else:
                    backs = [name for name in BACK if self.showing_objects(pyatspi.ROLE_PUSH_BUTTON, name)]
                    if backs:
                        self.press(pyatspi.ROLE_PUSH_BUTTON, backs[0])
            except GLib.Error:
                if self.running.poll() is not None or not self.answers_again():
                    raise GameLost()
            pump(0.2)
        print("the walk did not find its way back to %s; the program is started anew" % stop.name)
        self.start_game()
        stop.enter(self)

    def dismiss(self, dialog):
        buttons = pyatspi.findAllDescendants(dialog, lambda acc: acc.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                             and acc.getState().contains(pyatspi.STATE_SHOWING))
        by_name = {button.name: button for button in buttons}
        for name in DISMISS:
            if name in by_name:
                by_name[name].queryAction().doAction(0)
                return
        x11_window.hold_key("Escape", 0.05)


def shown(text):
    """`text` as a finding tells it: a long one by its start and length."""
    if text is None or len(text) <= 40:
        return repr(text)
    return "%r... (%d characters)" % (text[:20], len(text))


def describe(acc):
    try:
        return "%s %r" % (acc.getRoleName(), acc.name)
    except Exception:
        return "an object gone"


class Stop:
    """A place of the walk: how to get there from the main screen, how to
    tell that the program is there, and what is checked there besides."""

    def __init__(self, name, enter, here, check=None, dialog=None):
        self.name, self.enter, self.here, self.check, self.dialog = name, enter, here, check, dialog
        self.done = {}


def on_screen(role, name):
    return lambda monkey: not monkey.dialogs() and monkey.showing_objects(role, name)


def in_dialog(name):
    return lambda monkey: any(dialog.name == name for dialog in monkey.dialogs())


def entry_of(monkey):
    return monkey.wait_showing(pyatspi.ROLE_TEXT, "Tahmin")


def wait_dialog(monkey, name):
    wait_for("the dialog %r" % name, lambda: in_dialog(name)(monkey))


def to_levels(monkey):
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Oyna")
    monkey.wait_showing(pyatspi.ROLE_PUSH_BUTTON, "Kolay")


def to_lives(monkey):
    to_levels(monkey)
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Kolay")
    monkey.wait_showing(pyatspi.ROLE_PUSH_BUTTON, "Evet")


def to_card(monkey):
    to_lives(monkey)
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Evet")
    entry_of(monkey)


def to_wrong_guess(monkey):
    to_card(monkey)
    Atspi.EditableText.set_text_contents(entry_of(monkey), WRONG_GUESS)
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Tahmin Et")
    wait_dialog(monkey, "Yanlış")


def to_question(monkey):
    to_card(monkey)
    Atspi.EditableText.set_text_contents(entry_of(monkey), WRONG_GUESS)
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Cevabı Göster")
    wait_dialog(monkey, "Emin misin?")


def to_references(monkey):
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, "Kaynakça")
    monkey.wait_showing(pyatspi.ROLE_PUSH_BUTTON, PDF_BUTTON)


def to_save_dialog(monkey):
    to_references(monkey)
    monkey.press(pyatspi.ROLE_PUSH_BUTTON, PDF_BUTTON)
    wait_dialog(monkey, "PDF Kaydet")


WRONG_GUESS = "qzq"
PDF_BUTTON = "PDF'i İndir"
EDIT = "MAYMUN"


def long_guess(monkey):
    """A guess of 10,000 characters is measured as fast as a short one."""
    entry = entry_of(monkey)
    what = "the guess entry holding %d characters" % LONG_GUESS
    monkey.call("EditableText.setTextContents of %d characters into the guess entry" % LONG_GUESS,
                Atspi.EditableText.set_text_contents, entry, "a" * LONG_GUESS)
    length = monkey.call("Text.characterCount of " + what, Atspi.Text.get_character_count, entry)
    if length != LONG_GUESS:
        monkey.find_finding("the guess entry took %s of %d characters" % (length, LONG_GUESS))
    monkey.call("Text.getRangeExtents(0, %d) of %s" % (LONG_GUESS, what), Atspi.Text.get_range_extents, entry, 0,
                LONG_GUESS, SCREEN)
    monkey.call("Text.getCharacterExtents(%d) of %s" % (LONG_GUESS - 1, what), Atspi.Text.get_character_extents,
                entry, LONG_GUESS - 1, SCREEN)
    monkey.call("EditableText.setTextContents('') of " + what, Atspi.EditableText.set_text_contents, entry, "")


def edits_wait_for(name):
    """While the dialog `name` waits, edits of the guess entry behind it do
    nothing, then or once it has closed."""

    def check(monkey):
        entry = entry_of(monkey)
        before = Atspi.Text.get_text(entry, 0, -1)
        for asked, edit in (("insertText(0, %r)" % EDIT, lambda: Atspi.EditableText.insert_text(entry, 0, EDIT,
                                                                                                 len(EDIT))),
                            ("setTextContents(%r)" % EDIT, lambda: Atspi.EditableText.set_text_contents(entry, EDIT))):
            monkey.call("EditableText.%s of the guess entry behind %r" % (asked, name), edit)
            pump(0.2)
            now = Atspi.Text.get_text(entry, 0, -1)
            if now != before:
                monkey.find_finding("EditableText.%s acted while the dialog %r waited: the guess entry went from %s to %s"
                                    % (asked, name, shown(before), shown(now)))
        monkey.dismiss([dialog for dialog in monkey.dialogs() if dialog.name == name][0])
        wait_for("the card after the dialog %r" % name, lambda: CARD.here(monkey))
        after = Atspi.Text.get_text(entry_of(monkey), 0, -1)
        if EDIT in after:
            monkey.find_finding("after the dialog %r closed, the guess entry holds %s, edited while it waited"
                                % (name, shown(after)))

    return check


def cancel_saving(monkey):
    dialog = [dialog for dialog in monkey.dialogs() if dialog.name == "PDF Kaydet"][0]
    cancel = pyatspi.findDescendant(dialog, lambda acc: acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.name == "İptal")
    if cancel is None:
        monkey.find_finding("the save dialog has no İptal button")
        return
    monkey.call("Action.doAction(0) of İptal in the save dialog", Atspi.Action.do_action, cancel, 0)
    if not wait_for("the references after İptal", lambda: REFERENCES.here(monkey), fatal=False):
        monkey.find_finding("İptal did not close the save dialog")


MAIN = Stop("the main screen", lambda monkey: None, on_screen(pyatspi.ROLE_PUSH_BUTTON, "Oyna"))
CARD = Stop("a card", to_card, on_screen(pyatspi.ROLE_TEXT, "Tahmin"), long_guess)
REFERENCES = Stop("the references", to_references, on_screen(pyatspi.ROLE_PUSH_BUTTON, PDF_BUTTON))
WALK = [
    MAIN,
    Stop("the levels", to_levels, on_screen(pyatspi.ROLE_PUSH_BUTTON, "Kolay")),
    Stop("the lives question", to_lives, on_screen(pyatspi.ROLE_PUSH_BUTTON, "Evet")),
    CARD,
    Stop("the message box of a wrong guess", to_wrong_guess, in_dialog("Yanlış"), edits_wait_for("Yanlış"),
         "Yanlış"),
    Stop("the question before the answer", to_question, in_dialog("Emin misin?"),
         edits_wait_for("Emin misin?"), "Emin misin?"),
    REFERENCES,
    Stop("the save dialog", to_save_dialog, in_dialog("PDF Kaydet"), cancel_saving, "PDF Kaydet"),
]

SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer|"
                              r"ThreadSanitizer")


def main():
    program, _pool_data, log_path = sys.argv[1:4]
    Atspi.set_timeout(CALL_TIMEOUT_MS, -1)
    browser = tempfile.mkdtemp()
    opened = os.path.join(browser, "opened")
    # The links' browser: the game opens its links with xdg-open (or
    # $BROWSER), and a real browser would take the screen and stay.
    stub = os.path.join(browser, "xdg-open")
    with open(stub, "w") as out:
        out.write('#!/bin/sh\necho "$@" >> "%s"\n' % opened)
    os.chmod(stub, stat.S_IRWXU)
    os.environ["PATH"] = browser + os.pathsep + os.environ["PATH"]
    os.environ["BROWSER"] = stub
    began = time.monotonic()
    with open(log_path, "w") as log:
        monkey = Monkey(program, log)
        try:
            monkey.start_game()
            for stop in WALK:
                monkey.visit(stop)
        finally:
            monkey.stop_game()
    took = time.monotonic() - began
    with open(log_path, encoding="utf-8", errors="replace") as log:
        reports = [line.strip() for line in log if SANITIZER_REPORT.search(line)]
    if reports:
        monkey.find_finding("the program printed a sanitizer's report: " + reports[0])
    addresses = open(opened).read().split() if os.path.exists(opened) else []
    shutil.rmtree(browser)
    print("the links opened %s" % addresses)
    if not addresses:
        monkey.find_finding("pressing the links opened no address")
    print("%d calls on %d starts of the program in %.1f s (budget %.0f s)" % (monkey.calls, monkey.starts, took,
                                                                           BUDGET_S))
    if monkey.findings:
        print("FAILED: %d findings:" % len(monkey.findings))
        for finding in monkey.findings:
            print("  " + finding)
        sys.exit(1)
    print("all checks passed")


main()
