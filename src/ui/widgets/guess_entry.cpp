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

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "input_guard.h"

namespace dilizi {

// A beginning of a text, measured on its own, is as wide as a shorter one
// plus the difference that the characters it adds make to a window of the
// text that ends with them: how a character is shaped, and so how wide it
// is, depends on the characters near it alone. Each beginning is measured
// so, in a window of a few dozen characters, and not with all the text
// before it.
//
// Qt shapes the parts of a text apart where it cuts it, among other places
// after 4096 characters of one script; a window that spans such a cut
// measures the text as if it were not there. Every 4096 characters, and
// where the measured beginnings end, a beginning is measured whole: where
// the two disagree, the first that disagrees, found by halving, is taken
// for the cut, and the windows after it start there. Two such cuts lie at
// least 4096 characters apart.
//
// Measuring by windows costs some ten times as much for each character as
// measuring a beginning whole, and pays only over many beginnings: the first
// few are measured whole, as when a screen reader asks for the character at
// the cursor after each key.
class GuessEntry::Beginnings {
 public:
  Beginnings(const QString& text, const QFont& font);

  bool measures(const QString& text, const QFont& font) const {
    // A text that shares the measured one's characters is that text.
    return (text.constData() == text_.constData() || text == text_) && font == font_;
  }
  const QString& text() const { return text_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  // The width of text().left(length).
  qreal advance(qsizetype length);

 private:
  static constexpr qsizetype WINDOW = 32;
  static constexpr qsizetype CHECKED_EVERY = 4096;
  // How many times the length of the text may be measured whole before the
  // windows take over.
  static constexpr qsizetype MEASURED_WHOLE_AT_FIRST = 8;

  qreal measured_whole(qsizetype length) const { return metrics_.horizontalAdvance(text_.left(length)); }
  // Measures by windows the beginnings up to `end`.
  void measure_up_to(qsizetype end);
  // Checks the beginnings after `checked`, up to `end`, against the whole.
  void check(qsizetype checked, qsizetype end);

  QString text_;
  QFont font_;
  QFontMetricsF metrics_;
  // QFontMetricsF measures a text only as far as a separator of a string's
  // variants: beginnings longer than this one measure as wide.
  qsizetype longest_;
  QList<qreal> known_{0};  // [k]: the width of text.left(k)
  qsizetype last_cut_ = 0;
  qsizetype left_to_measure_whole_;
};

GuessEntry::Beginnings::Beginnings(const QString& text, const QFont& font)
    : text_(text),
      font_(font),
      metrics_(font),
      longest_(text.size()),
      left_to_measure_whole_(MEASURED_WHOLE_AT_FIRST * text.size()) {
  const qsizetype separator = text.indexOf(QChar(0x9C));
  if (separator >= 0) longest_ = separator + 1;
}

qreal GuessEntry::Beginnings::advance(qsizetype length) {
  if (length >= known_.size() && length <= left_to_measure_whole_) {
    left_to_measure_whole_ -= length;
    return measured_whole(length);
  }
  length = std::min(length, longest_);
  while (known_.size() <= length) {
    const qsizetype checked = known_.size() - 1;
    const qsizetype end = std::min(longest_, (checked / CHECKED_EVERY + 1) * CHECKED_EVERY);
    measure_up_to(end);
    check(checked, end);
  }
  return known_[length];
}

void GuessEntry::Beginnings::measure_up_to(qsizetype end) {
  while (known_.size() <= end) {
    // The lengths of each run of WINDOW share one window, which starts at
    // least WINDOW characters before them, and never before a cut.
    const qsizetype aligned = (known_.size() - 1) / WINDOW * WINDOW;
    const qsizetype run_start = std::max(aligned, last_cut_);
    const qsizetype from = std::max(run_start - WINDOW, last_cut_);
    const auto window = [&](qsizetype to) { return metrics_.horizontalAdvance(text_.mid(from, to - from)); };
    const qreal before_window = known_[run_start] - window(run_start);
    const qsizetype run_end = std::min(aligned + WINDOW, end);
    for (qsizetype to = known_.size(); to <= run_end; ++to) known_ << before_window + window(to);
  }
}

void GuessEntry::Beginnings::check(qsizetype checked, qsizetype end) {
  while (known_[end] != measured_whole(end)) {
    // The beginning at `checked` is right, the one at `end` is not.
    qsizetype right = checked;
    qsizetype wrong = end;
    while (wrong - right > 1) {
      const qsizetype middle = right + (wrong - right) / 2;
      (known_[middle] == measured_whole(middle) ? right : wrong) = middle;
    }
    // A disagreement that no cut explains stays.
    if (right <= last_cut_) return;
    last_cut_ = right;
    known_.resize(right + 1);
    measure_up_to(end);
    checked = right;
  }
}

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

GuessEntry::Beginnings& GuessEntry::beginnings() const {
  const QString shown = displayText();
  const QFont now = font();
  if (!beginnings_ || !beginnings_->measures(shown, now)) {
    beginnings_ = std::make_unique<Beginnings>(shown, now);
    origin_.reset();
  }
  return *beginnings_;
}

bool GuessEntry::Origin::holds_for(const GuessEntry& entry) const {
  return cursor == entry.cursorPosition() && size == entry.size() && text_margins == entry.textMargins() &&
         frame == entry.hasFrame();
}

const GuessEntry::Origin& GuessEntry::origin() const {
  if (!origin_ || !origin_->holds_for(*this)) {
    origin_ = Origin{.cursor = cursorPosition(),
                     .size = size(),
                     .text_margins = textMargins(),
                     .frame = hasFrame(),
                     .x = text_start(advance_to_cursor()),
                     .y = cursorRect().y()};
  }
  return *origin_;
}

QRect GuessEntry::character_rect(int offset) const {
  Beginnings& shown = beginnings();
  if (offset < 0 || offset >= shown.text().size()) return {};
  const Origin& start = origin();
  return QRectF(start.x + shown.advance(offset), start.y,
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
