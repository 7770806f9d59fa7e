// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "guess_entry.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "input_guard.h"
#include "text_beginnings.h"

namespace dilizi {

namespace {

// The letters that a keyboard without Turkish letters cannot type: first
// the seven that have a key, İ among them since the I of such a keyboard is
// the capital of ı, not of i; then the remaining capitals. I and i are on
// every keyboard.
constexpr char16_t LETTERS_WITH_KEYS[] = u"çğıİöşü";
constexpr char16_t OTHER_CAPITALS[] = u"ÇĞÖŞÜ";
constexpr qsizetype KEYED_LETTERS = std::size(LETTERS_WITH_KEYS) - 1;  // without the closing zero

// Qt draws a line edit's text cursor by inverting the pixels under it, not
// in the text colour. Asked for a cursor of no width, it draws none, and the
// entry draws its own.
class NoTextCursorStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// One for each application, which goes with it: a later application, as a
// test may make, makes its own.
QStyle* no_text_cursor_style() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new NoTextCursorStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

GuessEntry::~GuessEntry() = default;

GuessEntry::GuessEntry(QWidget* parent) : QLineEdit(parent) {
  setStyle(no_text_cursor_style());
  const auto add_letter = [this](QChar letter, int digit) {
    auto* action = new QAction(QString(letter), this);
    connect(action, &QAction::triggered, this, [this, letter] { insert(QString(letter)); });
    if (digit > 0) {
      action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit)));
      action->setShortcutContext(Qt::WidgetShortcut);
      action->setShortcutVisibleInContextMenu(true);
      // Part of the entry, so that its keys work while it has the focus.
      addAction(action);
    }
    letter_actions_ << action;
  };
  int digit = 0;
  for (const char16_t letter : std::u16string_view(LETTERS_WITH_KEYS)) add_letter(QChar(letter), ++digit);
  for (const char16_t letter : std::u16string_view(OTHER_CAPITALS)) add_letter(QChar(letter), 0);
}

QString GuessEntry::spoken_name() { return QStringLiteral("Tahmin"); }

void GuessEntry::describe_card(const QString& spoken_card) {
  spoken_card_ = spoken_card;
  // Before the focus comes, a change would be the first that a screen
  // reader hears of the entry; it reads the card with the focus instead.
  if (!hasFocus()) return;
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void GuessEntry::take_focus(const QString& guess) {
  waiting_guess_ = guess;
  setFocus();
  // In an active window the focus has come, and been told, by now.
  if (hasFocus()) fill();
}

void GuessEntry::fill() {
  if (!waiting_guess_) return;
  const QString guess = *std::exchange(waiting_guess_, std::nullopt);
  // Whatever is pasted is judged as it stands, however long, rather than cut
  // at the entry's default limit of 32,767 characters. Set here, with the
  // focus, and not when the entry is made: Qt's line edit tells screen
  // readers of its cursor at its first change of any kind, the length limit
  // too, and that must not be the first that they hear of a new entry.
  setMaxLength(std::numeric_limits<int>::max());
  if (!guess.isEmpty()) setText(guess);
}

QMenu* GuessEntry::create_context_menu() {
  QMenu* menu = createStandardContextMenu();
  menu->addSeparator();
  QMenu* letters = menu->addMenu(QStringLiteral("Türkçe harfler"));
  for (qsizetype i = 0; i < letter_actions_.size(); ++i) {
    if (i == KEYED_LETTERS) letters->addSeparator();
    letters->addAction(letter_actions_[i]);
  }
  return menu;
}

void GuessEntry::contextMenuEvent(QContextMenuEvent* event) {
  // The menu is a child of the entry, and goes with it should the entry go
  // while the menu is open.
  const QPointer<QMenu> menu = create_context_menu();
  {
    const ModalScope popup;
    menu->exec(event->globalPos());
  }
  delete menu.data();
}

qreal GuessEntry::advance_to_cursor() const {
  return QFontMetricsF(font()).horizontalAdvance(displayText().left(cursorPosition()));
}

qreal GuessEntry::text_start(qreal advance_to_cursor) const {
  // Qt's cursor rectangle leaves 5 pixels before the cursor's position,
  // rounded to whole pixels, which the advance of the text before the
  // cursor makes exact again.
  return cursorRect().x() + 5 - qRound(advance_to_cursor);
}

TextBeginnings& GuessEntry::beginnings() const {
  const QString shown = displayText();
  const QFont now = font();
  if (!beginnings_ || !beginnings_->measures(shown, now)) {
    beginnings_ = std::make_unique<TextBeginnings>(shown, now);
    origin_.reset();
  }
  return *beginnings_;
}

bool GuessEntry::Origin::holds_for(const GuessEntry& entry) const {
  return cursor == entry.cursorPosition() && size == entry.size() && text_margins == entry.textMargins() &&
         has_frame == entry.hasFrame();
}

const GuessEntry::Origin& GuessEntry::origin() const {
  if (!origin_ || !origin_->holds_for(*this)) {
    origin_ = Origin{.cursor = cursorPosition(),
                     .size = size(),
                     .text_margins = textMargins(),
                     .has_frame = hasFrame(),
                     .x = text_start(advance_to_cursor()),
                     .y = cursorRect().y()};
  }
  return *origin_;
}

QRect GuessEntry::character_rect(int offset) const {
  TextBeginnings& shown = beginnings();
  if (offset < 0 || offset >= shown.text().size()) return {};
  const Origin& start = origin();
  return QRectF(start.x + shown.width(offset), start.y,
                shown.metrics().horizontalAdvance(shown.text().mid(offset, 1)), shown.metrics().height())
      .toAlignedRect();
}

bool GuessEntry::text_cursor_drawn() const {
  if (!hasFocus() || isReadOnly() || !blink_shown_) return false;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return !hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void GuessEntry::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!text_cursor_drawn()) return;
  // Where Qt would draw it.
  const QRect around = cursorRect();
  const qreal advance = advance_to_cursor();
  const qreal x = text_start(advance) + advance;
  const int width = QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  QPainter painter(this);
  const qreal scale = painter.deviceTransform().m11();
  if (scale == std::trunc(scale)) {
    painter.fillRect(QRectF(x, around.y(), width, around.height() - 1), palette().color(QPalette::Text));
    return;
  }
  // Scaled by a fraction, a line of whole device pixels, as Qt draws it.
  QPen pen(palette().color(QPalette::Text), qRound(width * scale), Qt::SolidLine, Qt::FlatCap);
  pen.setCosmetic(true);
  painter.setPen(pen);
  const qreal centre = x + qreal(width) / 2;
  painter.drawLine(QPointF(centre, around.y()), QPointF(centre, around.y() + around.height() - 1));
}

void GuessEntry::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  restart_blinking();
  // The screen reader is told of the focus after this event: the text comes
  // after that.
  if (waiting_guess_) QMetaObject::invokeMethod(this, &GuessEntry::fill, Qt::QueuedConnection);
}

void GuessEntry::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  blink_.stop();
  update_text_cursor();
}

void GuessEntry::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  if (event->isAccepted()) restart_blinking();
}

void GuessEntry::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  restart_blinking();
}

void GuessEntry::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  blink_shown_ = !blink_shown_;
  update_text_cursor();
}

bool GuessEntry::event(QEvent* event) {
  origin_.reset();
  return QLineEdit::event(event);
}

void GuessEntry::restart_blinking() {
  blink_shown_ = true;
  const int flash_time = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash_time >= 2) {
    blink_.start(flash_time / 2, this);
  } else {
    blink_.stop();
  }
  update_text_cursor();
}

void GuessEntry::update_text_cursor() { update(cursorRect()); }

}  // namespace dilizi
