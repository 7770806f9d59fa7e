#include "guess_entry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include <iterator>
#include <limits>
#include <string_view>

#include "input_guard.h"

namespace dilizi {

namespace {

// The letters that a keyboard without Turkish letters cannot type: first
// the seven that have a key, İ among them since the I of such a keyboard is
// the capital of ı, not of i; then the remaining capitals. I and i are on
// every keyboard.
constexpr char16_t LETTERS_WITH_KEYS[] = u"çğıİöşü";
constexpr char16_t OTHER_CAPITALS[] = u"ÇĞÖŞÜ";
constexpr qsizetype KEYED_LETTERS = std::size(LETTERS_WITH_KEYS) - 1;  // without the closing zero

}  // namespace

GuessEntry::GuessEntry(QWidget* parent) : QLineEdit(parent) {
  setAccessibleName(QStringLiteral("Tahmin"));
  // Whatever is pasted is judged as it stands, however long, rather than cut
  // at the entry's default limit of 32,767 characters.
  setMaxLength(std::numeric_limits<int>::max());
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

void GuessEntry::set_chain(const QString& spoken_chain) { setAccessibleDescription(spoken_chain); }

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

}  // namespace dilizi
