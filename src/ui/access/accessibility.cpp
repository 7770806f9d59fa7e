// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QValidator>

#include <algorithm>

#include "color_button.h"
#include "guess_entry.h"
#include "input_guard.h"
#include "keyboard.h"
#include "label.h"
#include "panel.h"

namespace dilizi {

namespace {

// A label or a colour button as a screen reader meets it.
class AccessibleLabel final : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    if (qobject_cast<const ColorButton*>(object())) return QAccessible::PushButton;
    // A plain label that opens something when pressed: the links.
    return label()->click_action() ? QAccessible::Link : QAccessible::StaticText;
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        if (!label()->spoken_name().isEmpty()) return label()->spoken_name();
        return spoken_text(label()->text());
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QStringList actionNames() const override {
    return label()->click_action() ? QStringList{pressAction()} : QStringList{};
  }

  void doAction(const QString& action_name) override {
    // A request made while a dialog waits is dropped, not kept for later.
    if (action_name != pressAction() || !commands_allowed()) return;
    // The request comes from outside, while Qt answers a D-Bus call: the
    // action runs once that call has returned, since it may open a modal
    // dialog and will destroy the label when it changes the screen. A label
    // already taken off its screen does nothing, as it would for a click.
    Label* target = label();
    QMetaObject::invokeMethod(
        target,
        [target] {
          if (target->isVisible()) run_command(target->click_action());
        },
        Qt::QueuedConnection);
  }

  // In the form "mnemonic;sequence;accelerator" that the bridge joins them
  // into: no mnemonic, no menu path, and the keys as the accelerator.
  QStringList keyBindingsForAction(const QString& action_name) const override {
    const QList<QKeySequence> keys = keys_of(label());
    if (action_name != pressAction() || keys.isEmpty()) return {};
    return {QString(), QString(), key_names(keys).join(QStringLiteral(" veya "))};
  }

 private:
  Label* label() const { return static_cast<Label*>(widget()); }
};

// Where `offset` lies in a text of `length` characters, as a careful widget
// takes it: before the start is the start, past the end the end.
int clamped(int offset, int length) { return std::clamp(offset, 0, length); }

// Every line edit of the game as a screen reader meets it, the fields of
// Qt's own dialogs among them: an editable text, named by its accessible
// name or its label, answering what Qt's own face for a line edit answers.
// Qt's own face is not public, and it fails in two ways that this one
// mends. Asked for the word or the sentence at the end of the text, Qt's
// QAccessibleTextInterface::textAtOffset (Qt 6.4 and 6.8) steps past the
// end in search of the item's end, finds no boundary there and searches on
// for ever: the game hung at full load whenever a screen reader asked for
// the word at the cursor after the last letter typed, in the guess entry or
// in the save dialog's file name. And Qt's face edits at any offset it is
// given: past the end, QString pads the text with spaces up to the offset,
// and at the largest one allocates gigabytes. Here every offset is taken
// into the text first, and an edit passes the same gate as every other
// door of the window.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  QString text(QAccessible::Text kind) const override {
    QString said;
    if (kind == QAccessible::Value) said = shown_value();
    if (said.isEmpty()) said = QAccessibleWidget::text(kind);
    // What the field asks for, where nothing else describes it.
    if (said.isEmpty() && kind == QAccessible::Description) said = line_edit()->placeholderText();
    return said;
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) {
      change_text(text);
    } else {
      QAccessibleWidget::setText(kind, text);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;  // a kind of field, as Qt tells it, read-only or not
    state.readOnly = line_edit()->isReadOnly();
    if (line_edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
    state.selectableText = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The text, as a listener may have it.
  QString text(int start, int end) const override {
    const QString readable = readable_text();
    const int from = clamped(start, int(readable.size()));
    const int to = clamped(end, int(readable.size()));
    return from < to ? readable.mid(from, to - from) : QString();
  }
  int characterCount() const override { return int(line_edit()->text().size()); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = clamped(offset, characterCount());  // a line edit has no text attributes
    return {};
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    return told(QAccessibleTextInterface::textBeforeOffset(at(offset), boundary, start, end), start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    return told(QAccessibleTextInterface::textAfterOffset(at(offset), boundary, start, end), start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    // No word or sentence lies at the end of the text, and Qt, asked for
    // one there, never returns.
    const int length = int(readable_text().size());
    if ((boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary) && length > 0 &&
        at(offset) == length) {
      *start = *end = length;
      return {};
    }
    return told(QAccessibleTextInterface::textAtOffset(at(offset), boundary, start, end), start, end);
  }

  // The cursor and the selection.
  int cursorPosition() const override { return line_edit()->cursorPosition(); }
  void setCursorPosition(int position) override {
    line_edit()->setCursorPosition(clamped(position, characterCount()));
  }
  int selectionCount() const override { return line_edit()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !line_edit()->hasSelectedText()) return;
    *start = line_edit()->selectionStart();
    *end = *start + int(line_edit()->selectedText().size());
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) line_edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    const int from = clamped(start, characterCount());
    line_edit()->setSelection(from, clamped(end, characterCount()) - from);
  }
  void scrollToSubstring(int start, int end) override {
    line_edit()->setCursorPosition(clamped(end, characterCount()));
    line_edit()->setCursorPosition(clamped(start, characterCount()));
  }

  // Where a character is on the screen, for a magnifier or a review by
  // mouse. Qt tells where its text cursor is drawn, from 5 pixels before
  // the cursor's place, rounded to whole pixels; a character lies as far
  // from the cursor as the text between them is wide.
  QRect characterRect(int offset) const override {
    const QString shown = line_edit()->displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetricsF metrics(line_edit()->font());
    const QRect cursor = line_edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal text_start = cursor.x() + 5 - qRound(metrics.horizontalAdvance(shown.left(line_edit()->cursorPosition())));
    const QRectF rect(text_start + metrics.horizontalAdvance(shown.left(offset)), cursor.y(),
                      metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return rect.toAlignedRect().translated(line_edit()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return line_edit()->cursorPositionAt(line_edit()->mapFromGlobal(point));
  }

  // Editing, as a screen reader's user may ask for it.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    const QString old_text = line_edit()->text();
    const int from = clamped(start, int(old_text.size()));
    const int to = clamped(end, int(old_text.size()));
    if (from > to) return;
    change_text(QString(old_text).replace(from, to - from, text));
  }

 protected:
  QLineEdit* line_edit() const { return static_cast<QLineEdit*>(widget()); }

 private:
  // None of a password's text is told.
  QString readable_text() const {
    return line_edit()->echoMode() == QLineEdit::Normal ? line_edit()->text() : QString();
  }
  // The value as a listener hears it: a password as one star a letter.
  QString shown_value() const {
    switch (line_edit()->echoMode()) {
      case QLineEdit::Normal:
        return line_edit()->text();
      case QLineEdit::NoEcho:
        return {};
      default:
        return QString(line_edit()->text().size(), u'*');
    }
  }
  // Where no word or sentence comes before the offset, Qt's answer is half
  // made: nothing, from -1 to the start of the text. Nothing is told as
  // lying from -1 to -1, as Qt documents it.
  static QString told(const QString& text, int* start, int* end) {
    if (*start >= 0 && *end >= 0) return text;
    *start = *end = -1;
    return {};
  }
  // Screen readers name the cursor's place -2, and the end of the text -1.
  int at(int offset) const {
    if (offset == -2) return cursorPosition();
    return offset == -1 ? characterCount() : clamped(offset, characterCount());
  }
  // An edit of a field that the player could not type into now, behind a
  // dialog, read-only or refused by its validator, changes nothing.
  void change_text(const QString& text) {
    QLineEdit* edit = line_edit();
    if (edit->isReadOnly() || !edits_allowed(edit)) return;
    QString checked = text;
    int position = 0;
    if (edit->validator() && edit->validator()->validate(checked, position) == QValidator::Invalid) return;
    edit->setText(text);
  }
};

// The guess entry as a screen reader meets it: a line edit named and
// described by the card on show, read from the entry whenever they are
// asked for. The entry announces no change of them before it has the
// focus: a screen reader takes the first event that it hears of a new
// object for the moment that the object comes into focus.
class AccessibleGuessEntry final : public AccessibleLineEdit {
 public:
  explicit AccessibleGuessEntry(GuessEntry* entry) : AccessibleLineEdit(entry) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return entry()->spoken_name();
      case QAccessible::Description:
        return entry()->spoken_card();
      default:
        return AccessibleLineEdit::text(kind);
    }
  }
  using AccessibleLineEdit::text;

  QRect characterRect(int offset) const override {
    const QRect rect = entry()->character_rect(offset);
    return rect.isEmpty() ? rect : rect.translated(entry()->mapToGlobal(QPoint(0, 0)));
  }

 private:
  GuessEntry* entry() const { return static_cast<GuessEntry*>(widget()); }
};

// Tells a screen reader what a widget says (its description, or its name
// where it has none) once more as the widget takes the focus, just before Qt
// tells of the focus itself. A screen reader that takes the keys from the
// window system itself, as Orca 48 does, may handle a key only once the
// game has acted on it: after the key that closed a dialog it finds the next
// card's entry focused, moves to it without a word, and takes the entry's
// focus event, when it comes, for news it has. A change of what the object
// it stands on says is read out, and so the card is heard. A screen reader
// that has not moved there yet, as when it has each key before the game
// (Orca 43) or handles it in time, pays no heed to a change of an object
// other than its own, and reads the widget on its focus.
class FocusAnnouncer final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() && QAccessible::isActive()) {
      auto* widget = static_cast<QWidget*>(watched);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      const bool described = face && !face->text(QAccessible::Description).isEmpty();
      QAccessibleEvent told(widget, described ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
      QAccessible::updateAccessibility(&told);
    }
    return false;
  }
};

QAccessibleInterface* make_interface(const QString& class_name, QObject* object) {
  // Qt asks for the most derived class first, then for each base class, so
  // a colour button is answered here under the name of its base, `Label`.
  if (class_name == QLatin1String(GuessEntry::staticMetaObject.className())) {
    if (auto* entry = qobject_cast<GuessEntry*>(object)) return new AccessibleGuessEntry(entry);
  }
  // Every other line edit, the fields of Qt's own dialogs among them.
  if (class_name == QLatin1String(QLineEdit::staticMetaObject.className())) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit && !qobject_cast<GuessEntry*>(edit)) return new AccessibleLineEdit(edit);
  }
  if (class_name == QLatin1String(Label::staticMetaObject.className())) {
    if (auto* label = qobject_cast<Label*>(object)) return new AccessibleLabel(label);
  }
  if (class_name == QLatin1String(Panel::staticMetaObject.className())) {
    if (auto* panel = qobject_cast<Panel*>(object)) return new QAccessibleWidget(panel, QAccessible::Grouping);
  }
  // A plain window, which the game's own is, is a frame named by its title,
  // so that a screen reader's title command names the game. Dialogs and
  // menus are windows of other kinds, and message boxes are answered by Qt
  // under their own class before their base class is asked for.
  if (class_name == QLatin1String(QWidget::staticMetaObject.className())) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->windowType() == Qt::Window) return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void install_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(make_interface);
    return true;
  }();
  (void)installed;
  // One for each application, which goes with it.
  static QPointer<FocusAnnouncer> announcer;
  if (!announcer) {
    announcer = new FocusAnnouncer(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(announcer);
  }
}

QString spoken_text(const QString& shown) {
  // Speech engines read a pictograph by its Unicode name ("crescent moon",
  // "electric light bulb"), which adds noise before every button's words.
  static const QRegularExpression opening_symbol(
      QStringLiteral("^[\\p{So}\\x{2190}-\\x{21FF}][\\p{So}\\p{Mn}\\x{FE0F}\\x{200D}]*\\s*"));
  static const QRegularExpression arrow(QStringLiteral("\\s*[\\x{2190}-\\x{21FF}\\x{2794}-\\x{27BF}]\\s*"));
  static const QRegularExpression bar(QStringLiteral("\\s+\\|\\s+"));
  QString spoken = shown;
  spoken.remove(opening_symbol);
  spoken.replace(arrow, QStringLiteral(", sonra "));
  spoken.replace(bar, QStringLiteral(", "));
  return spoken;
}

QString card_description(const QStringList& forms, std::size_t card_number, const QString& level,
                         std::size_t remaining, std::optional<int> lives) {
  const QString chain = (QStringList(forms) << QStringLiteral("?")).join(QStringLiteral(", sonra "));
  QString description = QStringLiteral("%1, Kart %2, %3, kalan %4").arg(chain).arg(card_number).arg(level).arg(remaining);
  if (lives) description += QStringLiteral(", can %1").arg(*lives);
  return description;
}

}  // namespace dilizi
