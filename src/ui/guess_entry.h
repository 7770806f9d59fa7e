#pragma once

#include <QLineEdit>
#include <QList>

class QAction;
class QMenu;

namespace dilizi {

// The entry of the game screen. Screen readers know it as "Tahmin", described
// by the chain on show. Its context menu gains "Türkçe harfler", the Turkish
// letters that a keyboard may lack, each inserted at the cursor; the first
// seven also come with Ctrl+1 ... Ctrl+7 while the entry has the focus.
// Only Ctrl+digit is taken, so dead keys, Compose and input methods work as
// in any entry.
class GuessEntry : public QLineEdit {
  Q_OBJECT

 public:
  explicit GuessEntry(QWidget* parent = nullptr);

  // Describes the entry by `spoken_chain`, the chain on show in words; a
  // listener hears it whenever the entry takes the focus.
  void set_chain(const QString& spoken_chain);

  // The entry's standard context menu with the "Türkçe harfler" submenu; the
  // caller owns it.
  QMenu* create_context_menu();

  // The items of "Türkçe harfler", in the menu's order.
  const QList<QAction*>& letter_actions() const { return letter_actions_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QList<QAction*> letter_actions_;
};

}  // namespace dilizi
