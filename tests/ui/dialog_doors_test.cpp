// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Nothing of the window acts while a modal dialog or a popup menu waits.
// From inside the dialog's own event loop, as a screen reader or a second
// keyboard would, every button of the screen behind is pressed through its
// accessible action, or every key of that screen is sent; then the dialog
// ends as the user ends it. Nothing may have changed in the meantime, and
// no second dialog may have come. A command that got through would also
// free the widget whose handler opened the dialog while that handler still
// runs on it, which the sanitizer build catches.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "keyboard.h"
#include "references.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

using Kind = Dialog::Kind;

// The ways into the window that a waiting dialog must keep shut.
enum class Door { accessible_press, window_keys };

// What the window shows and holds, and what it has asked the desktop for.
struct Seen {
  QStringList texts;
  QString entry_text;
  std::optional<PoolItem> card;
  int lives;
  std::size_t remaining;
  bool hint_used;
  qsizetype dialogs;
  qsizetype addresses;

  friend bool operator==(const Seen&, const Seen&) = default;
};

char* toString(const Seen& seen) {
  return qstrdup(qPrintable(QStringLiteral("[%1] entry \"%2\", card %3, lives %4, remaining %5, hint %6, "
                                           "%7 dialogs, %8 addresses")
                                .arg(seen.texts.join(QStringLiteral(" | ")), seen.entry_text)
                                .arg(seen.card ? static_cast<qlonglong>(seen.card->position) : -1)
                                .arg(seen.lives)
                                .arg(seen.remaining)
                                .arg(seen.hint_used)
                                .arg(seen.dialogs)
                                .arg(seen.addresses)));
}

Seen seen(DiliziApp& app, const ScriptedDesktop& desktop) {
  const GameState& game = app.game();
  const QLineEdit* entry = app.guess_entry();
  return {shown_texts(app.container()),
          entry ? entry->text() : QString(),
          game.current_item(),
          game.lives(),
          game.remaining_count(),
          game.hint_used(),
          desktop.dialogs().size(),
          desktop.opened_addresses().size()};
}

// Every control of `root` that a screen reader can press.
QList<QAccessibleInterface*> pressable(QWidget* root) {
  QList<QAccessibleInterface*> found;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* object) {
    if (QAccessibleActionInterface* actions = object->actionInterface()) {
      if (actions->actionNames().contains(QAccessibleActionInterface::pressAction())) found << object;
    }
    for (int i = 0; i < object->childCount(); ++i) walk(object->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(root));
  return found;
}

// Every key that the controls of `root` answer to, and Return in the entry.
QList<QKeyCombination> keys_on_show(DiliziApp& app) {
  QList<QKeyCombination> keys;
  for (Label* control : app.container()->findChildren<Label*>()) {
    for (const QKeySequence& key : keys_of(control)) keys << key[0];
  }
  if (app.guess_entry()) keys << QKeyCombination(Qt::Key_Return);
  return keys;
}

// Knocks on `door` of every control on show, as from outside the dialog.
void knock(DiliziApp& app, Door door) {
  if (door == Door::accessible_press) {
    for (QAccessibleInterface* control : pressable(app.container())) {
      if (control->isValid()) control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    return;
  }
  for (const QKeyCombination key : keys_on_show(app)) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &app, key.key(), key.keyboardModifiers());
  }
}

// Runs `work` inside an event loop of its own, as a modal dialog runs the
// user's input, and leaves it once what `work` posted has been delivered.
void in_nested_loop(const std::function<void()>& work) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    work();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
}

QString installed_pdf() { return resource_path(PDF_FILENAME); }

// Types `text` into the entry and presses Return there, with the keyboard.
void guess_by_keyboard(DiliziApp& app, const QString& text) {
  QLineEdit* entry = app.guess_entry();
  QVERIFY(entry);
  type_text(entry, text);
  QTest::keyClick(entry, Qt::Key_Return);
  settle();
}

// A game on "zor" whose cards are answered right until `left` remain.
void play_until_cards_left(DiliziApp& app, std::size_t left) {
  while (app.guess_entry() && app.game().remaining_count() > left) {
    QVERIFY(guess(app, from_utf8(app.game().answer())));
  }
  QCOMPARE(app.game().remaining_count(), left);
}

using Step = std::function<void(DiliziApp&, ScriptedDesktop&)>;

}  // namespace

Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(dilizi::testing::Dialog)

class DialogDoorsTest : public WindowTestCase {
  Q_OBJECT

 public:
  DialogDoorsTest() : WindowTestCase(4211, Activation::active) {}

 private:
  void after_closing() override { QFile::remove(installed_pdf()); }

 private slots:
  void nothing_acts_while_a_dialog_waits_data() {
    QTest::addColumn<Step>("setup");
    QTest::addColumn<Step>("open_dialog");
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<Door>("door");

    const Step game_with_lives = [](DiliziApp& app, ScriptedDesktop&) { QVERIFY(open_game(app, "Zor", "Evet")); };
    const Step wrong_guess = [](DiliziApp& app, ScriptedDesktop&) { guess_by_keyboard(app, "yanlış tahmin"); };
    const Step right_guess = [](DiliziApp& app, ScriptedDesktop&) {
      guess_by_keyboard(app, from_utf8(app.game().answer()));
    };
    const Step one_life_left = [](DiliziApp& app, ScriptedDesktop& desktop) {
      QVERIFY(open_game(app, "Zor", "Evet"));
      QVERIFY(guess(app, "yanlış") && guess(app, "yanlış"));
      QCOMPARE(app.game().lives(), 1);
      desktop.take_dialogs();
    };
    const Step last_card = [](DiliziApp& app, ScriptedDesktop& desktop) {
      QVERIFY(open_game(app, "Zor", "Hayır"));
      play_until_cards_left(app, 1);
      desktop.take_dialogs();
    };
    const Step give_up = [](DiliziApp& app, ScriptedDesktop& desktop) {
      desktop.answer_yes_no(false);
      click(game_screen(app).show_answer);
    };
    const Step references_with_pdf = [](DiliziApp& app, ScriptedDesktop& desktop) {
      QFile pdf(installed_pdf());
      QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n%%EOF\n") > 0);
      desktop.answer_save(std::nullopt);
      app.show_references();
      settle();
    };
    const Step references_without_pdf = [](DiliziApp& app, ScriptedDesktop&) {
      QFile::remove(installed_pdf());
      app.show_references();
      settle();
    };
    const Step press_pdf_button = [](DiliziApp& app, ScriptedDesktop&) {
      click(button(app.container(), QStringLiteral("📄 PDF'i İndir")));
    };

    struct Row {
      const char* name;
      Step setup;
      Step open_dialog;
      Dialog dialog;
    };
    const Row rows[] = {
        {"wrong guess", game_with_lives, wrong_guess, {Kind::error, "Yanlış", "Yanlış tahmin! Kalan can: 2"}},
        {"right guess", game_with_lives, right_guess, {Kind::information, "Tebrikler!", {}}},
        {"give-up question",
         game_with_lives,
         give_up,
         {Kind::question, "Emin misin?", "Cevabı görmek istediğinizden emin misiniz?"}},
        {"game over", one_life_left, wrong_guess, {Kind::warning, "Oyun Bitti", {}}},
        {"end of the pool",
         last_card,
         right_guess,
         {Kind::information, "Tebrikler!", "Bu seviyedeki tüm kelimeleri tamamladınız!"}},
        {"save dialog", references_with_pdf, press_pdf_button, {Kind::save, "PDF Kaydet", PDF_FILENAME}},
        {"error", references_without_pdf, press_pdf_button, {Kind::error, "Hata", {}}},
    };
    for (const Row& row : rows) {
      for (const auto& [door, door_name] : {std::pair(Door::accessible_press, "pressed"),
                                             std::pair(Door::window_keys, "keys")}) {
        QTest::addRow("%s, %s", row.name, door_name) << row.setup << row.open_dialog << row.dialog << door;
      }
    }
  }

  void nothing_acts_while_a_dialog_waits() {
    QFETCH(Step, setup);
    QFETCH(Step, open_dialog);
    QFETCH(Dialog, dialog);
    QFETCH(Door, door);
    QAccessible::setActive(true);
    setup(*app_, *desktop_);
    settle();

    // A dialog with no message given is the one with this title; the first
    // such dialog of the step is the one to knock behind.
    const auto is_the_dialog = [&](const Dialog& shown) {
      return shown.kind == dialog.kind && shown.title == dialog.title &&
             (dialog.message.isEmpty() || shown.message == dialog.message);
    };
    int knocked = 0;
    std::optional<Seen> before;
    std::optional<Seen> after;
    desktop_->on_dialog = [&](const Dialog& shown) {
      if (!is_the_dialog(shown) || knocked++ > 0) return;
      before = seen(*app_, *desktop_);
      in_nested_loop([&] { knock(*app_, door); });
      after = seen(*app_, *desktop_);
    };
    open_dialog(*app_, *desktop_);
    settle();
    desktop_->on_dialog = nullptr;

    QCOMPARE(knocked, 1);
    QVERIFY(before && after);
    QCOMPARE(*after, *before);
    QCOMPARE(std::count_if(desktop_->dialogs().cbegin(), desktop_->dialogs().cend(), is_the_dialog), 1);
    QVERIFY(desktop_->opened_addresses().isEmpty());
    QAccessible::setActive(false);
  }

  // The entry's context menu runs its own event loop; the entry and the
  // menu, its child, outlive it.
  void nothing_acts_while_the_entrys_menu_is_open_data() {
    QTest::addColumn<Door>("door");
    QTest::newRow("pressed") << Door::accessible_press;
    QTest::newRow("keys") << Door::window_keys;
  }

  void nothing_acts_while_the_entrys_menu_is_open() {
    QFETCH(Door, door);
    QAccessible::setActive(true);
    QVERIFY(open_game(*app_, "Zor", "Evet"));
    QLineEdit* entry = app_->guess_entry();
    QVERIFY(entry);
    type_text(entry, "ab");

    std::optional<Seen> before;
    std::optional<Seen> after;
    bool menu_seen = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      menu_seen = menu != nullptr;
      before = seen(*app_, *desktop_);
      knock(*app_, door);
      QMetaObject::invokeMethod(
          app_.get(),
          [&] {
            after = seen(*app_, *desktop_);
            if (QWidget* open = QApplication::activePopupWidget()) open->close();
          },
          Qt::QueuedConnection);
    });
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, entry->mapToGlobal(inside));
    QApplication::sendEvent(entry, &event);
    settle();

    QVERIFY(menu_seen);
    QVERIFY(before && after);
    QCOMPARE(*after, *before);
    QCOMPARE(app_->guess_entry(), entry);
    QCOMPARE(entry->text(), QStringLiteral("ab"));
    QVERIFY(desktop_->dialogs().isEmpty());
    QAccessible::setActive(false);
  }

};

DILIZI_TEST_MAIN(DialogDoorsTest)
#include "dialog_doors_test.moc"
