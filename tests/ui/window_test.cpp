// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window: how it starts, the pulsing title, the theme switch on every
// screen, and what each screen shows and where, in both themes.

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

using ScreenChange = std::function<void(DiliziApp&)>;
// QTest keeps data columns in QVariants, so a std::function type has to be registered as a
// metatype before addColumn and QFETCH can use it. The registration specialises a Qt template and
// therefore stands outside the unnamed namespace below.
Q_DECLARE_METATYPE(ScreenChange)
// What is done to the top-level window that holds the game's.
using WindowChange = std::function<void(QWidget&)>;
// Registered for the "away" and "back" columns of the test that hides or minimises the window.
Q_DECLARE_METATYPE(WindowChange)

namespace {

// The palettes as the user sees them, written out here rather than taken
// from the program, so that a wrong colour in the program shows.
struct Theme {
  QString bg_color;
  QString card_bg;
  QString fg_color;
  QString sub_fg;
  QString btn_bg;
  QString mode_btn_text;
  // Compared with hover_bg() as text, not as a colour, so the spelling of the hex digits matters
  // here: "#C5C5C5" would fail although it names the same colour.
  QString theme_button_hover;
};

// The button's caption names the theme that a press leads to, so the light palette carries the
// dark mode's caption and the dark palette the light mode's.
const Theme LIGHT{"#f4f4f9", "#ffffff", "#000000", "#000000", "#e0e0e0", "\U0001F319 Koyu Mod", "#c5c5c5"};
const Theme DARK{"#121212", "#1e1e1e", "#ffffff", "#ffffff", "#2d2d2d", "\u2600\uFE0F Açık Mod", "#272727"};

const QString MAIN_TITLE = QStringLiteral("DİLİZİ");
const QString LEVELS_HEADING = QStringLiteral("Zorluk Seviyesi Seçin");
const QString LIVES_QUESTION = QStringLiteral("Canlar aktif olsun mu?");
const QString LIVES_LINE = QStringLiteral("Kolay: 10 Can | Orta: 5 Can | Zor: 3 Can");
const QString PROMPT = QStringLiteral("Kelimenin evrim sürecini incele ve son halini tahmin et:");
const QString SEPARATOR = QStringLiteral("  \u2794  ");
const QString HINT = QStringLiteral("\U0001F4A1 İpucu Al (Tüm Adımları Göster)");
const QString SHOW_ANSWER = QStringLiteral("\u2753 Cevabı Göster");

// Works in either theme by trying both captions, and returns null when the screen has neither. A
// switch rebuilds the screen, so callers look the button up again after a click rather than keep
// the pointer.
ColorButton* theme_button(const DiliziApp& app) {
  for (const QString& text : {LIGHT.mode_btn_text, DARK.mode_btn_text}) {
    if (ColorButton* found = button(app.container(), text)) return found;
  }
  return nullptr;
}

// The screens that a test can open, each by the clicks that lead to it from
// the main screen. On the game screen, cards are answered until one offers
// the hint, so that its button is there; "game after hint" then takes it.
const QMap<QString, QStringList> PATHS{
    {"main", {}},
    {"levels", {"Oyna"}},
    {"lives", {"Oyna", "Zor"}},
    {"game", {"Oyna", "Zor", "Evet"}},
    {"game after hint", {"Oyna", "Zor", "Evet"}},
};

// Each button is looked up after the click before it, because that click is what brings up the
// screen that holds it. Returns false as soon as a step cannot be taken. A name missing from PATHS
// has an empty path, so a misspelt one that does not start with "game" leaves the main screen open
// and still returns true.
bool open_screen(DiliziApp& app, const QString& screen) {
  for (const QString& text : PATHS.value(screen)) {
    ColorButton* next = button(app.container(), text);
    if (!next) return false;
    click(next);
  }
  // Covers "game" and "game after hint", which have the same clicks in PATHS and differ just in
  // whether the hint is then taken.
  if (screen.startsWith("game")) {
    if (!advance_to_card_offering_hint(app)) return false;
    if (screen == "game after hint") click(game_screen(app).hint);
  }
  return true;
}

// What one label or button looks like.
struct Look {
  QString text;
  int points;
  FontStyle style;
  QString background;
  QString foreground;
  // From here on the defaults are those of a bare text: no spacing, the arrow cursor and no
  // wrapping. Buttons override the border, spacing and cursor.
  Border border = {};
  int pad_x = 0;
  int pad_y = 0;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  int wrap_length = 0;
};

// Text without border or spacing, under the arrow cursor. The wrap length stays 0 for all texts
// but the word chain on the game screen, which is expected to wrap at 700.
Look plain(const QString& text, int points, FontStyle style, const QString& background, const QString& foreground,
           int wrap_length = 0) {
  return {text, points, style, background, foreground, {}, 0, 0, Qt::ArrowCursor, wrap_length};
}

// Takes no Theme, because these buttons keep their own background and white text in both themes. A
// change of theme that recoloured one of them would fail screenLooks.
Look coloured_button(const QString& text, int points, const QString& background) {
  return {text, points, FontStyle::bold, background, "white", {2, Relief::raised}, 8, 4, Qt::PointingHandCursor};
}

// Unlike the coloured buttons, this one follows the theme in caption, background and text colour,
// and has a thin solid border instead of a raised one.
Look theme_button_look(const Theme& t) {
  return {t.mode_btn_text, 10, FontStyle::bold, t.btn_bg, t.fg_color, {1, Relief::solid}, 8, 4, Qt::PointingHandCursor};
}

// Panels have no text, so background and border are all that is compared. Where no border is
// given, screenLooks checks the width and leaves the relief alone.
struct PanelLook {
  QString background;
  Border border = {};
};

// Everything that the screen on show should show, in creation order.
struct ScreenLook {
  QList<Look> labels;
  QList<PanelLook> panels;
};

// The lists are matched by index against the widgets found in the window, so their order is part
// of what is expected. The app is asked for the title's present size alone; call this after any
// theme switch, since a switch steps the title. Asked for before one, it would expect 25 where the
// label already shows 26. Names other than the first three are taken as a game screen.
ScreenLook expected_look(const QString& screen, const Theme& t, DiliziApp& app) {
  if (screen == "main") {
    return {{theme_button_look(t), plain(MAIN_TITLE, app.anim_size(), FontStyle::bold, t.bg_color, t.fg_color),
             coloured_button("Oyna", 12, "#2196F3"), coloured_button("Kaynakça", 12, "#78909C")},
            {{t.bg_color}, {t.bg_color}}};
  }
  if (screen == "levels") {
    return {{theme_button_look(t), coloured_button("← Ana Ekran", 12, "#e74c3c"),
             plain(LEVELS_HEADING, 16, FontStyle::bold, t.bg_color, t.fg_color),
             coloured_button("Kolay", 12, "#4CAF50"), coloured_button("Orta", 12, "#FF9800"),
             coloured_button("Zor", 12, "#f44336")},
            {{t.bg_color}, {t.bg_color}}};
  }
  if (screen == "lives") {
    return {{theme_button_look(t), plain(LIVES_QUESTION, 14, FontStyle::bold, t.card_bg, t.fg_color),
             plain(LIVES_LINE, 10, FontStyle::normal, t.card_bg, t.sub_fg), coloured_button("Evet", 12, "#4CAF50"),
             coloured_button("Hayır", 12, "#e74c3c")},
            {{t.bg_color}, {t.card_bg, {2, Relief::groove}}, {t.card_bg}}};
  }
  // The game screen on the first card of the fixed shuffle that offers a
  // hint: "teŋri -> tengri -> tanrı", number 25 of the hard level, drawn
  // first of its 51.
  const bool hinted = screen == "game after hint";
  // Before the hint the chain shows its first form and a question mark; the hint adds the step
  // between, while the last form, which is the answer, stays hidden.
  const QString chain = hinted ? QStringLiteral("teŋri  ➔  tengri  ➔  ?") : QStringLiteral("teŋri  ➔  ?");
  const QString info = QStringLiteral("Seviye: ZOR | Kalan: 51");
  // Taking the hint costs one life, so the 3 lives of the hard level become 2. The number of cards
  // left stays at 51.
  const QString lives = hinted ? QStringLiteral("\u2764\uFE0F Can: 2") : QStringLiteral("\u2764\uFE0F Can: 3");
  const QString id = QStringLiteral("ID: #25");

  QList<Look> labels{theme_button_look(t),
                     coloured_button("← Çıkış", 9, "#e74c3c"),
                     plain(info, 10, FontStyle::bold, t.bg_color, t.fg_color),
                     plain(lives, 10, FontStyle::bold, t.bg_color, t.fg_color),
                     plain(id, 9, FontStyle::normal, t.card_bg, t.sub_fg),
                     plain(PROMPT, 11, FontStyle::bold, t.card_bg, t.fg_color),
                     plain(chain, 13, FontStyle::bold, t.card_bg, t.fg_color, 700),
                     coloured_button("Tahmin Et", 10, "#2980b9")};
  // A used hint takes its button away. The screen then has 9 texts instead of 10, and as this
  // button is created before the one that shows the answer, it has to be appended between the two
  // statements around it.
  if (!hinted) labels << coloured_button(HINT, 10, "#f39c12");
  labels << coloured_button(SHOW_ANSWER, 10, "#e67e22");
  return {labels,
          {{t.bg_color}, {t.bg_color}, {t.card_bg, {2, Relief::groove}}, {t.card_bg}, {t.card_bg}}};
}

// Tells which property of which widget differs, or nothing.
QString difference(const Label& shown, const Look& look) {
  // Every property is checked before returning, so one failure lists all that differs. The
  // messages give the value found, not the one expected; for bold and underline the name alone is
  // given, whichever way it is wrong.
  const QFont font = shown.font();
  QStringList wrong;
  if (shown.text() != look.text) wrong << "text " + shown.text();
  if (font.family() != "Helvetica") wrong << "family " + font.family();
  if (font.pointSize() != look.points) wrong << QStringLiteral("size %1").arg(font.pointSize());
  if (font.bold() != (look.style == FontStyle::bold)) wrong << "bold";
  if (font.underline() != (look.style == FontStyle::underline)) wrong << "underline";
  // Compared as QColor, so that different spellings of one colour agree: "white" in the expected
  // look equals "#ffffff" in the widget.
  if (QColor(shown.background()) != QColor(look.background)) wrong << "background " + shown.background();
  if (QColor(shown.foreground()) != QColor(look.foreground)) wrong << "foreground " + shown.foreground();
  if (shown.border().width != look.border.width || shown.border().relief != look.border.relief) {
    wrong << QStringLiteral("border %1 %2").arg(shown.border().width).arg(toString(shown.border().relief));
  }
  if (shown.pad_x() != look.pad_x || shown.pad_y() != look.pad_y) {
    wrong << QStringLiteral("spacing %1 %2").arg(shown.pad_x()).arg(shown.pad_y());
  }
  if (shown.cursor().shape() != look.cursor) wrong << QStringLiteral("cursor %1").arg(shown.cursor().shape());
  if (shown.wrap_length() != look.wrap_length) wrong << QStringLiteral("wrap %1").arg(shown.wrap_length());
  // Begins with the expected text, which tells the widgets apart in the output, for example
  // "Oyna": size 10, bold. An empty result means that nothing differs.
  return wrong.isEmpty() ? QString() : QStringLiteral("\"%1\": %2").arg(look.text, wrong.join(", "));
}

// QRect::right() gives the last pixel inside, one less than the edge. For the top bar at x 15 and
// 820 wide, right() is 834 while this gives 835, to which a gap can be added directly. The same
// holds for bottom_of.
int right_of(const QRect& r) { return r.x() + r.width(); }
int bottom_of(const QRect& r) { return r.y() + r.height(); }
// Integer division drops half a pixel for odd widths, which is why the tests allow a distance of 1
// from the window's middle at 425.
int centre_x(const QRect& r) { return r.x() + r.width() / 2; }

}  // namespace

// The tests share the window app_ and the scripted desktop desktop_ from the base class. A slot
// ending in _data fills the table of rows for the slot of the same name without that ending, which
// then runs once for each row.
class WindowTest : public WindowTestCase {
  Q_OBJECT

 public:
  // The tests that build a window of their own to look at the title pass the same number. The card
  // text, its ID and the chain in expected_look belong to the shuffle this case runs with.
  WindowTest() : WindowTestCase(20240611) {}

 private slots:
  void startsOnTheMainScreenInTheLightTheme();

  void titlePulsesBetween22And28();
  void leavingTheMainScreenStopsTheTitleAndComingBackGoesOn_data();
  void leavingTheMainScreenStopsTheTitleAndComingBackGoesOn();
  void everyThemeSwitchOnTheMainScreenStepsTheTitleOnce();
  void titleStripKeepsItsHeightWhileTheTitlePulses();
  void titleStandsStillOutOfSightAndGoesOnWhereItStopped_data();
  void titleStandsStillOutOfSightAndGoesOnWhereItStopped();

  void themeSwitchOnEveryScreen_data();
  void themeSwitchOnEveryScreen();
  void themeSwitchKeepsTheCardAndTheTypedGuess_data();
  void themeSwitchKeepsTheCardAndTheTypedGuess();
  void themeSwitchAfterLeavingTheGameCarriesNoStaleGuess();
  void levelButtonsStoreTheLevelThroughAThemeSwitch_data();
  void levelButtonsStoreTheLevelThroughAThemeSwitch();

  void screenLooks_data();
  void screenLooks();
  void mainScreenPlacement();
  void levelSelectionPlacement();
  void livesQuestionPlacement_data();
  void livesQuestionPlacement();
  void gameScreenPlacement_data();
  void gameScreenPlacement();
};

void WindowTest::startsOnTheMainScreenInTheLightTheme() {
  DiliziApp& app = *app_;
  QCOMPARE(app.windowTitle(), MAIN_TITLE);
  // Size, minimum and maximum agree, so the window cannot be resized. The placement tests build on
  // this: their middle, 425, is half of 850, and the game card's height is reckoned from 478.
  QCOMPARE(app.size(), QSize(850, 478));
  QCOMPARE(app.minimumSize(), QSize(850, 478));
  QCOMPARE(app.maximumSize(), QSize(850, 478));

  QVERIFY(!app.dark_mode());
  const Palette& p = app.colors();
  // The palette is compared as text here, and the colours that reached the widgets as QColor
  // further down, so both the table and its use are covered.
  QCOMPARE(p.bg_color, LIGHT.bg_color);
  QCOMPARE(p.card_bg, LIGHT.card_bg);
  QCOMPARE(p.fg_color, LIGHT.fg_color);
  QCOMPARE(p.sub_fg, LIGHT.sub_fg);
  QCOMPARE(p.btn_bg, LIGHT.btn_bg);
  QCOMPARE(p.mode_btn_text, LIGHT.mode_btn_text);
  QCOMPARE(app.palette().color(QPalette::Window), QColor(LIGHT.bg_color));
  QCOMPARE(QColor(app.container()->background()), QColor(LIGHT.bg_color));
  QCOMPARE(app.container()->size(), QSize(850, 478));

  // The main screen, its top bar first.
  QVERIFY(label(app.container(), MAIN_TITLE));
  QVERIFY(button(app.container(), "Oyna"));
  QVERIFY(button(app.container(), "Kaynakça"));
  ColorButton* theme = theme_button(app);
  QVERIFY(theme);
  QCOMPARE(theme->text(), LIGHT.mode_btn_text);
  // value(0) gives null for an empty list where at(0) would assert, so a window without children
  // fails the check below instead of ending the run.
  const auto first_child = app.container()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
  QVERIFY(first_child && first_child->isAncestorOf(theme));

  // The title has taken its first step before the first drawing: seen on a
  // window just built, since the shown one has run events for longer than
  // the title's timer may wait.
  const DiliziApp just_built(*desktop_, 20240611);
  // The extra parentheses keep the preprocessor from taking the comma inside the braces as one
  // between macro arguments.
  QCOMPARE(pulse_of(just_built), (Pulse{25, true}));
  QCOMPARE(just_built.title_label()->font().pointSize(), 25);
  QVERIFY(just_built.anim_job().isActive());
  QVERIFY(app.anim_job().isActive());

  QCOMPARE(app.saved_guess(), QString());
  // A game not started yet: how a new game state starts, game_state_test
  // tells.
  QVERIFY(!app.game().game_level());
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void WindowTest::titlePulsesBetween22And28() {
  // A window just built, on which no event runs: every step below is one
  // the test takes, none the timer's.
  DiliziApp app(*desktop_, 20240611);
  // From 24 and growing: the first step was taken when the screen was built.
  const QList<int> expected{25, 26, 27, 28, 27, 26, 25, 24, 23, 22, 23, 24, 25, 26, 27, 28, 27, 26, 25, 24, 23, 22, 23};
  // The first size is the one left by the constructor, so 22 calls fill the 23 entries. A full
  // round from 22 to 28 and back is 12 steps; the list goes through both turning points twice.
  QList<int> sizes{app.anim_size()};
  const QTimer& timer = app.anim_job();
  while (sizes.size() < expected.size()) {
    // Called while a step is already pending. The call has to restart that timer and not add
    // another, which the count of registered timers below confirms: with two running, the title
    // would pulse at double speed.
    app.animate_title();
    sizes << app.anim_size();
    const QFont font = app.title_label()->font();
    QCOMPARE(font.pointSize(), app.anim_size());
    QVERIFY(font.bold());
    // One step pending, 200 ms away.
    QVERIFY(timer.isActive());
    QVERIFY(timer.isSingleShot());
    QCOMPARE(timer.interval(), 200);
    // registeredTimers wants a pointer to a non-const object but just looks it up, so the cast
    // changes nothing in the timer.
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QTimer*>(&timer)).size(), 1);
  }
  QCOMPARE(sizes, expected);
}

void WindowTest::leavingTheMainScreenStopsTheTitleAndComingBackGoesOn_data() {
  QTest::addColumn<ScreenChange>("leave");
  QTest::newRow("level selection") << ScreenChange([](DiliziApp& app) { app.show_difficulty_selection(); });
  QTest::newRow("lives question") << ScreenChange([](DiliziApp& app) { app.ask_lives_option("orta"); });
  // start_game takes no level, so ask_lives_option goes first to store one.
  QTest::newRow("game screen") << ScreenChange([](DiliziApp& app) {
    app.ask_lives_option("kolay");
    app.start_game(false);
  });
  QTest::newRow("references screen") << ScreenChange([](DiliziApp& app) { app.show_references(); });
}

void WindowTest::leavingTheMainScreenStopsTheTitleAndComingBackGoesOn() {
  // Screen changes are made by direct calls here: a real 200 ms timer is
  // pending, and no event may be processed between the steps counted.
  QFETCH(ScreenChange, leave);
  // The loop below steps to 27 on the way down; from 25 growing that takes four steps: 26, 27, 28,
  // 27. A shrinking state is chosen so that a restart of the pulse on coming back, which would
  // give 25 and growing, cannot pass for a continuation.
  DiliziApp& app = *app_;
  while (pulse_of(app) != Pulse{27, false}) app.animate_title();

  leave(app);
  QVERIFY(!app.anim_job().isActive());
  QVERIFY(!app.title_label());
  // A step that finds no title stops quietly and schedules nothing.
  app.animate_title();
  QVERIFY(!app.anim_job().isActive());
  settle();
  QCOMPARE(pulse_of(app), (Pulse{27, false}));

  app.show_main_screen();
  // Building the main screen takes one step at once, so the title comes back at 26, not at the 27
  // it was left with, and keeps its direction.
  QCOMPARE(pulse_of(app), (Pulse{26, false}));
  QCOMPARE(app.title_label()->font().pointSize(), 26);
  QVERIFY(app.anim_job().isActive());
  QCOMPARE(app.anim_job().interval(), 200);
}

void WindowTest::everyThemeSwitchOnTheMainScreenStepsTheTitleOnce() {
  DiliziApp& app = *app_;
  for (int i = 0; i < 7; ++i) {
    // Worked out before the switch, since the switch itself changes the pulse. Seven rounds from
    // 25 growing give 26, 27, 28, 27, 26, 25, 24, so the turn at the top is among them.
    const Pulse expected = pulse_after(pulse_of(app));
    // A direct call, as in the test above, so that no step of the running timer can fall between
    // the expected value and the check.
    app.toggle_theme();
    QCOMPARE(pulse_of(app), expected);
    QCOMPARE(app.title_label()->font().pointSize(), expected.size);
    QVERIFY(app.anim_job().isActive());
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QTimer*>(&app.anim_job())).size(), 1);
  }
}

void WindowTest::titleStripKeepsItsHeightWhileTheTitlePulses() {
  DiliziApp& app = *app_;
  const QWidget* root = app.container();
  QWidget* strip = app.title_label()->parentWidget();
  // The widgets that must not move: a strip that grew with the title would push the two buttons
  // under it down.
  const QList<QWidget*> still{theme_button(app), strip, button(root, "Oyna"), button(root, "Kaynakça")};
  QList<QRect> places;
  for (QWidget* widget : still) places << geometry_in_window(widget);

  // Twelve steps are a full round, so each size from 22 to 28 is laid out, wherever in the round
  // the title starts.
  for (int step = 0; step < 12; ++step) {
    app.animate_title();
    settle();
    for (qsizetype i = 0; i < still.size(); ++i) QCOMPARE(geometry_in_window(still[i]), places[i]);
    QCOMPARE(strip->height(), 80);
    const QRect title = geometry_in_window(app.title_label());
    const QRect around = geometry_in_window(strip);
    // The label keeps its natural size and is centred, not stretched to fill the strip. The two
    // checks below allow one pixel, because a difference in size that is odd cannot be split
    // evenly.
    QCOMPARE(title.size(), app.title_label()->sizeHint());
    QVERIFY(qAbs(title.center().x() - around.center().x()) <= 1);
    QVERIFY(qAbs(title.center().y() - around.center().y()) <= 1);
  }
}

void WindowTest::titleStandsStillOutOfSightAndGoesOnWhereItStopped_data() {
  QTest::addColumn<bool>("embedded");  // the game's window inside another
  QTest::addColumn<WindowChange>("away");
  QTest::addColumn<WindowChange>("back");
  QTest::addColumn<bool>("theme_switched_meanwhile");

  const WindowChange minimise = [](QWidget& window) { window.showMinimized(); };
  const WindowChange restore = [](QWidget& window) { window.showNormal(); };
  const WindowChange hide = [](QWidget& window) { window.hide(); };
  const WindowChange show = [](QWidget& window) { window.show(); };
  // As a window manager does it, for the user's click on its own button.
  const auto state_from_window_system = [](Qt::WindowState state) {
    // The state is captured by value, as the function returned is stored in the test's table and
    // runs long after this call has ended.
    return WindowChange([state](QWidget& window) {
      QWindowSystemInterface::handleWindowStateChanged(window.windowHandle(), state);
      // A change reported by the window system may wait in a queue. Flushing delivers it before
      // the function returns, which the test needs, as it checks the timer straight after.
      QWindowSystemInterface::flushWindowSystemEvents();
    });
  };
  const WindowChange minimised_by_system = state_from_window_system(Qt::WindowMinimized);
  const WindowChange restored_by_system = state_from_window_system(Qt::WindowNoState);

  QTest::newRow("minimised") << false << minimise << restore << false;
  QTest::newRow("minimised by the window system") << false << minimised_by_system << restored_by_system << false;
  QTest::newRow("hidden") << false << hide << show << false;
  // Here the outer window is minimised and the game's widget, being a child, has no change of
  // window state of its own. The title has to follow the top-level window that holds it.
  QTest::newRow("inside a minimised window") << true << minimised_by_system << restored_by_system << false;
  QTest::newRow("inside a hidden window") << true << hide << show << false;
  // The switch takes its one step at once, as on every rebuild of the main
  // screen, and the next waits for the window to be seen.
  QTest::newRow("minimised, the theme switched") << false << minimise << restore << true;
  QTest::newRow("hidden, the theme switched") << false << hide << show << true;
}

void WindowTest::titleStandsStillOutOfSightAndGoesOnWhereItStopped() {
  QFETCH(bool, embedded);
  QFETCH(WindowChange, away);
  QFETCH(WindowChange, back);
  QFETCH(bool, theme_switched_meanwhile);
  constexpr int STEP_MS = 200;
  // Unused and left hidden unless the row is an embedded one. It then owns the second DiliziApp as
  // its child and deletes it at the end of the test, so app must stay a plain pointer.
  QWidget outer;
  DiliziApp* app = app_.get();
  if (embedded) {
    outer.resize(900, 520);
    app = new DiliziApp(*desktop_, 5, &outer);
    QVERIFY(show_and_expose(outer));
  }
  // The outer window when embedded, otherwise the game's own; the changes are made to whichever is
  // top-level.
  QWidget& window = *app->window();
  const QTimer& timer = app->anim_job();
  // Well into a step, so that a step started afresh on return would show.
  QTRY_VERIFY(timer.isActive() && timer.remainingTime() < STEP_MS / 2);
  // Below 100 ms by the wait above, and read right before the window goes away. With 60 ms left,
  // the limit after the return is 60 + 20 = 80 ms, so a step begun afresh with 200 ms would fail.
  const int left_of_step = timer.remainingTime();

  away(window);
  QVERIFY(!timer.isActive());
  const Pulse stopped_at = pulse_of(*app);
  if (theme_switched_meanwhile) app->toggle_theme();
  // A theme switch steps the title once even while the window is out of sight, so the pulse to be
  // held is one further: stopped at 25 and growing, it becomes 26.
  const Pulse held = theme_switched_meanwhile ? pulse_after(stopped_at) : stopped_at;
  QTest::qWait(3 * STEP_MS);  // three steps' time, with events running
  QVERIFY(!timer.isActive());
  QCOMPARE(pulse_of(*app), held);

  // Set up after the pause, so that it counts the steps from the return on.
  QSignalSpy steps(&timer, &QTimer::timeout);
  back(window);
  QVERIFY(timer.isActive());
  // Not a step at once, nor a step started afresh: what was left of it.
  // Qt may let a coarse timer, as this one is, run up to 5% of its time
  // late, and moves the end of one shorter than 100 ms to an even
  // millisecond, or a multiple of 4 ms, and tells its remaining time so:
  // a tenth of a step is more than both together.
  QCOMPARE(pulse_of(*app), held);
  // The rebuild made by a theme switch begins a new step, so there is no rest of an old one to
  // wait for and the full 200 ms apply.
  const int waited = theme_switched_meanwhile ? STEP_MS : left_of_step;
  QVERIFY2(timer.remainingTime() <= waited + STEP_MS / 10,
           qPrintable(QStringLiteral("%1 ms left of %2").arg(timer.remainingTime()).arg(waited)));
  QVERIFY(steps.wait(2 * STEP_MS));
  QVERIFY(steps.wait(2 * STEP_MS));
  // Uses the number of steps counted and not a fixed 2, since more than one may have come during a
  // wait. Held at 25 and growing, two steps give 27.
  QCOMPARE(pulse_of(*app), pulse_after(held, static_cast<int>(steps.count())));
  // The first step after the return may have run on the shorter time that was left; the ones after
  // it must be back at the full interval.
  QCOMPARE(timer.interval(), STEP_MS);
}

void WindowTest::themeSwitchOnEveryScreen_data() {
  QTest::addColumn<QString>("screen");
  for (const char* screen : {"main", "levels", "lives", "game", "game after hint"}) {
    QTest::newRow(screen) << QString::fromUtf8(screen);
  }
}

void WindowTest::themeSwitchOnEveryScreen() {
  QFETCH(QString, screen);
  DiliziApp& app = *app_;
  QVERIFY(open_screen(app, screen));
  // Drops the message boxes opened on the way to the screen, so that the count at the end tells of
  // the switches alone.
  desktop_->take_dialogs();
  QStringList before = shown_texts(app.container());
  before.removeFirst();  // the theme button names the other theme

  // Dark comes first because the window starts in the light theme; the second round goes back, so
  // both directions are tried.
  for (const Theme* theme : {&DARK, &LIGHT}) {
    ColorButton* switcher = theme_button(app);
    QVERIFY(switcher);
    click(switcher);
    QCOMPARE(app.dark_mode(), theme == &DARK);
    const Palette& p = app.colors();
    QCOMPARE(p.bg_color, theme->bg_color);
    QCOMPARE(p.card_bg, theme->card_bg);
    QCOMPARE(p.fg_color, theme->fg_color);
    QCOMPARE(p.sub_fg, theme->sub_fg);
    QCOMPARE(p.btn_bg, theme->btn_bg);
    QCOMPARE(p.mode_btn_text, theme->mode_btn_text);
    QCOMPARE(app.palette().color(QPalette::Window), QColor(theme->bg_color));
    QCOMPARE(QColor(app.container()->background()), QColor(theme->bg_color));

    switcher = theme_button(app);
    QVERIFY(switcher);
    QCOMPARE(switcher->text(), theme->mode_btn_text);
    QCOMPARE(switcher->hover_bg(), theme->theme_button_hover);
    // The hover colour is checked in use as well as in hover_bg(), and the pointer is then taken
    // away to see the normal background return.
    move_pointer(switcher, switcher->rect().center());
    QCOMPARE(switcher->background(), theme->theme_button_hover);
    move_pointer_away(&app);
    QCOMPARE(QColor(switcher->background()), QColor(theme->btn_bg));

    // The same screen with the same content.
    QStringList after = shown_texts(app.container());
    after.removeFirst();
    QCOMPARE(after, before);
    QCOMPARE(app.saved_guess(), QString());
  }
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void WindowTest::themeSwitchKeepsTheCardAndTheTypedGuess_data() {
  QTest::addColumn<QString>("answer");  // "Evet": lives count, "Hayır": they do not
  QTest::addColumn<bool>("take_hint");
  QTest::addColumn<QString>("typed");

  QTest::newRow("typed guess") << "Evet" << false << "abc";
  QTest::newRow("empty entry") << "Evet" << false << "";
  // Blanks have to come back as typed: a guess that was trimmed while being carried over would
  // fail here.
  QTest::newRow("blanks only") << "Evet" << false << "   ";
  QTest::newRow("after the hint") << "Evet" << true << "ab";
  QTest::newRow("without lives, Turkish letters") << "Hayır" << true << "çığ İş";
}

void WindowTest::themeSwitchKeepsTheCardAndTheTypedGuess() {
  QFETCH(QString, answer);
  QFETCH(bool, take_hint);
  QFETCH(QString, typed);
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", answer));
  if (take_hint) {
    QVERIFY(advance_to_card_offering_hint(app));
    click(game_screen(app).hint);
  }
  desktop_->take_dialogs();
  type_text(app.guess_entry(), typed);

  // A reference, so the checks after each switch read the live state, while the values below are
  // copies taken before it.
  const GameState& game = app.game();
  const auto card = game.current_item();
  const int lives = game.lives();
  const bool hint_used = game.hint_used();
  const std::size_t remaining = game.current_pool().size();
  const QStringList texts = shown_texts(app.container()).mid(1);

  for (int press = 0; press < 2; ++press) {
    // A QPointer turns null when its widget is destroyed, which lets the test tell a new entry
    // from the old one recoloured.
    QPointer<QLineEdit> old_entry = app.guess_entry();
    click(theme_button(app));
    QLineEdit* entry = app.guess_entry();
    QVERIFY(entry);
    QVERIFY(old_entry.isNull());  // drawn anew, not merely recoloured
    QCOMPARE(entry->text(), typed);
    // The typed text is held here just for the length of the rebuild: it is in the new entry by
    // now and the store is empty again.
    QCOMPARE(app.saved_guess(), QString());
    // The user can go on typing after the switch without clicking into the entry.
    QCOMPARE(app.focusWidget(), entry);
    QCOMPARE(game.current_item(), card);
    QCOMPARE(game.lives(), lives);
    QCOMPARE(game.hint_used(), hint_used);
    QCOMPARE(game.current_pool().size(), remaining);
    QCOMPARE(shown_texts(app.container()).mid(1), texts);
  }
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void WindowTest::themeSwitchAfterLeavingTheGameCarriesNoStaleGuess() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  type_text(app.guess_entry(), "abc");
  click(game_screen(app).back);
  QVERIFY(label(app.container(), LEVELS_HEADING));
  QVERIFY(!app.guess_entry());

  click(theme_button(app));
  // This screen has no entry, so the switch has nothing to carry over. An "abc" still stored from
  // the game that was left would turn up in the next game's entry, which is checked last.
  QCOMPARE(app.saved_guess(), QString());
  click(button(app.container(), "Orta"));
  click(theme_button(app));
  QCOMPARE(app.saved_guess(), QString());
  click(button(app.container(), "Evet"));
  QVERIFY(app.guess_entry());
  QCOMPARE(app.guess_entry()->text(), QString());
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void WindowTest::levelButtonsStoreTheLevelThroughAThemeSwitch_data() {
  QTest::addColumn<QString>("level_button");
  QTest::addColumn<QString>("level");
  QTest::addColumn<int>("pool_size");
  QTest::addColumn<int>("lives");

  // The lives are those announced in LIVES_LINE: 10, 5 and 3. The pool size is the number shown as
  // remaining while the first card is up, so the card on show is counted in it.
  QTest::newRow("Kolay") << "Kolay" << "kolay" << 99 << 10;
  QTest::newRow("Orta") << "Orta" << "orta" << 107 << 5;
  QTest::newRow("Zor") << "Zor" << "zor" << 51 << 3;
}

void WindowTest::levelButtonsStoreTheLevelThroughAThemeSwitch() {
  QFETCH(QString, level_button);
  QFETCH(QString, level);
  QFETCH(int, pool_size);
  QFETCH(int, lives);
  DiliziApp& app = *app_;
  click(button(app.container(), "Oyna"));
  click(button(app.container(), level_button));
  // Stored as soon as the question is shown, before any answer.
  QCOMPARE(app.game().game_level(), std::optional<std::string>(level.toStdString()));
  QVERIFY(label(app.container(), LIVES_QUESTION));
  QVERIFY(label(app.container(), LIVES_LINE));

  click(theme_button(app));
  QCOMPARE(app.game().game_level(), std::optional<std::string>(level.toStdString()));
  QVERIFY(label(app.container(), LIVES_QUESTION));
  QVERIFY(label(app.container(), LIVES_LINE));
  QVERIFY(!button(app.container(), "← Ana Ekran"));  // no way back but an answer

  click(button(app.container(), "Evet"));
  const GameScreen shown = game_screen(app);
  QVERIFY(shown.info && shown.lives);
  // toUpper ignores the locale, which suffices for these three names. A level with an "i" in it
  // would need the Turkish capital "İ" instead.
  QCOMPARE(shown.info->text(), QStringLiteral("Seviye: %1 | Kalan: %2").arg(level.toUpper()).arg(pool_size));
  QCOMPARE(shown.lives->text(), QStringLiteral("\u2764\uFE0F Can: %1").arg(lives));
  QVERIFY(app.dark_mode());
}

void WindowTest::screenLooks_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("dark");
  for (const char* screen : {"main", "levels", "lives", "game", "game after hint"}) {
    for (const bool dark : {false, true}) {
      QTest::addRow("%s, %s", screen, dark ? "dark" : "light") << QString::fromUtf8(screen) << dark;
    }
  }
}

void WindowTest::screenLooks() {
  QFETCH(QString, screen);
  QFETCH(bool, dark);
  DiliziApp& app = *app_;
  QVERIFY(open_screen(app, screen));
  // The dark rows look at a screen that was opened in the light theme and then redrawn by the
  // switch, the light rows at one as first drawn.
  if (dark) click(theme_button(app));
  const Theme& theme = dark ? DARK : LIGHT;
  const ScreenLook expected = expected_look(screen, theme, app);

  // findChildren goes depth first and in creation order under each parent, and expected_look lists
  // its entries in that order. The buttons are found here too, as they are labels as well.
  const QList<Label*> labels = app.container()->findChildren<Label*>();
  QCOMPARE(shown_texts(app.container()).size(), expected.labels.size());
  for (qsizetype i = 0; i < labels.size(); ++i) {
    const QString wrong = difference(*labels[i], expected.labels[i]);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }
  const QList<Panel*> panels = app.container()->findChildren<Panel*>();
  // Ends the test on a mismatch before the loop below can index past the expected list.
  QCOMPARE(panels.size(), expected.panels.size());
  for (qsizetype i = 0; i < panels.size(); ++i) {
    QVERIFY2(QColor(panels[i]->background()) == QColor(expected.panels[i].background),
             qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(panels[i]->background())));
    QCOMPARE(panels[i]->border().width, expected.panels[i].border.width);
    if (expected.panels[i].border.width > 0) QCOMPARE(panels[i]->border().relief, expected.panels[i].border.relief);
  }

  if (screen.startsWith("game")) {
    QLineEdit* entry = app.guess_entry();
    QVERIFY(entry);
    QCOMPARE(entry->font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(entry->font().pointSize(), 11);
    QVERIFY(!entry->font().bold());
    // The mask leaves the vertical part of the alignment out of the comparison, as a QLineEdit has
    // one of its own by default.
    QCOMPARE(entry->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    // The entry stands out on the card in the window's colour.
    QCOMPARE(entry->palette().color(QPalette::Base), QColor(theme.bg_color));
    QCOMPARE(entry->palette().color(QPalette::Text), QColor(theme.fg_color));
  }
}

void WindowTest::mainScreenPlacement() {
  DiliziApp& app = *app_;
  ColorButton* theme = theme_button(app);
  const QRect bar = geometry_in_window(theme->parentWidget());
  // The bar leaves 15 at either side, 850 - 2 * 15 = 820, and is as high as the theme button in
  // it.
  QCOMPARE(bar, QRect(15, 8, 820, theme->height()));
  QCOMPARE(right_of(geometry_in_window(theme)), 835);

  const QRect strip = geometry_in_window(app.title_label()->parentWidget());
  // Gaps are written as sums of the space below one part and above the next, as the two add up
  // rather than merge: 8 under the bar and 15 over the strip.
  QCOMPARE(strip, QRect(0, bottom_of(bar) + 8 + 15, 850, 80));
  ColorButton* play = button(app.container(), "Oyna");
  ColorButton* references = button(app.container(), "Kaynakça");
  const QRect play_at = geometry_in_window(play);
  const QRect references_at = geometry_in_window(references);
  QCOMPARE(play_at.y(), bottom_of(strip) + 10 + 10);
  QCOMPARE(references_at.y(), bottom_of(play_at) + 10 + 10);
  // 18 digits of bold Helvetica 12 wide and one line high, with the
  // button's spacing (8 by 4) and border (2) on every side.
  QCOMPARE(play_at.size(), QSize(182, 34));
  QCOMPARE(references_at.size(), play_at.size());
  QVERIFY(qAbs(centre_x(play_at) - 425) <= 1);
  QCOMPARE(references_at.x(), play_at.x());
}

void WindowTest::levelSelectionPlacement() {
  DiliziApp& app = *app_;
  click(button(app.container(), "Oyna"));
  const QRect bar = geometry_in_window(theme_button(app)->parentWidget());
  ColorButton* back = button(app.container(), "← Ana Ekran");
  const QRect strip = geometry_in_window(back->parentWidget());
  QCOMPARE(strip, QRect(15, bottom_of(bar) + 8, 820, back->height()));
  QCOMPARE(geometry_in_window(back).topLeft(), strip.topLeft());
  QCOMPARE(back->size(), back->sizeHint());

  const QRect heading = geometry_in_window(label(app.container(), LEVELS_HEADING));
  QCOMPARE(heading.y(), bottom_of(strip) + 15);
  QVERIFY(qAbs(centre_x(heading) - 425) <= 1);
  // The heading's space of 15 belongs to the first button alone. Each button then adds 6 above and
  // 6 below, so one starts 34 + 12 = 46 under the start of the one before.
  int above = bottom_of(heading) + 15;
  for (const char* text : {"Kolay", "Orta", "Zor"}) {
    ColorButton* level = button(app.container(), text);
    const QRect at = geometry_in_window(level);
    QCOMPARE(at.y(), above + 6);
    // Border and spacing take 2 * (2 + 8) = 20 of the width, which leaves 126 for 14 digits, or 9
    // each. The same 9 gives the 182 of the main screen's buttons: 18 * 9 + 20.
    QCOMPARE(at.size(), QSize(146, 34));  // 14 digits wide, one line high
    QVERIFY(qAbs(centre_x(at) - 425) <= 1);
    above = bottom_of(at) + 6;
  }
}

void WindowTest::livesQuestionPlacement_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

void WindowTest::livesQuestionPlacement() {
  QFETCH(bool, dark);
  DiliziApp& app = *app_;
  QVERIFY(open_screen(app, "lives"));
  if (dark) click(theme_button(app));
  const QRect card = geometry_in_window(label(app.container(), LIVES_QUESTION)->parentWidget());
  // Centred in the window both ways: (850 - 400) / 2 = 225 and (478 - 200) / 2 = 139.
  QCOMPARE(card, QRect(225, 139, 400, 200));

  const QRect question = geometry_in_window(label(app.container(), LIVES_QUESTION));
  const QRect line = geometry_in_window(label(app.container(), LIVES_LINE));
  QCOMPARE(question.y(), card.y() + 2 + 15);
  QCOMPARE(line.y(), bottom_of(question) + 5);
  ColorButton* yes = button(app.container(), "Evet");
  ColorButton* no = button(app.container(), "Hayır");
  const QRect row = geometry_in_window(yes->parentWidget());
  QCOMPARE(row.y(), bottom_of(line) + 15);
  const QRect yes_at = geometry_in_window(yes);
  const QRect no_at = geometry_in_window(no);
  QCOMPARE(yes_at.x(), row.x() + 10);
  QCOMPARE(no_at.x(), right_of(yes_at) + 20);
  // Each of the two buttons has 10 at its left and right, 40 in all; the 20 between them above is
  // the right side of one and the left side of the other.
  QCOMPARE(row.width(), yes_at.width() + no_at.width() + 40);
  // 8 digits of 9 and the 20 for border and spacing: 72 + 20.
  QCOMPARE(yes_at.width(), 92);  // 8 digits wide
  for (const QRect& centred : {question, line, row}) QVERIFY(qAbs(centre_x(centred) - 425) <= 1);
}

void WindowTest::gameScreenPlacement_data() {
  QTest::addColumn<QString>("screen");
  QTest::newRow("hint offered or not") << "game";
  QTest::newRow("after the hint") << "game after hint";
}

void WindowTest::gameScreenPlacement() {
  QFETCH(QString, screen);
  DiliziApp& app = *app_;
  QVERIFY(open_screen(app, screen));
  const GameScreen shown = game_screen(app);
  // The hint is left out, since its button may rightly be missing; the other parts are used below
  // without a further check for null.
  QVERIFY(shown.back && shown.info && shown.lives && shown.id && shown.chain && shown.entry && shown.submit &&
          shown.show_answer);

  const QRect bar = geometry_in_window(theme_button(app)->parentWidget());
  const QRect header = geometry_in_window(shown.back->parentWidget());
  QCOMPARE(header.y(), bottom_of(bar) + 8 + 2);
  QCOMPARE(header.x(), 15);
  QCOMPARE(header.width(), 820);
  QCOMPARE(geometry_in_window(shown.back).x(), 15);
  QCOMPARE(geometry_in_window(shown.info).x(), right_of(geometry_in_window(shown.back)) + 10);
  QCOMPARE(right_of(geometry_in_window(shown.lives)), 835);

  const QRect card = geometry_in_window(shown.id->parentWidget());
  // The card fills what is left of the window: 30 from either side, 850 - 60 = 790, and down to 10
  // above the lower edge. Its height therefore follows from the header's and has no fixed number.
  QCOMPARE(card, QRect(30, bottom_of(header) + 2 + 10, 790, 478 - 10 - (bottom_of(header) + 2 + 10)));
  const QRect id = geometry_in_window(shown.id);
  // Inside the card, distances start from the inner edge of its border, hence the extra 2 here and
  // in the next check.
  QCOMPARE(right_of(id), right_of(card) - 2 - 10);
  QCOMPARE(id.y(), card.y() + 2 + 2);
  const QRect prompt = geometry_in_window(label(app.container(), PROMPT));
  QCOMPARE(prompt.y(), bottom_of(id) + 2 + 3);
  const QRect chain = geometry_in_window(shown.chain);
  QCOMPARE(chain.y(), bottom_of(prompt) + 3 + 8);
  const QRect row = geometry_in_window(shown.entry->parentWidget());
  QCOMPARE(row.y(), bottom_of(chain) + 8 + 5);
  const QRect entry = geometry_in_window(shown.entry);
  QCOMPARE(entry.x(), row.x() + 4);
  // A lower limit rather than an exact width, since the entry's own frame and margins come on top
  // of its 18 digits.
  QVERIFY(entry.width() > 18 * QFontMetrics(shown.entry->font()).horizontalAdvance(QLatin1Char('0')));
  QCOMPARE(geometry_in_window(shown.submit).x(), right_of(entry) + 4 + 4);
  const QRect actions = geometry_in_window(shown.show_answer->parentWidget());
  QCOMPARE(actions.y(), bottom_of(row) + 5 + 8);
  // Without the hint's button, the one that shows the answer moves up to its place, 5 from the
  // row's left edge. The row stays centred either way, as the last check tells.
  if (shown.hint) {
    const QRect hint = geometry_in_window(shown.hint);
    QCOMPARE(hint.x(), actions.x() + 5);
    QCOMPARE(geometry_in_window(shown.show_answer).x(), right_of(hint) + 10);
  } else {
    QCOMPARE(geometry_in_window(shown.show_answer).x(), actions.x() + 5);
  }
  for (const QRect& centred : {prompt, chain, row, actions}) QVERIFY(qAbs(centre_x(centred) - 425) <= 1);
}

// The class has Q_OBJECT in a source file, so the output of moc is included below, where the class
// is already defined.
DILIZI_TEST_MAIN(WindowTest)
#include "window_test.moc"
