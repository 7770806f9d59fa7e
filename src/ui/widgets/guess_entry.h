// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QList>
#include <QMargins>
#include <QSize>

#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace dilizi {

class TextBeginnings;

// The entry of the game screen. Screen readers know it as "Tahmin", described
// by the card on show. Its context menu gains "Türkçe harfler", the Turkish
// letters that a keyboard may lack, each inserted at the cursor; the first
// seven also come with Ctrl+1 ... Ctrl+7 while the entry has the focus.
// Only Ctrl+digit is taken, so dead keys, Compose and input methods work as
// in any entry. Its text cursor is drawn in the text colour, where Qt would
// invert what lies under it.
class GuessEntry : public QLineEdit {
  Q_OBJECT

 public:
  explicit GuessEntry(QWidget* parent = nullptr);
  ~GuessEntry() override;

  // Describes the entry by `spoken_card`, the card on show in words; a
  // listener hears it whenever the entry takes the focus, and at once if it
  // has the focus already.
  void describe_card(const QString& spoken_card);

  // What a screen reader calls the entry, and the card it describes it by.
  static QString spoken_name();
  const QString& spoken_card() const { return spoken_card_; }

  // Takes the keyboard focus, and only once it has it `guess` as its text:
  // a screen reader takes the first event of a new entry for the moment it
  // comes into focus, and would not say it at all if that were a move of
  // its cursor. In a window that is not active yet, as after a dialog, the
  // focus comes when the window is activated.
  void take_focus(const QString& guess);

  // Where the character at `offset` of the shown text is drawn, in the
  // entry's own coordinates; empty past the end of the text. A screen
  // reader asks for every character of a range in turn: the text before
  // each is measured once for the text and font on show (text_beginnings.h),
  // not again for every character.
  QRect character_rect(int offset) const;

  // The entry's standard context menu with the "Türkçe harfler" submenu; the
  // caller owns it.
  QMenu* create_context_menu();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The text cursor blinks as Qt's own would: shown afresh when the entry
  // takes the focus and after each key, then on and off every half flash.
  void restart_blinking();
  void update_text_cursor();
  // Puts in the text that waits for the focus, if any.
  void fill();
  // How far the cursor stands from the start of the shown text, and where
  // that text starts, as Qt lays it out, given that distance.
  qreal advance_to_cursor() const;
  qreal text_start(qreal advance_to_cursor) const;
  // Whether the text cursor is drawn at this moment of its blinking.
  bool text_cursor_drawn() const;

  // The beginnings of the shown text in the entry's font, measured afresh
  // only when either has changed.
  TextBeginnings& beginnings() const;
  // Where the shown text starts and its line's top, as character_rect
  // places it. Qt's cursor rectangle, which it comes from, costs as much as
  // the text before the cursor: it is kept while the entry takes no event
  // (a paint may scroll the text, and its geometry, style and font come as
  // events) and its cursor, text, size, text margins and frame stay.
  struct Origin {
    int cursor;
    QSize size;
    QMargins text_margins;
    bool has_frame;
    qreal x;
    int y;
    bool holds_for(const GuessEntry& entry) const;
  };
  const Origin& origin() const;

  QList<QAction*> letter_actions_;
  mutable std::unique_ptr<TextBeginnings> beginnings_;
  mutable std::optional<Origin> origin_;
  QString spoken_card_;
  std::optional<QString> waiting_guess_;
  QBasicTimer blink_;
  bool blink_shown_ = false;
};

}  // namespace dilizi
