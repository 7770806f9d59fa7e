// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "game_state.h"
#include "label.h"
#include "panel.h"
#include "desktop.h"

namespace dilizi {

class ColorButton;
class UpdateHold;

// The colours and the theme button text of one theme.
struct Palette {
  QString bg_color;
  QString card_bg;
  QString fg_color;
  QString sub_fg;
  QString btn_bg;
  QString mode_btn_text;
};

// The size of a screen's button: its font's points, and its width in
// characters and height in lines (0: as its text).
struct ScreenButtonSize {
  int points = 12;
  int width_chars = 0;
  int height_lines = 0;
};

extern const Palette LIGHT_PALETTE;
extern const Palette DARK_PALETTE;

// The game's one window. It owns everything that outlives a screen: the
// theme, the content container, the game state, a guess carried across a
// rebuild of the game screen, and the title animation. Every screen is a
// method that records itself, empties the container and builds anew.
class DiliziApp : public QWidget {
  Q_OBJECT

 public:
  explicit DiliziApp(Desktop& desktop, QWidget* parent = nullptr);
  // With a fixed seed for the shuffle, so that a run can be repeated.
  DiliziApp(Desktop& desktop, std::uint64_t seed, QWidget* parent = nullptr);

  // Window and theme.
  void update_colors();
  void toggle_theme();

  // Main screen.
  void show_main_screen();
  void animate_title();

  // Level and lives screens.
  void show_difficulty_selection();
  void ask_lives_option(std::string level);

  // Game screen.
  void start_game(bool lives_enabled);
  void next_word();
  void game_over(const QString& message);
  void render_game_screen();
  void check_guess();
  void on_hint_click();
  void confirm_show_answer();

  // References screen.
  void show_references();
  void download_pdf();

  // What the screens and the tests read.
  bool dark_mode() const { return dark_mode_; }
  const Palette& colors() const { return palette_; }
  int anim_size() const { return anim_size_; }
  bool anim_growing() const { return anim_growing_; }
  const QTimer& anim_job() const { return anim_job_; }
  GameState& game() { return game_; }
  const GameState& game() const { return game_; }
  const QString& saved_guess() const { return saved_guess_; }
  Panel* container() const { return container_; }
  // The title and the entry of the screen on show; null once their screen
  // has been emptied away, even while their deletion is still pending.
  Label* title_label() const { return still_shown(title_label_); }
  QLineEdit* guess_entry() const { return still_shown(guess_entry_); }

 protected:
  // The title stands still while the window is out of sight, minimised or
  // hidden, and goes on where it stopped once the window is seen again.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  DiliziApp(Desktop& desktop, GameState game, QWidget* parent);

  // Builds the screen on show again, as after a theme switch.
  void refresh_current_view();
  // Empties the container of the last screen and cancels the title's step.
  void clear_container();
  // The strip at the top of every screen, with the theme button.
  void add_top_bar();

  // Starts the title's next step `delay_ms` from now, or, while the window
  // is out of sight, keeps that delay for when it is seen again.
  void schedule_title_step(int delay_ms);

  // Records `screen` as the one that a theme switch builds again, empties
  // the container and adds the top bar: the start of every screen.
  void begin_screen(std::function<void()> screen);
  PackLayout& stack() const;
  // A button of a screen: `text` in bold white on `background`, running
  // `action` when clicked or when one of `keys` is pressed.
  static ColorButton* screen_button(const QString& text, const QString& background, std::function<void()> action,
                                    const QList<QKeySequence>& keys, ScreenButtonSize size = {});
  // The strip below the top bar with the red button, reading `text`, that
  // leads back to the main screen.
  void add_back_to_main_screen(const QString& text);
  // Gives the keyboard focus to `point`, the label that stands for the
  // screen just built, so that a screen reader tells the player where they
  // are (`where`) and then what each key of the screen does. A screen reader
  // reads no description of a label, so all of it is the label's name.
  void hand_focus_to(Label* point, const QString& where);
  // The desktop's modal dialogs; while one is open, no command of the
  // window runs.
  void show_message(MessageKind kind, const QString& title, const QString& text);
  bool ask_yes_no(const QString& title, const QString& text);
  std::optional<QString> ask_save_path(const SaveRequest& request);

  template <typename W>
  W* still_shown(const QPointer<W>& widget) const {
    return widget && container_ && container_->isAncestorOf(widget) ? widget.data() : nullptr;
  }

  Desktop& desktop_;
  bool dark_mode_ = false;
  Palette palette_;
  int anim_size_ = 24;
  bool anim_growing_ = true;
  QTimer anim_job_;
  bool out_of_sight_ = false;  // minimised or hidden since the last show
  // What was left of the pending step when the window went out of sight.
  std::optional<int> title_step_held_ms_;
  GameState game_;
  QString saved_guess_;
  Panel* container_ = nullptr;
  std::function<void()> current_screen_func_;
  QPointer<Label> title_label_;
  QPointer<QLineEdit> guess_entry_;
  QPointer<ColorButton> theme_button_;
  UpdateHold* update_hold_;  // a child of the window
};

}  // namespace dilizi
