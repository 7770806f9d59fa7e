// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader meets on each screen: the accessible tree of the
// window, as Qt hands it to the platform's accessibility bridge, its
// "Press" actions and the focus events that make a listener hear a card.

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QMetaEnum>
#include <QTest>

#include <functional>

#include "accessibility.h"
#include "dilizi_app.h"
#include "guess_entry.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

// Gives the enum's own key, which is what the expected trees are written in. PushButton and Button
// share one value, so a control that press() looks up as PushButton is printed as "Button".
QString role_name(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// One line per object below `root`: its role, name and description, and
// its actions with their keys, indented by depth.
void dump(QAccessibleInterface* object, int depth, QStringList& lines) {
  // Two spaces for each level, so the indentation alone shows which object holds which.
  QString line = QString(depth * 2, u' ') + role_name(object->role());
  for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
    // Empty texts are left out: an object without a name or description prints as its bare role,
    // such as "Grouping". With both present the name comes first.
    if (const QString text = object->text(kind); !text.isEmpty()) line += " '" + text + "'";
  }
  // Objects that offer no actions may return null here, as static text does, and then their line
  // ends after the texts.
  if (QAccessibleActionInterface* actions = object->actionInterface()) {
    for (const QString& action : actions->actionNames()) {
      // The bindings stand in brackets joined by semicolons, so "Press[;;K]" has two empty fields
      // before its key. An action without any keys still prints, as "Press[]".
      line += " " + action + "[" + actions->keyBindingsForAction(action).join(u';') + "]";
    }
  }
  // Added before the children are visited, so a parent always stands right above what it holds.
  lines << line;
  for (int i = 0; i < object->childCount(); ++i) dump(object->child(i), depth + 1, lines);
}

// The root itself is not printed. Its children start at depth 0, which is why the expected trees
// begin with an unindented "Grouping".
QStringList tree_of(QWidget* root) {
  QStringList lines;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(root);
  for (int i = 0; i < top->childCount(); ++i) dump(top->child(i), 0, lines);
  return lines;
}

// Depth first, parents before children, and the first object with exactly this role and name wins.
// Returns null if there is none, so callers check before they use it.
QAccessibleInterface* find(QWidget* root, QAccessible::Role role, const QString& name) {
  // A std::function rather than a plain lambda, because the search calls itself and needs a name
  // it can capture.
  std::function<QAccessibleInterface*(QAccessibleInterface*)> search = [&](QAccessibleInterface* object) {
    if (object->role() == role && object->text(QAccessible::Name) == name) return object;
    for (int i = 0; i < object->childCount(); ++i) {
      if (QAccessibleInterface* found = search(object->child(i))) return found;
    }
    // The cast keeps the deduced return type the same as in the returns above; a bare nullptr
    // would have a type of its own and not compile.
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  return search(QAccessible::queryAccessibleInterface(root));
}

// Presses `name` through its accessible action, as an assistive tool does.
void press(QWidget* root, const QString& name) {
  QAccessibleInterface* control = find(root, QAccessible::PushButton, name);
  // On failure this leaves only press(), not the test that called it. It keeps the next line from
  // going through a null pointer.
  QVERIFY2(control, qPrintable(name));
  control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The forms in order, with the word for "then" between them and a question mark for the one to
// guess: "alma" and "almıla" give "alma, sonra almıla, sonra ?".
QString spoken_chain(const std::vector<std::string>& forms) {
  QStringList spoken;
  for (const std::string& form : forms) spoken << from_utf8(form);
  return spoken.join(QStringLiteral(", sonra ")) + QStringLiteral(", sonra ?");
}

// Who has the keyboard focus, with its accessible name and description:
// what a screen reader reads when the focus moves.
QString focused() {
  // Null when no widget of the application has the focus. The answer "nobody" then makes a
  // comparison fail with a readable text instead of a crash.
  QWidget* widget = QApplication::focusWidget();
  if (!widget) return QStringLiteral("nobody");
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
  // The separator is there even when the description is empty, so a label that has only a name
  // reads as the name followed by ": ".
  return object->text(QAccessible::Name) + ": " + object->text(QAccessible::Description);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot with a twin ending in _data once
// for each row that the twin adds. The window and the scripted platform, app_ and platform_, come
// from the base class.
class AccessibilityTest : public WindowTestCase {
  Q_OBJECT

 public:
  // The tests read QApplication::focusWidget(), which has something to report only while a window
  // of the application is active.
  AccessibilityTest() : WindowTestCase(1923, Activation::active) {}

 private slots:
  void spokenTextLeavesOutPictographs_data();
  void spokenTextLeavesOutPictographs();
  void eachScreenIsNamedWithPressActionsAndKeys_data();
  void eachScreenIsNamedWithPressActionsAndKeys();
  void windowIsAFrameNamedByItsTitle();
  void gameScreenTellsTheCard();
  void pressRunsTheClickAfterTheCallAndOnlyOnItsOwnScreen();
  void linkIsPressedThroughItsAction();
  void entryTakingTheFocusTellsEachCard();
  void newEntryTellsNoChangeBeforeItsFocus();
  void entryReadsAndEditsItsTextAsQtsOwnLineEdit();
};

// Three rules are covered: leading symbols go along with the space after them, the arrow between
// forms becomes ", sonra ", and the bar between facts becomes a comma. Plain words must come
// through untouched.
void AccessibilityTest::spokenTextLeavesOutPictographs_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("moon") << "🌙 Koyu Mod" << "Koyu Mod";
  // The sun is followed by an invisible variation selector. Both have to go, or the spoken text
  // would begin with a character nobody sees and differ from the expected one.
  QTest::newRow("sun with variation selector") << "☀️ Açık Mod" << "Açık Mod";
  QTest::newRow("light bulb") << "💡 İpucu Al (Tüm Adımları Göster)" << "İpucu Al (Tüm Adımları Göster)";
  // The ornament is dropped, but the ordinary question mark, which stands for the form to guess,
  // is kept in the chain rows and in the row where it is alone.
  QTest::newRow("question mark ornament") << "❓ Cevabı Göster" << "Cevabı Göster";
  QTest::newRow("page") << "📄 PDF'i İndir" << "PDF'i İndir";
  QTest::newRow("heart") << "❤️ Can: 3" << "Can: 3";
  QTest::newRow("back arrow") << "← Ana Ekran" << "Ana Ekran";
  // The double spaces around the arrow vanish with it, leaving a single space after the comma.
  QTest::newRow("chain before the hint") << "alma  ➔  ?" << "alma, sonra ?";
  QTest::newRow("chain after the hint") << "alma  ➔  almıla  ➔  ?" << "alma, sonra almıla, sonra ?";
  QTest::newRow("facts in a row") << "Kolay: 10 Can | Orta: 5 Can | Zor: 3 Can" << "Kolay: 10 Can, Orta: 5 Can, Zor: 3 Can";
  QTest::newRow("plain words") << "Tahmin Et" << "Tahmin Et";
  QTest::newRow("dotted capitals") << "DİLİZİ" << "DİLİZİ";
  QTest::newRow("question mark alone") << "?" << "?";
  QTest::newRow("empty") << "" << "";
}

void AccessibilityTest::spokenTextLeavesOutPictographs() {
  QFETCH(QString, shown);
  QFETCH(QString, spoken);
  QCOMPARE(spoken_text(shown), spoken);
}

void AccessibilityTest::eachScreenIsNamedWithPressActionsAndKeys_data() {
  // Each row holds the call that leads from the opening screen to the one under test. The lambdas
  // are wrapped in std::function explicitly because Qt Test wants a row's value to have exactly
  // the column's type.
  QTest::addColumn<std::function<void(DiliziApp&)>>("show");
  QTest::addColumn<QStringList>("tree");
  QTest::addColumn<QString>("focus");
  // The button is named after the mode it switches to, not the one in force: "Koyu Mod" while the
  // light theme is on, "Açık Mod" after toggle_theme(). The leading spaces place it inside the
  // first grouping.
  const QString theme_light = "  Button 'Koyu Mod' Press[;;Ctrl+T]";
  // The label gives one key for each control, while the button's own binding lists the
  // alternatives too: "Enter" here, "Enter veya O" on the button.
  const QString main_light = "DİLİZİ ana ekranı. Oyna: Enter; Kaynakça: K; Koyu Mod: Ctrl+T";
  // Nothing to call: the application opens on this screen.
  QTest::newRow("main") << std::function<void(DiliziApp&)>([](DiliziApp&) {})
                        << QStringList{"Grouping", theme_light, "Grouping", "  StaticText '" + main_light + "'",
                                       "Button 'Oyna' Press[;;Enter veya O]", "Button 'Kaynakça' Press[;;K]"}
                        << main_light;
  const QString main_dark = "DİLİZİ ana ekranı. Oyna: Enter; Kaynakça: K; Açık Mod: Ctrl+T";
  QTest::newRow("main, dark") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.toggle_theme(); })
                              << QStringList{"Grouping", "  Button 'Açık Mod' Press[;;Ctrl+T]", "Grouping",
                                             "  StaticText '" + main_dark + "'", "Button 'Oyna' Press[;;Enter veya O]",
                                             "Button 'Kaynakça' Press[;;K]"}
                              << main_dark;
  const QString levels = "Zorluk Seviyesi Seçin. Ana Ekran: Esc; Kolay: 1; Orta: 2; Zor: 3; Koyu Mod: Ctrl+T";
  QTest::newRow("levels") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.show_difficulty_selection(); })
                          << QStringList{"Grouping",
                                         theme_light,
                                         "Grouping",
                                         "  Button 'Ana Ekran' Press[;;Esc veya Alt+Sol ok]",
                                         "StaticText '" + levels + "'",
                                         "Button 'Kolay' Press[;;1 veya K]",
                                         "Button 'Orta' Press[;;2 veya O]",
                                         "Button 'Zor' Press[;;3 veya Z]"}
                          << levels;
  // The bars between the facts are spoken as commas, both in this label and in the static text of
  // its own further down.
  const QString lives =
      "Canlar aktif olsun mu? Kolay: 10 Can, Orta: 5 Can, Zor: 3 Can. Evet: E; Hayır: H; Koyu Mod: Ctrl+T";
  QTest::newRow("lives") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.ask_lives_option("orta"); })
                         << QStringList{"Grouping",
                                        theme_light,
                                        "Grouping",
                                        "  StaticText '" + lives + "'",
                                        "  StaticText 'Kolay: 10 Can, Orta: 5 Can, Zor: 3 Can'",
                                        "  Grouping",
                                        "    Button 'Evet' Press[;;E]",
                                        "    Button 'Hayır' Press[;;H]"}
                         << lives;
  const QString references =
      "Kaynakça. Geri: Esc; https://www.nisanyansozluk.com: 1; https://www.etimolojiturkce.com: 2; "
      "PDF'i İndir: P; Koyu Mod: Ctrl+T";
  // The addresses have the role Link, not Button, so press() cannot find them; they have to be
  // looked up by their own role.
  QTest::newRow("references") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.show_references(); })
                              << QStringList{"Grouping",
                                             theme_light,
                                             "Grouping",
                                             "  Button 'Geri' Press[;;Esc veya Alt+Sol ok]",
                                             "StaticText '" + references + "'",
                                             "Grouping",
                                             "  Link 'https://www.nisanyansozluk.com' Press[;;1]",
                                             "  Link 'https://www.etimolojiturkce.com' Press[;;2]",
                                             "  Grouping",
                                             "    StaticText 'kadimsoz_etimoloji_sozlukleri.pdf'",
                                             "    Button 'PDF'i İndir' Press[;;P]"}
                              << references;
}

// Every screen hands the keyboard focus to the label that tells where the
// player is and what each key does: what a screen reader says as it opens.
void AccessibilityTest::eachScreenIsNamedWithPressActionsAndKeys() {
  QFETCH(std::function<void(DiliziApp&)>, show);
  QFETCH(QStringList, tree);
  QFETCH(QString, focus);
  show(*app_);
  settle();
  // The whole list is compared, so an object that is missing, added, renamed or moved to another
  // level fails the row.
  QCOMPARE(tree_of(app_->container()), tree);
  // The ending ": " is the separator of focused() with nothing after it: the label says everything
  // in its name and has no description.
  QCOMPARE(focused(), focus + ": ");
}

void AccessibilityTest::windowIsAFrameNamedByItsTitle() {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(app_.get());
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("DİLİZİ"));
}

void AccessibilityTest::gameScreenTellsTheCard() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  // The hint is not on offer for every card, and the test presses its button below.
  QVERIFY(advance_to_card_offering_hint(app));
  // Reads the game anew at each call, so the same lambda gives the tree expected before the hint
  // and the one expected after it.
  const auto expected_tree = [&app] {
    const GameState& game = app.game();
    const QString chain = spoken_chain(game.visible_steps());
    const QString lives = QStringLiteral("Can: %1").arg(game.lives());
    // For example "alma, sonra ?, Kart 7, ZOR, kalan 12, can 3".
    const QString remaining = QString::number(game.remaining_count());
    // The entry says it all, since it has the focus: the forms, the card,
    // the level, the cards left and the lives.
    const QString card = QStringLiteral("%1, Kart %2, ZOR, kalan %3, can %4")
                             .arg(chain)
                             .arg(game.card_number())
                             .arg(remaining)
                             .arg(game.lives());
    // The chain appears twice, as a static text and at the start of the entry's description, and
    // both must follow the game.
    QStringList tree{
        "Grouping",
        "  Button 'Koyu Mod' Press[;;Ctrl+T]",
        "Grouping",
        "  Button 'Çıkış' Press[;;Alt+Sol ok]",
        "  StaticText 'Seviye: ZOR, Kalan: " + remaining + "'",
        "  StaticText '" + lives + "'",
        "Grouping",
        QStringLiteral("  StaticText 'ID: #%1'").arg(game.card_number()),
        "  StaticText 'Kelimenin evrim sürecini incele ve son halini tahmin et:'",
        "  StaticText '" + chain + "'",
        "  Grouping",
        "    EditableText 'Tahmin' '" + card + "' SetFocus[]",
        "    Button 'Tahmin Et' Press[]",
        "  Grouping",
    };
    if (game.hint_offered()) tree << "    Button 'İpucu Al (Tüm Adımları Göster)' Press[;;Ctrl+I]";
    tree << "    Button 'Cevabı Göster' Press[;;Ctrl+G]";
    return tree;
  };
  QCOMPARE(tree_of(app.container()), expected_tree());
  // One form before the hint and at least two after it: the second comparison therefore checks a
  // chain that has really changed.
  QCOMPARE(app.game().visible_steps().size(), std::size_t{1});

  press(app.container(), QStringLiteral("İpucu Al (Tüm Adımları Göster)"));
  settle();
  // Needed because the expected tree follows the game. Had the press done nothing, both sides
  // would be unchanged and the comparison below would still pass.
  QVERIFY(app.game().hint_used());
  QVERIFY(app.game().visible_steps().size() >= 2);
  QCOMPARE(tree_of(app.container()), expected_tree());
}

void AccessibilityTest::pressRunsTheClickAfterTheCallAndOnlyOnItsOwnScreen() {
  DiliziApp& app = *app_;
  // The caller waits for the call to return; the action comes after it.
  press(app.container(), QStringLiteral("Oyna"));
  QVERIFY(button(app.container(), "Oyna"));
  settle();
  QVERIFY(button(app.container(), "Kolay"));

  // Two presses in a row: the first changes the screen, so the second
  // button is no longer on show when its turn comes, and does nothing.
  press(app.container(), QStringLiteral("Zor"));
  press(app.container(), QStringLiteral("Kolay"));
  settle();
  QVERIFY(button(app.container(), "Evet"));
  QCOMPARE(app.game().game_level(), std::optional<std::string>("zor"));

  // The dialog that a press opens comes after the call as well.
  press(app.container(), QStringLiteral("Evet"));
  settle();
  desktop_->answer_yes_no(false);
  press(app.container(), QStringLiteral("Cevabı Göster"));
  QCOMPARE(desktop_->dialogs().size(), 0);
  settle();
  QCOMPARE(desktop_->take_dialogs(),
           QList<Dialog>{Dialog({Dialog::Kind::question, "Emin misin?", "Cevabı görmek istediğinizden emin misiniz?"})});
}

void AccessibilityTest::linkIsPressedThroughItsAction() {
  app_->show_references();
  settle();
  QAccessibleInterface* link = find(app_->container(), QAccessible::Link, "https://www.etimolojiturkce.com");
  QVERIFY(link);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  settle();
  QCOMPARE(desktop_->opened_addresses(), QStringList{"https://www.etimolojiturkce.com"});
}

void AccessibilityTest::entryTakingTheFocusTellsEachCard() {
  // The AT-SPI test hears the focus events themselves; here the focus and
  // what it carries are checked at each new card and after the hint.
  DiliziApp& app = *app_;
  // Without lives counted, the card says nothing of them.
  const auto chain_on_show = [&app] {
    // "Tahmin: " is the entry's name and the separator from focused(). What follows is its
    // description, ending at the cards left because this game is opened with "Hayır".
    const GameState& game = app.game();
    return QStringLiteral("Tahmin: %1, Kart %2, ZOR, kalan %3")
        .arg(spoken_chain(game.visible_steps()))
        .arg(game.card_number())
        .arg(game.remaining_count());
  };
  QVERIFY(open_game(app, "Zor", "Hayır"));
  QCOMPARE(focused(), chain_on_show());
  const std::size_t first_card = app.game().card_number();
  QVERIFY(guess(app, from_utf8(app.game().answer())));
  // A right guess must bring a different card; otherwise the next check would only repeat the one
  // before it.
  QVERIFY(app.game().card_number() != first_card);
  QCOMPARE(focused(), chain_on_show());

  QVERIFY(advance_to_card_offering_hint(app));
  press(app.container(), QStringLiteral("İpucu Al (Tüm Adımları Göster)"));
  settle();
  QVERIFY(app.game().hint_used());
  QCOMPARE(focused(), chain_on_show());
}

void AccessibilityTest::newEntryTellsNoChangeBeforeItsFocus() {
  // A screen reader takes the first event of a new object for the moment
  // it comes into focus. Qt announces a change of a widget's accessible
  // name or description as it is made, so the entry keeps both out of
  // those properties, and a screen reader reads them when the focus comes;
  // the AT-SPI test hears the focus event come first in the real program.
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Kolay", "Evet"));
  // The window hands out a plain QLineEdit pointer, but describe_card() belongs to GuessEntry.
  auto* entry = qobject_cast<GuessEntry*>(app.guess_entry());
  QVERIFY(entry);
  QVERIFY(entry->accessibleName().isEmpty());
  QVERIFY(entry->accessibleDescription().isEmpty());
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(entry);
  // The name is there for whoever asks the accessible object, although the widget's own property
  // is empty.
  QCOMPARE(object->text(QAccessible::Name), QStringLiteral("Tahmin"));
  QVERIFY(object->text(QAccessible::Description).startsWith(spoken_chain(app.game().visible_steps())));

  // The new description replaces the old one whole, and the interface fetched earlier reads it
  // without being queried again.
  entry->describe_card(QStringLiteral("yıl, sonra ?, Kart 2"));
  QCOMPARE(object->text(QAccessible::Description), QStringLiteral("yıl, sonra ?, Kart 2"));
}

void AccessibilityTest::entryReadsAndEditsItsTextAsQtsOwnLineEdit() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Orta", "Hayır"));
  QLineEdit* entry = app.guess_entry();
  QVERIFY(entry);
  type_text(entry, QStringLiteral("çiçek"));
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(entry);
  QCOMPARE(object->role(), QAccessible::EditableText);
  QVERIFY(object->state().editable && object->state().focused);
  QCOMPARE(object->text(QAccessible::Value), QStringLiteral("çiçek"));

  QAccessibleTextInterface* text = object->textInterface();
  QVERIFY(text);
  QCOMPARE(text->characterCount(), 5);
  QCOMPARE(text->cursorPosition(), 5);
  // The end is exclusive: positions 1 and 2 of "çiçek" are "iç". The selection and the replacement
  // further down count the same way.
  QCOMPARE(text->text(1, 3), QStringLiteral("iç"));
  int start = -1;
  int end = -1;
  text->setCursorPosition(1);
  QCOMPARE(entry->cursorPosition(), 1);
  // The offset -2 stands for the cursor, just put at 1, so the character there is "i", from 1 to
  // 2.
  QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("i"));
  QCOMPARE(std::pair(start, end), std::pair(1, 2));
  QCOMPARE(text->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("ç"));
  QCOMPARE(text->textAfterOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("ç"));
  // The letters before and after the cursor are both "ç"; the range shows that this one is the
  // second.
  QCOMPARE(std::pair(start, end), std::pair(2, 3));
  QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("çiçek"));
  // After the last letter, where a screen reader asks as the player types:
  // nothing, at once (Qt 6.4's own answer there never returns).
  for (const int end_of_text : {5, -1}) {
    for (const auto boundary : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
      QCOMPARE(text->textAtOffset(end_of_text, boundary, &start, &end), QString());
      // An empty range at the end, and not the 0 to 5 of an earlier answer left in the variables.
      QCOMPARE(std::pair(start, end), std::pair(5, 5));
    }
  }
  // Each character lies on the entry, after the one before it.
  const QRect on_screen(entry->mapToGlobal(QPoint(0, 0)), entry->size());
  QRect before;
  for (int offset = 0; offset < 5; ++offset) {
    const QRect rect = text->characterRect(offset);
    QVERIFY2(on_screen.contains(rect), qPrintable(QString::number(offset)));
    // QRect::right() is the last pixel inside, so a neighbour that touches starts at right() + 1.
    // One pixel of overlap is allowed for rounding: after a character covering 10 to 17, the next
    // may start at 16, 17 or 18.
    if (offset > 0) QVERIFY(rect.left() >= before.right() - 1 && rect.left() <= before.right() + 1);
    // The way back: a point just inside the character's left edge must give its own offset again,
    // not that of its neighbour.
    QCOMPARE(text->offsetAtPoint(QPoint(rect.left() + 1, rect.center().y())), offset);
    before = rect;
  }
  // Offset 5 is past the last letter, where there is no character to have a place.
  QVERIFY(text->characterRect(5).isEmpty());

  text->setSelection(0, 1, 3);
  QCOMPARE(entry->selectedText(), QStringLiteral("iç"));
  // Takes out "iç" and leaves "ç" and "ek" around the new text. The capitals go in as given,
  // without any change of case.
  object->editableTextInterface()->replaceText(1, 3, QStringLiteral("ICI"));
  QCOMPARE(entry->text(), QStringLiteral("çICIek"));
}

DILIZI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
