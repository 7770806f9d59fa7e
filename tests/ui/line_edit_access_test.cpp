// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every line edit of the game answers a screen reader: the guess
// entry, a plain line edit and the file name of the real save dialog. Each
// question about the text answers at once at every offset, however far
// from the text, each edit stays inside the text, no edit reaches the
// window while a dialog waits, and a plain line edit answers what Qt's own
// face for it answers wherever that one answers at all.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "accessibility.h"
#include "color_button.h"
#include "desktop.h"
#include "dilizi_app.h"
#include "input_guard.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

using namespace std::chrono_literals;

constexpr auto answer_limit = 1s;

// Ends the program with `what` unless it is destroyed within the limit:
// a question that never returns fails the test with its name, instead of
// hanging until ctest gives up.
class Watchdog {
 public:
  explicit Watchdog(QByteArray what)
      : what_(std::move(what)), thread_([this] {
          std::unique_lock lock(mutex_);
          if (!done_changed_.wait_for(lock, answer_limit, [this] { return done_; })) {
            std::fprintf(stderr, "FAIL! no answer within a second: %s\n", what_.constData());
            std::fflush(stderr);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_changed_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  const QByteArray what_;
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  std::thread thread_;
};

const QList<QAccessible::TextBoundaryType> all_boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

QString boundary_name(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      return QStringLiteral("char");
    case QAccessible::WordBoundary:
      return QStringLiteral("word");
    case QAccessible::SentenceBoundary:
      return QStringLiteral("sentence");
    case QAccessible::ParagraphBoundary:
      return QStringLiteral("paragraph");
    case QAccessible::LineBoundary:
      return QStringLiteral("line");
    case QAccessible::NoBoundary:
      return QStringLiteral("none");
  }
  return QStringLiteral("?");
}

enum class Question { before, at, after };
const QList<Question> all_questions{Question::before, Question::at, Question::after};

QString question_name(Question question) {
  switch (question) {
    case Question::before:
      return QStringLiteral("textBeforeOffset");
    case Question::at:
      return QStringLiteral("textAtOffset");
    case Question::after:
      return QStringLiteral("textAfterOffset");
  }
  return QStringLiteral("?");
}

struct Answer {
  QString text;
  int start = 0;
  int end = 0;
  friend bool operator==(const Answer&, const Answer&) = default;
};

QString to_string(const Answer& answer) {
  return QStringLiteral("'%1' [%2, %3)").arg(answer.text).arg(answer.start).arg(answer.end);
}

Answer ask(QAccessibleTextInterface* text, Question question, int offset, QAccessible::TextBoundaryType boundary) {
  Answer answer;
  switch (question) {
    case Question::before:
      answer.text = text->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
      break;
    case Question::at:
      answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
      break;
    case Question::after:
      answer.text = text->textAfterOffset(offset, boundary, &answer.start, &answer.end);
      break;
  }
  return answer;
}

// Asks `text`, holding `shown`, each question of every boundary at the
// offsets where screen readers and careless callers ask: the cursor (-2),
// the end (-1), the first and last characters, the end, just past it and
// as far as an int goes. Each answer comes within the limit, and is a piece
// of the text that lies where it says, or nothing at [-1, -1) or at an
// empty place. What went wrong, one line each.
QStringList ask_everywhere(QAccessibleTextInterface* text, const QString& shown, const QString& where) {
  QStringList wrong;
  const int length = int(shown.size());
  for (const int offset : {-2, -1, 0, length - 1, length, length + 1, INT_MAX}) {
    for (const auto boundary : all_boundaries) {
      for (const auto question : all_questions) {
        const QString call = QStringLiteral("%1 of '%2': %3(%4, %5)")
                                 .arg(where, shown, question_name(question))
                                 .arg(offset)
                                 .arg(boundary_name(boundary));
        QElapsedTimer clock;
        clock.start();
        Answer answer;
        {
          const Watchdog watchdog(call.toUtf8());
          answer = ask(text, question, offset, boundary);
        }
        if (clock.elapsed() > std::chrono::milliseconds(answer_limit).count()) {
          wrong << call + QStringLiteral(" took %1 ms").arg(clock.elapsed());
        }
        const bool nowhere = answer.start == -1 && answer.end == -1;
        const bool inside = 0 <= answer.start && answer.start <= answer.end && answer.end <= length;
        if (!(nowhere && answer.text.isEmpty()) &&
            !(inside && answer.text == shown.mid(answer.start, answer.end - answer.start))) {
          wrong << call + " answered " + to_string(answer);
        }
      }
    }
  }
  return wrong;
}

// Some texts a field may hold when asked: a file name, one letter, words
// and sentences ending in a space, one word and nothing.
const QStringList texts_to_ask{QStringLiteral("kadimsoz_etimoloji_sozlukleri.pdf"), QStringLiteral("ç"),
                               QStringLiteral("Bir söz. İki söz! "), QStringLiteral("dil"), QString()};

QStringList ask_everywhere_in_each_text(QLineEdit* edit, const QString& where) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
  if (!face || !face->textInterface()) return {where + " has no text interface"};
  QStringList wrong;
  for (const QString& text : QStringList(edit->text()) + texts_to_ask) {
    edit->setText(text);  // with the cursor at its end, where the player stops typing
    wrong << ask_everywhere(face->textInterface(), text, where);
  }
  return wrong;
}

// Runs `while_open` while the game's real save dialog, Qt's own, waits
// over `parent` as the game opens it, with the file name field that it
// shows; then cancels the dialog.
void with_save_dialog(QWidget* parent, const std::function<void(QFileDialog*, QLineEdit*)>& while_open) {
  bool ran = false;
  QTimer::singleShot(0, parent, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    QLineEdit* name_field = nullptr;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
      if (field->text() == QLatin1String("kadimsoz_etimoloji_sozlukleri.pdf")) name_field = field;
    }
    QVERIFY(name_field);
    while_open(dialog, name_field);
    ran = true;
    dialog->reject();
  });
  const ModalScope waiting;
  const SaveRequest request{QStringLiteral("PDF'i Kaydet"), QStringLiteral("kadimsoz_etimoloji_sozlukleri.pdf"),
                            QStringLiteral("PDF Dosyaları"), QStringLiteral("*.pdf"), QStringLiteral(".pdf")};
  QtDesktop desktop;
  QCOMPARE(desktop.ask_save_path(parent, request), std::nullopt);
  QVERIFY(ran);
}

// The state of a line edit as Orca reads it, in words; but for the focus,
// which only one of two fields shown at once can have.
QStringList state_words(const QAccessible::State& state) {
  QStringList words;
  const auto add = [&words](bool set, const char* word) {
    if (set) words << QString::fromLatin1(word);
  };
  add(state.disabled, "disabled");
  add(state.focusable, "focusable");
  add(state.editable, "editable");
  add(state.readOnly, "readOnly");
  add(state.passwordEdit, "passwordEdit");
  add(state.selectableText, "selectableText");
  add(state.selectable, "selectable");
  add(state.selected, "selected");
  add(state.hasPopup, "hasPopup");
  add(state.invisible, "invisible");
  add(state.offscreen, "offscreen");
  add(state.multiLine, "multiLine");
  add(state.active, "active");
  return words;
}

// A field with a label that names it, as in the save dialog.
struct LabelledField {
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("Dosya &adı:"));
  QLineEdit* edit = new QLineEdit;

  LabelledField() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(edit);
    label->setBuddy(edit);
  }
};

}  // namespace

class LineEditAccessTest : public WindowTestCase {
  Q_OBJECT

 public:
  LineEditAccessTest() : WindowTestCase(2029, Activation::active) {}

 private slots:
  void initTestCase();
  void noQuestionHangsTheGuessEntry();
  void noQuestionHangsAPlainLineEdit();
  void noQuestionHangsTheSaveDialogsFileName();
  void plainLineEditAnswersAsQtsOwnFace_data();
  void plainLineEditAnswersAsQtsOwnFace();
  void editAtAnOffsetPastTheEndNeitherPadsNorAllocates_data();
  void editAtAnOffsetPastTheEndNeitherPadsNorAllocates();
  void editWhileADialogWaitsChangesNothing_data();
  void editWhileADialogWaitsChangesNothing();
  void saveDialogsOwnFieldIsEditedWhileItWaits();

 private:
  // A field whose face Qt made, before the game's faces were installed.
  std::unique_ptr<LabelledField> qts_;
};

void LineEditAccessTest::initTestCase() {
  qts_ = std::make_unique<LabelledField>();
  QAccessibleInterface* qts_face = QAccessible::queryAccessibleInterface(qts_->edit);
  QVERIFY(qts_face && qts_face->textInterface());
  install_accessibility();
  QLineEdit ours;
  QVERIFY(typeid(*QAccessible::queryAccessibleInterface(&ours)) != typeid(*qts_face));
}

void LineEditAccessTest::noQuestionHangsTheGuessEntry() {
  QVERIFY(open_game(*app_, "Orta", "Hayır"));
  QLineEdit* entry = app_->guess_entry();
  QVERIFY(entry);
  type_text(entry, QStringLiteral("dil"));
  const QStringList wrong = ask_everywhere_in_each_text(entry, QStringLiteral("guess entry"));
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void LineEditAccessTest::noQuestionHangsAPlainLineEdit() {
  LabelledField field;
  QVERIFY(show_and_expose(field.window));
  const QStringList wrong = ask_everywhere_in_each_text(field.edit, QStringLiteral("plain line edit"));
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void LineEditAccessTest::noQuestionHangsTheSaveDialogsFileName() {
  with_save_dialog(app_.get(), [](QFileDialog*, QLineEdit* name_field) {
    const QStringList wrong = ask_everywhere_in_each_text(name_field, QStringLiteral("save dialog's file name"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
  });
}

void LineEditAccessTest::plainLineEditAnswersAsQtsOwnFace_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QLineEdit::EchoMode>("echo");
  QTest::addColumn<bool>("read_only");
  QTest::addColumn<QString>("placeholder");
  QTest::newRow("file name") << "kadimsoz_etimoloji_sozlukleri.pdf" << QLineEdit::Normal << false << "";
  QTest::newRow("sentences") << "Bir söz. İki söz! Üç" << QLineEdit::Normal << false << "";
  QTest::newRow("read-only") << "dil tarihi" << QLineEdit::Normal << true << "";
  QTest::newRow("password") << "gizli söz" << QLineEdit::Password << false << "";
  QTest::newRow("empty, with a placeholder") << "" << QLineEdit::Normal << false << "Dosya adı yazın";
}

void LineEditAccessTest::plainLineEditAnswersAsQtsOwnFace() {
  QFETCH(QString, text);
  QFETCH(QLineEdit::EchoMode, echo);
  QFETCH(bool, read_only);
  QFETCH(QString, placeholder);
  LabelledField ours_field;
  for (LabelledField* field : {qts_.get(), &ours_field}) {
    field->edit->setText(text);
    field->edit->setEchoMode(echo);
    field->edit->setReadOnly(read_only);
    field->edit->setPlaceholderText(placeholder);
    QVERIFY(show_and_expose(field->window));
  }
  QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(qts_->edit);
  QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(ours_field.edit);
  QCOMPARE(ours->role(), qts->role());
  QCOMPARE(ours->childCount(), qts->childCount());
  QVERIFY(ours->actionInterface() && qts->actionInterface());
  QCOMPARE(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
  for (const auto kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    QCOMPARE(ours->text(kind), qts->text(kind));
  }
  QCOMPARE(ours->text(QAccessible::Name), QStringLiteral("Dosya adı:"));
  QCOMPARE(state_words(ours->state()), state_words(qts->state()));
  const auto labelled_by = [](QAccessibleInterface* face) {
    QStringList labels;
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) labels << other->text(QAccessible::Name);
    return labels;
  };
  QCOMPARE(labelled_by(ours), labelled_by(qts));
  QCOMPARE(labelled_by(ours), QStringList{"Dosya adı:"});

  QAccessibleTextInterface* qts_text = qts->textInterface();
  QAccessibleTextInterface* our_text = ours->textInterface();
  QVERIFY(our_text && ours->editableTextInterface());
  const int length = int(text.size());
  QCOMPARE(our_text->characterCount(), qts_text->characterCount());
  QCOMPARE(our_text->text(0, length), qts_text->text(0, length));
  QCOMPARE(our_text->text(1, length - 1), qts_text->text(1, length - 1));
  QCOMPARE(our_text->cursorPosition(), qts_text->cursorPosition());
  int start = 0;
  int end = 0;
  int qts_start = 0;
  int qts_end = 0;
  const int inside = std::min(1, length);
  QCOMPARE(our_text->attributes(inside, &start, &end), qts_text->attributes(inside, &qts_start, &qts_end));
  QCOMPARE(std::pair(start, end), std::pair(qts_start, qts_end));
  // Every question that Qt's face answers: inside the text, and at its
  // end but for the word and the sentence there, where Qt's never returns.
  for (int offset = 0; offset <= length; ++offset) {
    for (const auto boundary : all_boundaries) {
      for (const auto question : all_questions) {
        const bool qt_hangs = offset == length && question == Question::at &&
                              (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary);
        if (qt_hangs) continue;
        const QByteArray call =
            QStringLiteral("%1(%2, %3)").arg(question_name(question)).arg(offset).arg(boundary_name(boundary)).toUtf8();
        Answer qts_answer;
        {
          const Watchdog watchdog("Qt's own face: " + call);
          qts_answer = ask(qts_text, question, offset, boundary);
        }
        // Where nothing comes before the offset, Qt's face tells nothing
        // from -1 to 0; the game's tells it from -1 to -1, as Qt documents.
        if (qts_answer.start < 0) qts_answer = {QString(), -1, -1};
        const Answer our_answer = ask(our_text, question, offset, boundary);
        QVERIFY2(our_answer == qts_answer,
                 qPrintable(call + ": " + to_string(our_answer) + ", Qt's " + to_string(qts_answer)));
      }
    }
  }
  // The cursor and a selection, where the text has room for them (Qt's
  // face, given a place past the end, sets nothing and warns).
  if (length >= 3) {
    for (QAccessibleTextInterface* face : {qts_text, our_text}) {
      face->setCursorPosition(2);
      face->setSelection(0, 1, 3);
    }
    QCOMPARE(our_text->cursorPosition(), qts_text->cursorPosition());
    QCOMPARE(our_text->selectionCount(), qts_text->selectionCount());
    our_text->selection(0, &start, &end);
    qts_text->selection(0, &qts_start, &qts_end);
    QCOMPARE(std::pair(start, end), std::pair(qts_start, qts_end));
    QCOMPARE(ours_field.edit->selectedText(), qts_->edit->selectedText());
    QCOMPARE(state_words(ours->state()), state_words(qts->state()));
  }

  // Edits inside the text change it as Qt's do; Qt's face edits a read-only
  // field, which the player cannot type into, and the game's does not.
  if (read_only) {
    ours->editableTextInterface()->insertText(1, QStringLiteral("x"));
    QCOMPARE(ours_field.edit->text(), text);
    return;
  }
  if (length < 4) return;  // past the end, Qt's face pads the text; the game's edits are checked below
  for (QAccessibleInterface* face : {qts, ours}) {
    face->editableTextInterface()->insertText(1, QStringLiteral("x"));
    face->editableTextInterface()->deleteText(0, 1);
    face->editableTextInterface()->replaceText(2, 4, QStringLiteral("yz"));
  }
  QCOMPARE(ours_field.edit->text(), qts_->edit->text());
  for (QAccessibleInterface* face : {qts, ours}) face->setText(QAccessible::Value, QStringLiteral("yeni ad"));
  QCOMPARE(ours_field.edit->text(), qts_->edit->text());
  QCOMPARE(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
}

void LineEditAccessTest::editAtAnOffsetPastTheEndNeitherPadsNorAllocates_data() {
  using Edit = std::function<void(QAccessibleInterface*)>;
  QTest::addColumn<Edit>("edit");
  QTest::addColumn<QString>("after");
  const auto insert = [](int offset) {
    return Edit([offset](QAccessibleInterface* face) { face->editableTextInterface()->insertText(offset, "x"); });
  };
  const auto remove = [](int start, int end) {
    return Edit([start, end](QAccessibleInterface* face) { face->editableTextInterface()->deleteText(start, end); });
  };
  const auto replace = [](int start, int end) {
    return Edit(
        [start, end](QAccessibleInterface* face) { face->editableTextInterface()->replaceText(start, end, "k"); });
  };
  QTest::newRow("insert just past the end") << insert(4) << "dilx";
  QTest::newRow("insert at the largest offset") << insert(INT_MAX) << "dilx";
  QTest::newRow("insert at the end") << insert(3) << "dilx";
  QTest::newRow("insert before the start") << insert(-5) << "xdil";
  QTest::newRow("insert at the smallest offset") << insert(INT_MIN) << "xdil";
  QTest::newRow("delete to far past the end") << remove(1, INT_MAX) << "d";
  QTest::newRow("delete from before the start") << remove(-3, 1) << "il";
  QTest::newRow("delete past the end") << remove(5, 9) << "dil";
  QTest::newRow("delete backwards") << remove(2, 1) << "dil";
  QTest::newRow("replace to past the end") << replace(2, 99) << "dik";
  QTest::newRow("replace far past the end") << replace(INT_MAX, INT_MAX) << "dilk";
  QTest::newRow("replace all from before the start") << replace(INT_MIN, INT_MAX) << "k";
}

void LineEditAccessTest::editAtAnOffsetPastTheEndNeitherPadsNorAllocates() {
  using Edit = std::function<void(QAccessibleInterface*)>;
  QFETCH(Edit, edit);
  QFETCH(QString, after);
  QVERIFY(open_game(*app_, "Kolay", "Hayır"));
  LabelledField field;
  QVERIFY(show_and_expose(field.window));
  for (QLineEdit* line_edit : {app_->guess_entry(), field.edit}) {
    QVERIFY(line_edit);
    line_edit->setText(QStringLiteral("dil"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(line_edit);
    edit(face);
    QCOMPARE(line_edit->text(), after);
    // The text is read and the cursor and the selection set within it too.
    QAccessibleTextInterface* text = face->textInterface();
    QCOMPARE(text->text(-2, INT_MAX), after);
    QCOMPARE(text->text(INT_MIN, 2), after.left(2));
    QCOMPARE(text->text(INT_MAX, INT_MAX), QString());
    text->setCursorPosition(INT_MAX);
    QCOMPARE(line_edit->cursorPosition(), int(after.size()));
    text->setCursorPosition(-7);
    QCOMPARE(line_edit->cursorPosition(), 0);
    text->setSelection(0, -1, INT_MAX);
    QCOMPARE(line_edit->selectedText(), after);
    text->scrollToSubstring(INT_MIN, INT_MAX);
    QCOMPARE(line_edit->cursorPosition(), 0);
    int start = 0;
    int end = 0;
    text->attributes(INT_MAX, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(int(after.size()), int(after.size())));
    QVERIFY(text->characterRect(INT_MAX).isEmpty());
    QVERIFY(text->characterRect(-2).isEmpty());
  }
}

void LineEditAccessTest::editWhileADialogWaitsChangesNothing_data() {
  // Opens something that waits over the window and runs the edits while
  // it waits.
  using Waiting = std::function<void(DiliziApp&, ScriptedDesktop&, const std::function<void()>&)>;
  QTest::addColumn<Waiting>("wait");
  QTest::newRow("message box") << Waiting([](DiliziApp& app, ScriptedDesktop&, const std::function<void()>& edits) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Bilgi"), QStringLiteral("Kaydedildi."),
                    QMessageBox::Ok, &app);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(QApplication::activeModalWidget(), &box);
    edits();
  });
  QTest::newRow("the game's question") << Waiting(
      [](DiliziApp& app, ScriptedDesktop& desktop, const std::function<void()>& edits) {
        desktop.answer_yes_no(false);
        bool asked = false;
        desktop.on_dialog = [&](const Dialog&) {
          asked = true;
          edits();
        };
        ColorButton* show_answer = button(app.container(), QStringLiteral("❓ Cevabı Göster"));
        QVERIFY(show_answer);
        click(show_answer);
        desktop.on_dialog = nullptr;
        QVERIFY(asked);
        desktop.take_dialogs();
      });
  QTest::newRow("popup menu") << Waiting([](DiliziApp& app, ScriptedDesktop&, const std::function<void()>& edits) {
    QMenu menu(&app);
    menu.addAction(QStringLiteral("Kopyala"));
    menu.popup(app.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    edits();
    menu.close();
  });
}

void LineEditAccessTest::editWhileADialogWaitsChangesNothing() {
  using Waiting = std::function<void(DiliziApp&, ScriptedDesktop&, const std::function<void()>&)>;
  QFETCH(Waiting, wait);
  QVERIFY(open_game(*app_, "Kolay", "Hayır"));
  QLineEdit* entry = app_->guess_entry();
  QVERIFY(entry);
  type_text(entry, QStringLiteral("dil"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(entry);
  QAccessibleEditableTextInterface* editable = face->editableTextInterface();
  const auto every_edit = [&] {
    face->setText(QAccessible::Value, QStringLiteral("söz"));
    editable->insertText(1, QStringLiteral("x"));
    editable->deleteText(0, 2);
    editable->replaceText(0, 3, QStringLiteral("yıl"));
  };
  QStringList texts_while_waiting;
  wait(*app_, *desktop_, [&] {
    every_edit();
    texts_while_waiting << entry->text();
  });
  QCOMPARE(texts_while_waiting, QStringList{"dil"});
  QCOMPARE(entry->text(), QStringLiteral("dil"));
  settle();
  // Once nothing waits, the same edits reach the entry.
  entry = app_->guess_entry();
  face = QAccessible::queryAccessibleInterface(entry);
  editable = face->editableTextInterface();
  entry->setText(QStringLiteral("dil"));
  every_edit();
  QCOMPARE(entry->text(), QStringLiteral("yıl"));
}

void LineEditAccessTest::saveDialogsOwnFieldIsEditedWhileItWaits() {
  QVERIFY(open_game(*app_, "Kolay", "Hayır"));
  QLineEdit* entry = app_->guess_entry();
  QVERIFY(entry);
  type_text(entry, QStringLiteral("dil"));
  with_save_dialog(app_.get(), [entry](QFileDialog*, QLineEdit* name_field) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(name_field);
    QCOMPARE(field->role(), QAccessible::EditableText);
    field->editableTextInterface()->replaceText(0, INT_MAX, QStringLiteral("sozluk"));
    field->editableTextInterface()->insertText(INT_MAX, QStringLiteral(".pdf"));
    QCOMPARE(name_field->text(), QStringLiteral("sozluk.pdf"));
    QAccessible::queryAccessibleInterface(entry)->editableTextInterface()->insertText(INT_MAX, QStringLiteral("x"));
    QCOMPARE(entry->text(), QStringLiteral("dil"));
  });
}

DILIZI_TEST_MAIN(LineEditAccessTest)
#include "line_edit_access_test.moc"
