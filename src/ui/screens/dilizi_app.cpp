// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dilizi_app.h"

#include <QEvent>
#include <QPalette>
#include <QVBoxLayout>

#include "accessibility.h"
#include "color_button.h"
#include "input_guard.h"
#include "keyboard.h"
#include "update_hold.h"

namespace dilizi {

const Palette LIGHT_PALETTE{"#f4f4f9", "#ffffff", "#000000", "#000000", "#e0e0e0", "🌙 Koyu Mod"};
const Palette DARK_PALETTE{"#121212", "#1e1e1e", "#ffffff", "#ffffff", "#2d2d2d", "☀️ Açık Mod"};

DiliziApp::DiliziApp(Desktop& desktop, QWidget* parent) : DiliziApp(desktop, GameState(), parent) {}

DiliziApp::DiliziApp(Desktop& desktop, std::uint64_t seed, QWidget* parent)
    : DiliziApp(desktop, GameState(seed), parent) {}

DiliziApp::DiliziApp(Desktop& desktop, GameState game, QWidget* parent)
    : QWidget(parent), desktop_(desktop), game_(std::move(game)), update_hold_(new UpdateHold(*this)) {
  install_accessibility();
  setWindowTitle(QStringLiteral("DİLİZİ"));
  setFixedSize(850, 478);
  setAutoFillBackground(true);
  update_colors();

  anim_job_.setSingleShot(true);
  connect(&anim_job_, &QTimer::timeout, this, &DiliziApp::animate_title);

  // The screens are laid out for 850 x 478 pixels. Should the window be made
  // larger all the same (maximised or full screen), they stay as they are,
  // centred on the background.
  container_ = new Panel(palette_.bg_color, {}, Qt::Vertical);
  container_->setFixedSize(size());
  auto* window_layout = new QVBoxLayout(this);
  window_layout->setContentsMargins(0, 0, 0, 0);
  window_layout->addWidget(container_, 0, Qt::AlignCenter);

  show_main_screen();
}

void DiliziApp::update_colors() {
  palette_ = dark_mode_ ? DARK_PALETTE : LIGHT_PALETTE;
  QPalette window_palette = palette();
  window_palette.setColor(QPalette::Window, colour(palette_.bg_color));
  setPalette(window_palette);
  if (container_) container_->set_background(palette_.bg_color);
}

void DiliziApp::toggle_theme() {
  saved_guess_.clear();
  if (QLineEdit* entry = guess_entry()) saved_guess_ = entry->text();
  dark_mode_ = !dark_mode_;
  update_colors();
  refresh_current_view();
}

void DiliziApp::refresh_current_view() {
  // A copy, since the screen records itself anew while it runs.
  if (const auto screen = current_screen_func_) screen();
}

void DiliziApp::clear_container() {
  anim_job_.stop();
  title_step_held_ms_.reset();
  // The handler that asked for the new screen may belong to one of these
  // widgets and still be running, so they are detached now and deleted once
  // it has returned. Detached, they no longer count as shown.
  const auto children = container_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
  }
}

void DiliziApp::add_top_bar() {
  auto* top_bar = new Panel(palette_.bg_color, {}, Qt::Horizontal);
  stack().add(top_bar, {QMargins(15, 8, 15, 8), Fill::x});
  auto* theme_button = new ColorButton({.text = palette_.mode_btn_text,
                                        .font = helvetica(10, FontStyle::bold),
                                        .background = palette_.btn_bg,
                                        .foreground = palette_.fg_color,
                                        .border_width = 1,
                                        .relief = Relief::solid},
                                       [this] { toggle_theme(); });
  // With a modifier, since on the game screen the letters belong to the entry.
  add_keys(theme_button, {QKeySequence(Qt::CTRL | Qt::Key_T)});
  top_bar->pack().add(theme_button, {}, PackLayout::Side::right);
  theme_button_ = theme_button;
}

void DiliziApp::begin_screen(std::function<void()> screen) {
  update_hold_->hold();
  note_screen_change();
  current_screen_func_ = std::move(screen);
  clear_container();
  add_top_bar();
}

PackLayout& DiliziApp::stack() const { return container_->pack(); }

ColorButton* DiliziApp::screen_button(const QString& text, const QString& background, std::function<void()> action,
                                      const QList<QKeySequence>& keys, ScreenButtonSize size) {
  auto* button = new ColorButton({.text = text,
                                  .font = helvetica(size.points, FontStyle::bold),
                                  .background = background,
                                  .foreground = QStringLiteral("white"),
                                  .width_chars = size.width_chars,
                                  .height_lines = size.height_lines},
                                 std::move(action));
  if (!keys.isEmpty()) add_keys(button, keys);
  return button;
}

void DiliziApp::add_back_to_main_screen(const QString& text) {
  auto* top_frame = new Panel(palette_.bg_color, {}, Qt::Horizontal);
  stack().add(top_frame, {QMargins(15, 0, 15, 0), Fill::x});
  top_frame->pack().add(screen_button(text, QStringLiteral("#e74c3c"), [this] { show_main_screen(); }, back_keys()),
                        {});
}

void DiliziApp::hand_focus_to(Label* point, const QString& where) {
  // Each control with its first key, the theme's last: it belongs to every
  // screen and to none in particular.
  QStringList uses;
  QString theme;
  for (Label* control : container_->findChildren<Label*>()) {
    const QStringList keys = key_names(keys_of(control));
    if (keys.isEmpty()) continue;
    const QString use = QStringLiteral("%1: %2").arg(spoken_text(control->text()), keys.constFirst());
    (control == theme_button_ ? theme : uses.emplace_back()) = use;
  }
  if (!theme.isEmpty()) uses << theme;
  point->set_spoken_name(QStringLiteral("%1. %2").arg(where, uses.join(QStringLiteral("; "))));
  point->setFocusPolicy(Qt::TabFocus);
  point->setFocus();
}

void DiliziApp::show_message(MessageKind kind, const QString& title, const QString& text) {
  const ModalScope dialog;
  desktop_.show_message(this, kind, title, text);
}

bool DiliziApp::ask_yes_no(const QString& title, const QString& text) {
  const ModalScope dialog;
  return desktop_.ask_yes_no(this, title, text);
}

std::optional<QString> DiliziApp::ask_save_path(const SaveRequest& request) {
  const ModalScope dialog;
  return desktop_.ask_save_path(this, request);
}

}  // namespace dilizi
