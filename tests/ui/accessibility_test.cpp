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
#include "scripted_platform.h"
#include "window_driver.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

QString role_name(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// One line per object below `root`: its role, name and description, and
// its actions with their keys, indented by depth.
void dump(QAccessibleInterface* object, int depth, QStringList& lines) {
  QString line = QString(depth * 2, u' ') + role_name(object->role());
  for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
    if (const QString text = object->text(kind); !text.isEmpty()) line += " '" + text + "'";
  }
  if (QAccessibleActionInterface* actions = object->actionInterface()) {
    for (const QString& action : actions->actionNames()) {
      line += " " + action + "[" + actions->keyBindingsForAction(action).join(u';') + "]";
    }
  }
  lines << line;
  for (int i = 0; i < object->childCount(); ++i) dump(object->child(i), depth + 1, lines);
}

QStringList tree_of(QWidget* root) {
  QStringList lines;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(root);
  for (int i = 0; i < top->childCount(); ++i) dump(top->child(i), 0, lines);
  return lines;
}

QAccessibleInterface* find(QWidget* root, QAccessible::Role role, const QString& name) {
  std::function<QAccessibleInterface*(QAccessibleInterface*)> search = [&](QAccessibleInterface* object) {
    if (object->role() == role && object->text(QAccessible::Name) == name) return object;
    for (int i = 0; i < object->childCount(); ++i) {
      if (QAccessibleInterface* found = search(object->child(i))) return found;
    }
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  return search(QAccessible::queryAccessibleInterface(root));
}

// Presses `name` through its accessible action, as an assistive tool does.
void press(QWidget* root, const QString& name) {
  QAccessibleInterface* control = find(root, QAccessible::PushButton, name);
  QVERIFY2(control, qPrintable(name));
  control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QString spoken_chain(const std::vector<std::string>& forms) {
  QStringList spoken;
  for (const std::string& form : forms) spoken << from_utf8(form);
  return spoken.join(QStringLiteral(", sonra ")) + QStringLiteral(", sonra ?");
}

// Who has the keyboard focus, with its accessible name and description:
// what a screen reader reads when the focus moves.
QString focused() {
  QWidget* widget = QApplication::focusWidget();
  if (!widget) return QStringLiteral("nobody");
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
  return object->text(QAccessible::Name) + ": " + object->text(QAccessible::Description);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void spokenTextLeavesOutPictographs_data();
  void spokenTextLeavesOutPictographs();
  void eachScreenIsNamedWithPressActionsAndKeys_data();
  void eachScreenIsNamedWithPressActionsAndKeys();
  void gameScreenTellsTheCard();
  void pressRunsTheClickAfterTheCallAndOnlyOnItsOwnScreen();
  void linkIsPressedThroughItsAction();
  void entryTakingTheFocusTellsTheChainOfEachCard();

 private:
  std::unique_ptr<ScriptedPlatform> platform_;
  std::unique_ptr<DiliziApp> app_;
};

void AccessibilityTest::init() {
  fail_on_qt_warnings();
  QVERIFY(open_window(platform_, app_, 1923));
  app_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(app_.get()));
}

void AccessibilityTest::cleanup() { close_window(platform_, app_); }

void AccessibilityTest::spokenTextLeavesOutPictographs_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("moon") << "🌙 Koyu Mod" << "Koyu Mod";
  QTest::newRow("sun with variation selector") << "☀️ Açık Mod" << "Açık Mod";
  QTest::newRow("light bulb") << "💡 İpucu Al (Tüm Adımları Göster)" << "İpucu Al (Tüm Adımları Göster)";
  QTest::newRow("question mark ornament") << "❓ Cevabı Göster" << "Cevabı Göster";
  QTest::newRow("page") << "📄 PDF'i İndir" << "PDF'i İndir";
  QTest::newRow("heart") << "❤️ Can: 3" << "Can: 3";
  QTest::newRow("back arrow") << "← Ana Ekran" << "Ana Ekran";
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
  QTest::addColumn<std::function<void(DiliziApp&)>>("show");
  QTest::addColumn<QStringList>("tree");
  const QString theme_light = "  Button 'Koyu Mod' 'Kısayol: Ctrl+T' Press[Ctrl+T]";
  QTest::newRow("main") << std::function<void(DiliziApp&)>([](DiliziApp&) {})
                        << QStringList{"Grouping", theme_light, "Grouping", "  StaticText 'DİLİZİ'",
                                       "Button 'Oyna' 'Kısayol: Return veya Enter veya O' Press[Return;Enter;O]",
                                       "Button 'Kaynakça' 'Kısayol: K' Press[K]"};
  QTest::newRow("main, dark") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.toggle_theme(); })
                              << QStringList{"Grouping",
                                             "  Button 'Açık Mod' 'Kısayol: Ctrl+T' Press[Ctrl+T]",
                                             "Grouping",
                                             "  StaticText 'DİLİZİ'",
                                             "Button 'Oyna' 'Kısayol: Return veya Enter veya O' "
                                             "Press[Return;Enter;O]",
                                             "Button 'Kaynakça' 'Kısayol: K' Press[K]"};
  QTest::newRow("levels") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.show_difficulty_selection(); })
                          << QStringList{"Grouping",
                                         theme_light,
                                         "Grouping",
                                         "  Button 'Ana Ekran' 'Kısayol: Esc veya Alt+Left' Press[Esc;Alt+Left]",
                                         "StaticText 'Zorluk Seviyesi Seçin'",
                                         "Button 'Kolay' 'Kısayol: 1 veya K' Press[1;K]",
                                         "Button 'Orta' 'Kısayol: 2 veya O' Press[2;O]",
                                         "Button 'Zor' 'Kısayol: 3 veya Z' Press[3;Z]"};
  QTest::newRow("lives") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.ask_lives_option("orta"); })
                         << QStringList{"Grouping",
                                        theme_light,
                                        "Grouping",
                                        "  StaticText 'Canlar aktif olsun mu?'",
                                        "  StaticText 'Kolay: 10 Can, Orta: 5 Can, Zor: 3 Can'",
                                        "  Grouping",
                                        "    Button 'Evet' 'Kısayol: E' Press[E]",
                                        "    Button 'Hayır' 'Kısayol: H' Press[H]"};
  QTest::newRow("references") << std::function<void(DiliziApp&)>([](DiliziApp& app) { app.show_references(); })
                              << QStringList{"Grouping",
                                             theme_light,
                                             "Grouping",
                                             "  Button 'Geri' 'Kısayol: Esc veya Alt+Left' Press[Esc;Alt+Left]",
                                             "StaticText 'Kaynakça'",
                                             "Grouping",
                                             "  Link 'https://www.nisanyansozluk.com' 'Kısayol: 1' Press[1]",
                                             "  Link 'https://www.etimolojiturkce.com' 'Kısayol: 2' Press[2]",
                                             "  Grouping",
                                             "    StaticText 'kadimsoz_etimoloji_sozlukleri.pdf'",
                                             "    Button 'PDF'i İndir' 'Kısayol: P' Press[P]"};
}

void AccessibilityTest::eachScreenIsNamedWithPressActionsAndKeys() {
  QFETCH(std::function<void(DiliziApp&)>, show);
  QFETCH(QStringList, tree);
  show(*app_);
  settle();
  QCOMPARE(tree_of(app_->container()), tree);
}

void AccessibilityTest::gameScreenTellsTheCard() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  QVERIFY(advance_to_card_offering_hint(app));
  const auto expected_tree = [&app] {
    const GameState& game = app.game();
    const QString chain = spoken_chain(game.visible_steps());
    const QString lives = QStringLiteral("Can: %1").arg(game.lives());
    const QString remaining = QString::number(game.remaining_count());
    QStringList tree{
        "Grouping",
        "  Button 'Koyu Mod' 'Kısayol: Ctrl+T' Press[Ctrl+T]",
        "Grouping",
        "  Button 'Çıkış' 'Kısayol: Alt+Left' Press[Alt+Left]",
        "  StaticText 'Seviye: ZOR, Kalan: " + remaining + "'",
        "  StaticText '" + lives + "'",
        QStringLiteral("Grouping 'Kart %1: %2 %3. Seviye: ZOR, kalan kart: %4.'")
            .arg(game.card_number())
            .arg(chain, lives, remaining),
        QStringLiteral("  StaticText 'ID: #%1'").arg(game.card_number()),
        "  StaticText 'Kelimenin evrim sürecini incele ve son halini tahmin et:'",
        "  StaticText '" + chain + "'",
        "  Grouping",
        "    EditableText 'Tahmin' '" + chain + "' SetFocus[]",
        "    Button 'Tahmin Et' Press[]",
        "  Grouping",
    };
    if (game.hint_offered()) tree << "    Button 'İpucu Al (Tüm Adımları Göster)' 'Kısayol: Ctrl+I' Press[Ctrl+I]";
    tree << "    Button 'Cevabı Göster' 'Kısayol: Ctrl+G' Press[Ctrl+G]";
    return tree;
  };
  QCOMPARE(tree_of(app.container()), expected_tree());
  QCOMPARE(app.game().visible_steps().size(), std::size_t{1});

  press(app.container(), QStringLiteral("İpucu Al (Tüm Adımları Göster)"));
  settle();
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
  platform_->answer_yes_no(false);
  press(app.container(), QStringLiteral("Cevabı Göster"));
  QCOMPARE(platform_->dialogs().size(), 0);
  settle();
  QCOMPARE(platform_->take_dialogs(),
           QList<Dialog>{Dialog({Dialog::Kind::question, "Emin misin?", "Cevabı görmek istediğinizden emin misiniz?"})});
}

void AccessibilityTest::linkIsPressedThroughItsAction() {
  app_->show_references();
  settle();
  QAccessibleInterface* link = find(app_->container(), QAccessible::Link, "https://www.etimolojiturkce.com");
  QVERIFY(link);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  settle();
  QCOMPARE(platform_->opened_addresses(), QStringList{"https://www.etimolojiturkce.com"});
}

void AccessibilityTest::entryTakingTheFocusTellsTheChainOfEachCard() {
  // The AT-SPI test hears the focus events themselves; here the focus and
  // what it carries are checked at each new card and after the hint.
  DiliziApp& app = *app_;
  const auto chain_on_show = [&app] { return "Tahmin: " + spoken_chain(app.game().visible_steps()); };
  QVERIFY(open_game(app, "Zor", "Hayır"));
  QCOMPARE(focused(), chain_on_show());
  const std::size_t first_card = app.game().card_number();
  QVERIFY(guess(app, from_utf8(app.game().answer())));
  QVERIFY(app.game().card_number() != first_card);
  QCOMPARE(focused(), chain_on_show());

  QVERIFY(advance_to_card_offering_hint(app));
  press(app.container(), QStringLiteral("İpucu Al (Tüm Adımları Göster)"));
  settle();
  QVERIFY(app.game().hint_used());
  QCOMPARE(focused(), chain_on_show());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
