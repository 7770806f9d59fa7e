// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour button: its darker hover colour, its options, and what it
// does under real mouse events, alone and as the buttons of the window.

#include <QPointer>
#include <QTest>

#include <memory>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"

using namespace dilizi;
using namespace dilizi::testing;

// Where a release lands, from the size of the button it was pressed on.
using ReleasePoint = QPoint (*)(QSize);
// Lets a QTest column carry this function pointer type, as releaseCountsOnlyInsideTheButton_data()
// needs. The macro specialises a Qt template at global scope, so it has to stay outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(ReleasePoint)

namespace {

// A point of the stage where no button is.
constexpr QPoint EMPTY_SPOT(170, 150);

// Two buttons side by side in a window of their own, each counting the
// runs of its action.
struct Stage {
  // Both buttons are children of host, which deletes them, so the raw pointers are valid as long
  // as the Stage is. The actions capture this; a Stage therefore has to stay where it was built.
  explicit Stage(LabelOptions options = blue_button(), bool with_action = true) {
    host.setFixedSize(360, 180);
    other = new ColorButton(
        {.text = QStringLiteral("Diğer"), .background = QStringLiteral("#4CAF50"), .foreground = QStringLiteral("white")},
        [this] { ++other_runs; }, &host);
    other->setGeometry(QRect(QPoint(30, 60), other->sizeHint()));
    std::function<void()> action;
    // Without an action the std::function stays empty and is handed over like that, so the button
    // has to cope with having nothing to call.
    if (with_action) action = [this] { ++runs; };
    target = new ColorButton(std::move(options), std::move(action), &host);
    // No layout manages host, so the size is set by hand to exactly what the button asks for. The
    // edge tests then measure against that size.
    target->setGeometry(QRect(QPoint(180, 60), target->sizeHint()));
  }

  // Shown, with the pointer on it away from both buttons.
  bool show() {
    // Callers wrap show() in QVERIFY, because the mouse steps mean nothing on a window that never
    // came up.
    if (!show_and_expose(host)) return false;
    // Two different points, so that at least one of the moves changes the position, wherever the
    // pointer was before.
    move_pointer(&host, EMPTY_SPOT + QPoint(1, 0));
    move_pointer(&host, EMPTY_SPOT);
    return true;
  }

  // Static, so that it can serve as the constructor's default argument and so that tests can
  // change a copy of the options before any Stage exists.
  static LabelOptions blue_button() {
    return {.text = QStringLiteral("Tamam"),
            .font = helvetica(12, FontStyle::bold),
            .background = QStringLiteral("#2196F3"),
            .foreground = QStringLiteral("white")};
  }

  QWidget host;
  ColorButton* other;
  ColorButton* target;
  int runs = 0;
  int other_runs = 0;
};

}  // namespace

class ColorButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shade_data();
  void shade();

  void mouseSequences_data();
  void mouseSequences();
  void releaseCountsOnlyInsideTheButton_data();
  void releaseCountsOnlyInsideTheButton();
  void otherMouseButtonsDoNothing_data();
  void otherMouseButtonsDoNothing();
  void keysDoNotPressTheButton_data();
  void keysDoNotPressTheButton();

  void callerOptionsReplaceDefaults_data();
  void callerOptionsReplaceDefaults();

  void themeButtonSinksWhilePressedAndComesBackSolid();
  void clickThatReplacesTheScreenDestroysTheButtonCleanly_data();
  void clickThatReplacesTheScreenDestroysTheButtonCleanly();
};

// Qt Test calls init() before each row of each test, not just once for the class, so the call
// below is repeated for each of them.
void ColorButtonTest::init() {
  fail_on_qt_warnings();
}

// Each channel is multiplied by 0.88 and cut, not rounded: F3 is 243, 243 * 0.88 = 213.84, which
// becomes 213 or d5, where rounding would give d6. Text that cannot be split into three hex pieces
// has to come back exactly as it went in.
void ColorButtonTest::shade_data() {
  QTest::addColumn<QString>("colour");
  QTest::addColumn<QString>("shaded");

  QTest::newRow("play button") << "#2196F3" << "#1d84d5";
  QTest::newRow("references button") << "#78909C" << "#697e89";
  QTest::newRow("light theme button") << "#e0e0e0" << "#c5c5c5";
  QTest::newRow("dark theme button") << "#2d2d2d" << "#272727";
  QTest::newRow("upper-case input, lower-case output") << "#FFFFFF" << "#e0e0e0";
  QTest::newRow("black stays black") << "#000000" << "#000000";
  QTest::newRow("small channels keep two digits") << "#0a0b0c" << "#08090a";
  QTest::newRow("colour name unchanged") << "white" << "white";
  // The pieces are characters 1-2, 3-4 and 5-6, so "#abc" splits into "ab", "c" and nothing. It is
  // not widened to six digits as CSS would do.
  QTest::newRow("three digits: blue piece empty") << "#abc" << "#abc";
  QTest::newRow("four digits: blue piece empty") << "#abcd" << "#abcd";
  QTest::newRow("empty text unchanged") << "" << "";
  // A short last piece still counts as a number: "e" is 14, 14 * 0.88 = 12.32, cut to 12 and
  // written with two digits as 0c.
  QTest::newRow("blue piece of one digit") << "#abcde" << "#96b40c";
  QTest::newRow("characters after the seventh ignored") << "#2196F3aa" << "#1d84d5";
  QTest::newRow("first character not examined") << "x2196F3" << "#1d84d5";
  // One bad piece leaves the whole text alone; the valid "12" and "56" are not shaded on their
  // own.
  QTest::newRow("non-hex digit unchanged") << "#12g456" << "#12g456";
}

void ColorButtonTest::shade() {
  QFETCH(QString, colour);
  QFETCH(QString, shaded);
  QCOMPARE(_shade(colour, 0.88), shaded);
}

void ColorButtonTest::mouseSequences_data() {
  // Each step moves the pointer ("onto button", "onto other", "off"),
  // presses or releases button 1 where the pointer is. After each step the
  // button shows its rest or hover colour ("*": either) and a border style.
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("looks");
  QTest::addColumn<bool>("with_action");
  QTest::addColumn<int>("runs");

  QTest::newRow("press and release over it")
      << QStringList{"onto button", "press", "release"}
      << QStringList{"hover raised", "hover sunken", "hover raised"} << true << 1;
  QTest::newRow("moved off before the release")
      << QStringList{"onto button", "press", "off", "release"}
      << QStringList{"hover raised", "hover sunken", "rest raised", "rest raised"} << true << 0;
  // Coming back with the button still held brings the hover colour but not the sunken border, and
  // the release still runs the action. What counts is where the press began and where it ended,
  // not how the button looks at that moment.
  QTest::newRow("moved off and back before the release")
      << QStringList{"onto button", "press", "off", "onto button", "release"}
      << QStringList{"hover raised", "hover sunken", "rest raised", "hover raised", "hover raised"} << true << 1;
  // While the mouse button is held, the widget that was pressed keeps the mouse, so the target
  // shows no hover when the pointer arrives. The colour right after the release is left open with
  // "*".
  QTest::newRow("pressed on another button")
      << QStringList{"onto other", "press", "onto button", "release"}
      << QStringList{"rest raised", "rest raised", "rest raised", "* raised"} << true << 0;
  QTest::newRow("pressed where no button is")
      << QStringList{"off", "press", "onto button", "release"}
      << QStringList{"rest raised", "rest raised", "rest raised", "* raised"} << true << 0;
  QTest::newRow("two clicks run the action twice")
      << QStringList{"onto button", "press", "release", "press", "release", "off"}
      << QStringList{"hover raised", "hover sunken", "hover raised", "hover sunken", "hover raised", "rest raised"}
      << true << 2;
  QTest::newRow("without an action only the look changes")
      << QStringList{"onto button", "press", "release", "off"}
      << QStringList{"hover raised", "hover sunken", "hover raised", "rest raised"} << false << 0;
}

// Plays the steps of one row on a fresh Stage and checks the target after each of them, so a
// failure names the first step that went wrong.
void ColorButtonTest::mouseSequences() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, looks);
  QFETCH(bool, with_action);
  QFETCH(int, runs);
  // The loop reads looks[i] for every step, so the two lists must be equally long.
  QCOMPARE(looks.size(), steps.size());

  Stage stage(Stage::blue_button(), with_action);
  QVERIFY(stage.show());
  // The loop compares with hover_bg() itself, so the value is pinned here first. Otherwise a hover
  // colour equal to the rest colour would pass unnoticed.
  QCOMPARE(stage.target->hover_bg(), QStringLiteral("#1d84d5"));

  // Press and release steps name no place, so the last move is remembered here and they happen
  // there.
  QWidget* pointer_on = &stage.host;
  QPoint pointer_at = EMPTY_SPOT;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const QString& step = steps[i];
    if (step == "onto button" || step == "onto other") {
      pointer_on = step == "onto button" ? stage.target : stage.other;
      pointer_at = pointer_on->rect().center();
      move_pointer(pointer_on, pointer_at);
    } else if (step == "off") {
      pointer_on = &stage.host;
      pointer_at = EMPTY_SPOT;
      move_pointer(pointer_on, pointer_at);
    } else if (step == "press") {
      press(pointer_on, pointer_at);
    } else if (step == "release") {
      release(pointer_on, pointer_at);
    } else {
      QFAIL(qPrintable("unknown step " + step));
    }

    // The first word is the colour and the second the border style: "hover sunken" gives look[0]
    // "hover" and look[1] "sunken".
    const QStringList look = looks[i].split(' ');
    const QString after = QStringLiteral("after step %1 (%2)").arg(i + 1).arg(step);
    if (look[0] != "*") {
      const QString& expected = look[0] == "hover" ? stage.target->hover_bg() : stage.target->normal_bg();
      QVERIFY2(stage.target->background() == expected, qPrintable(after + ": " + stage.target->background()));
    }
    const Relief relief = look[1] == "sunken" ? Relief::sunken : Relief::raised;
    QVERIFY2(stage.target->border().relief == relief, qPrintable(after));
    QCOMPARE(stage.target->border().width, 2);
  }
  // Runs are compared once, after the last step, so the row states the total: two clicks give 2.
  QCOMPARE(stage.runs, runs);
  // The other button never runs either: a release outside it is no click.
  QCOMPARE(stage.other_runs, 0);
  QCOMPARE(stage.other->border().relief, Relief::raised);
}

// Points are functions of the size because it follows from the text and font, unknown when the
// table is built. Pixels count from 0: on a button 80 wide, x = 79 is the last one inside and x =
// 80 is already out. The explicit ReleasePoint conversion is needed because a bare lambda would
// not match the column's type.
void ColorButtonTest::releaseCountsOnlyInsideTheButton_data() {
  QTest::addColumn<ReleasePoint>("where");
  QTest::addColumn<bool>("inside");

  QTest::newRow("x = width") << ReleasePoint([](QSize s) { return QPoint(s.width(), s.height() / 2); }) << false;
  QTest::newRow("x = width - 1") << ReleasePoint([](QSize s) { return QPoint(s.width() - 1, s.height() / 2); })
                                 << true;
  QTest::newRow("y = height") << ReleasePoint([](QSize s) { return QPoint(s.width() / 2, s.height()); }) << false;
  QTest::newRow("y = height - 1") << ReleasePoint([](QSize s) { return QPoint(s.width() / 2, s.height() - 1); })
                                  << true;
  QTest::newRow("bottom right pixel") << ReleasePoint([](QSize s) { return QPoint(s.width() - 1, s.height() - 1); })
                                      << true;
  QTest::newRow("top left pixel") << ReleasePoint([](QSize) { return QPoint(0, 0); }) << true;
  QTest::newRow("x = -1") << ReleasePoint([](QSize s) { return QPoint(-1, s.height() / 2); }) << false;
  QTest::newRow("y = -1") << ReleasePoint([](QSize s) { return QPoint(s.width() / 2, -1); }) << false;
}

void ColorButtonTest::releaseCountsOnlyInsideTheButton() {
  QFETCH(ReleasePoint, where);
  QFETCH(bool, inside);

  Stage stage;
  QVERIFY(stage.show());
  move_pointer(stage.target, stage.target->rect().center());
  press(stage.target, stage.target->rect().center());
  QCOMPARE(stage.target->border().relief, Relief::sunken);
  // The release goes to the target even when the point lies outside it, with coordinates that may
  // be negative, as Qt delivers it to the widget that took the press.
  release(stage.target, where(stage.target->size()));

  QCOMPARE(stage.runs, inside ? 1 : 0);
  QCOMPARE(stage.target->border().relief, Relief::raised);
  // The release alone settles the colour here, since the row has no separate move off the button.
  QCOMPARE(stage.target->background(), inside ? stage.target->hover_bg() : stage.target->normal_bg());
}

void ColorButtonTest::otherMouseButtonsDoNothing_data() {
  QTest::addColumn<Qt::MouseButton>("mouse_button");
  QTest::newRow("right button") << Qt::RightButton;
  QTest::newRow("middle button") << Qt::MiddleButton;
}

void ColorButtonTest::otherMouseButtonsDoNothing() {
  QFETCH(Qt::MouseButton, mouse_button);

  Stage stage;
  QVERIFY(stage.show());
  const QPoint centre = stage.target->rect().center();
  move_pointer(stage.target, centre);
  press(stage.target, centre, mouse_button);
  QCOMPARE(stage.target->border().relief, Relief::raised);
  release(stage.target, centre, mouse_button);
  QCOMPARE(stage.runs, 0);
  QCOMPARE(stage.target->border().relief, Relief::raised);
  // Hovering does not depend on which mouse button is used, so the hover colour has to survive the
  // ignored click.
  QCOMPARE(stage.target->background(), stage.target->hover_bg());
}

void ColorButtonTest::keysDoNotPressTheButton_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::newRow("space") << Qt::Key_Space;
  QTest::newRow("Return") << Qt::Key_Return;
  QTest::newRow("Enter") << Qt::Key_Enter;
}

void ColorButtonTest::keysDoNotPressTheButton() {
  QFETCH(Qt::Key, key);

  Stage stage;
  QVERIFY(stage.show());
  // Like a label, it is never in the focus chain.
  QCOMPARE(stage.target->focusPolicy(), Qt::NoFocus);
  // The key event is sent straight to the button, although it cannot take focus. This checks its
  // key handling apart from the focus policy above.
  QTest::keyClick(stage.target, key);
  QCOMPARE(stage.runs, 0);
  QCOMPARE(stage.target->border().relief, Relief::raised);
}

void ColorButtonTest::callerOptionsReplaceDefaults_data() {
  // -1: the caller leaves the option out.
  QTest::addColumn<int>("pad_x");
  QTest::addColumn<int>("pad_y");
  QTest::addColumn<int>("border_width");
  // Style and cursor travel as int, since the enums have no value meaning "left out"; the expected
  // columns can use the real types.
  QTest::addColumn<int>("relief");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("expected_pad_x");
  QTest::addColumn<int>("expected_pad_y");
  QTest::addColumn<int>("expected_border_width");
  QTest::addColumn<Relief>("expected_relief");
  QTest::addColumn<Qt::CursorShape>("expected_cursor");

  const int raised = static_cast<int>(Relief::raised);
  QTest::newRow("all defaults") << -1 << -1 << -1 << -1 << -1 << 8 << 4 << 2 << Relief::raised
                                << Qt::PointingHandCursor;
  // Zero is a real choice and must replace the default of 8, which is why only negative numbers
  // mean "left out".
  QTest::newRow("horizontal spacing") << 0 << -1 << -1 << -1 << -1 << 0 << 4 << 2 << Relief::raised
                                      << Qt::PointingHandCursor;
  QTest::newRow("vertical spacing") << -1 << 12 << -1 << -1 << -1 << 8 << 12 << 2 << Relief::raised
                                    << Qt::PointingHandCursor;
  QTest::newRow("border width") << -1 << -1 << 5 << -1 << -1 << 8 << 4 << 5 << Relief::raised
                                << Qt::PointingHandCursor;
  QTest::newRow("border style") << -1 << -1 << -1 << static_cast<int>(Relief::groove) << -1 << 8 << 4 << 2
                                << Relief::groove << Qt::PointingHandCursor;
  QTest::newRow("theme button: 1 px solid") << -1 << -1 << 1 << static_cast<int>(Relief::solid) << -1 << 8 << 4 << 1
                                            << Relief::solid << Qt::PointingHandCursor;
  QTest::newRow("cursor") << -1 << -1 << -1 << raised << static_cast<int>(Qt::ArrowCursor) << 8 << 4 << 2
                          << Relief::raised << Qt::ArrowCursor;
}

// Builds the options of one row and checks them at rest, then through a full click, then through a
// press that ends elsewhere.
void ColorButtonTest::callerOptionsReplaceDefaults() {
  QFETCH(int, pad_x);
  QFETCH(int, pad_y);
  QFETCH(int, border_width);
  QFETCH(int, relief);
  QFETCH(int, cursor);
  QFETCH(int, expected_pad_x);
  QFETCH(int, expected_pad_y);
  QFETCH(int, expected_border_width);
  QFETCH(Relief, expected_relief);
  QFETCH(Qt::CursorShape, expected_cursor);

  LabelOptions options = Stage::blue_button();
  if (pad_x >= 0) options.pad_x = pad_x;
  if (pad_y >= 0) options.pad_y = pad_y;
  if (border_width >= 0) options.border_width = border_width;
  if (relief >= 0) options.relief = static_cast<Relief>(relief);
  if (cursor >= 0) options.cursor = static_cast<Qt::CursorShape>(cursor);
  Stage stage(options);
  ColorButton* button = stage.target;

  QCOMPARE(button->pad_x(), expected_pad_x);
  QCOMPARE(button->pad_y(), expected_pad_y);
  QCOMPARE(button->border().width, expected_border_width);
  QCOMPARE(button->border().relief, expected_relief);
  QCOMPARE(button->normal_relief(), expected_relief);
  QCOMPARE(button->cursor().shape(), expected_cursor);
  // The spacing and the border are room around the text.
  const Label bare({.text = options.text, .font = options.font});
  // Both sides count, so the sum is doubled. With the defaults that is 2 * (8 + 2) = 20 wider and
  // 2 * (4 + 2) = 12 taller than the bare text; a border of 5 makes it 26 and 18.
  QCOMPARE(button->sizeHint() - bare.sizeHint(), QSize(2 * (expected_pad_x + expected_border_width),
                                                       2 * (expected_pad_y + expected_border_width)));

  QVERIFY(stage.show());
  const QPoint centre = button->rect().center();
  move_pointer(button, centre);
  press(button, centre);
  QCOMPARE(button->border().relief, Relief::sunken);
  // Pressing changes only the style of the border. Its width stays as given, so the room around
  // the text does not change.
  QCOMPARE(button->border().width, expected_border_width);
  release(button, centre);
  QCOMPARE(button->border().relief, expected_relief);
  // Leaving while held restores the border too.
  press(button, centre);
  move_pointer(&stage.host, EMPTY_SPOT);
  QCOMPARE(button->border().relief, expected_relief);
  release(&stage.host, EMPTY_SPOT);
  QCOMPARE(button->border().relief, expected_relief);
  // Only the first click counts; the second press was released on the host.
  QCOMPARE(stage.runs, 1);
}

void ColorButtonTest::themeButtonSinksWhilePressedAndComesBackSolid() {
  ScriptedDesktop desktop;
  DiliziApp app(desktop, 7);
  QVERIFY(show_and_expose(app));
  move_pointer_away(&app);
  ColorButton* theme = button(app.container(), QStringLiteral("\U0001F319 Koyu Mod"));
  QVERIFY(theme);
  QCOMPARE(theme->border().width, 1);
  QCOMPARE(theme->border().relief, Relief::solid);

  const QPoint centre = theme->rect().center();
  move_pointer(theme, centre);
  QCOMPARE(QColor(theme->background()), QColor("#c5c5c5"));
  press(theme, centre);
  QCOMPARE(theme->border().relief, Relief::sunken);
  QCOMPARE(theme->border().width, 1);
  move_pointer_away(&app);
  QCOMPARE(theme->border().relief, Relief::solid);
  QCOMPARE(QColor(theme->background()), QColor("#e0e0e0"));
  release(&app, QPoint(1, 1));
  QCOMPARE(theme->border().relief, Relief::solid);
  QVERIFY(!app.dark_mode());

  move_pointer(theme, centre);
  press(theme, centre);
  QCOMPARE(theme->border().relief, Relief::sunken);
  QPointer<ColorButton> pressed(theme);
  release(theme, centre);
  // The release rebuilt the screen in the dark theme; the old button goes.
  QVERIFY(app.dark_mode());
  settle();
  QVERIFY(pressed.isNull());
  QCOMPARE(desktop.dialogs().size(), 0);
}

// path lists the buttons to click from the main screen to the one under test, and next_screen is a
// text that the following screen must show. For the last row, Oyna, Orta and Evet open a game, and
// leaving it leads back to the level choice.
void ColorButtonTest::clickThatReplacesTheScreenDestroysTheButtonCleanly_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QString>("clicked");
  QTest::addColumn<QString>("next_screen");

  const QString main = QStringLiteral("DİLİZİ");
  const QString levels = QStringLiteral("Zorluk Seviyesi Seçin");
  const QString lives = QStringLiteral("Canlar aktif olsun mu?");
  const QString game = QStringLiteral("Kelimenin evrim sürecini incele ve son halini tahmin et:");
  QTest::newRow("Oyna") << QStringList{} << "Oyna" << levels;
  // The screen that follows is the main screen again, so its title alone would prove nothing; the
  // null QPointer shows that the screen was really rebuilt.
  QTest::newRow("theme button") << QStringList{} << "\U0001F319 Koyu Mod" << main;
  QTest::newRow("← Ana Ekran") << QStringList{"Oyna"} << "← Ana Ekran" << main;
  QTest::newRow("Zor") << QStringList{"Oyna"} << "Zor" << lives;
  QTest::newRow("Evet") << QStringList{"Oyna", "Zor"} << "Evet" << game;
  QTest::newRow("Hayır") << QStringList{"Oyna", "Kolay"} << "Hayır" << game;
  QTest::newRow("← Çıkış") << QStringList{"Oyna", "Orta", "Evet"} << "← Çıkış" << levels;
}

void ColorButtonTest::clickThatReplacesTheScreenDestroysTheButtonCleanly() {
  QFETCH(QStringList, path);
  QFETCH(QString, clicked);
  QFETCH(QString, next_screen);

  ScriptedDesktop desktop;
  DiliziApp app(desktop, 11);
  QVERIFY(show_and_expose(app));
  move_pointer_away(&app);
  for (const QString& step : path) {
    ColorButton* next = button(app.container(), step);
    QVERIFY2(next, qPrintable(step));
    click(next);
  }
  QPointer<ColorButton> pressed = button(app.container(), clicked);
  QVERIFY(pressed);
  click(pressed);

  QVERIFY(pressed.isNull());
  QVERIFY(label(app.container(), next_screen));
  QCOMPARE(desktop.dialogs().size(), 0);
}

DILIZI_TEST_MAIN(ColorButtonTest)
#include "color_button_test.moc"
