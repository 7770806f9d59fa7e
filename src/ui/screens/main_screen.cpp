// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHideEvent>
#include <QShowEvent>

#include <algorithm>
#include <utility>

#include "color_button.h"
#include "dilizi_app.h"

namespace dilizi {

namespace {

constexpr int TITLE_STEP_MS = 200;

}  // namespace

void DiliziApp::show_main_screen() {
  begin_screen([this] { show_main_screen(); });

  // The strip keeps its height whatever the title's size, so nothing below
  // it moves while the title pulses.
  auto* title_strip = new Panel(palette_.bg_color, {}, Qt::Vertical);
  title_strip->setFixedHeight(80);
  stack().add(title_strip, {QMargins(0, 15, 0, 10), Fill::x});
  auto* title = new Label({.text = QStringLiteral("DİLİZİ"),
                           .font = helvetica(anim_size_, FontStyle::bold),
                           .background = palette_.bg_color,
                           .foreground = palette_.fg_color});
  title_strip->pack().add_centred(title);
  title_label_ = title;

  const auto add_button = [this](const QString& text, const QString& background, void (DiliziApp::*screen)(),
                                 const QList<QKeySequence>& keys) {
    stack().add(screen_button(text, background, [this, screen] { (this->*screen)(); }, keys,
                              {.width_chars = 18, .height_lines = 1}),
                pack_margins(0, 10));
  };
  // Not keypad Enter: a screen reader keeps that key for itself.
  add_button(QStringLiteral("Oyna"), QStringLiteral("#2196F3"), &DiliziApp::show_difficulty_selection,
             {Qt::Key_Return, Qt::Key_O});
  add_button(QStringLiteral("Kaynakça"), QStringLiteral("#78909C"), &DiliziApp::show_references, {Qt::Key_K});
  hand_focus_to(title, QStringLiteral("DİLİZİ ana ekranı"));

  animate_title();
}

void DiliziApp::animate_title() {
  Label* title = title_label();
  if (!title) {
    anim_job_.stop();
    title_step_held_ms_.reset();
    return;
  }
  if (anim_growing_) {
    if (++anim_size_ >= 28) anim_growing_ = false;
  } else {
    if (--anim_size_ <= 22) anim_growing_ = true;
  }
  title->setFont(helvetica(anim_size_, FontStyle::bold));
  schedule_title_step(TITLE_STEP_MS);
}

void DiliziApp::schedule_title_step(int delay_ms) {
  if (out_of_sight_) {
    title_step_held_ms_ = delay_ms;
  } else {
    anim_job_.start(delay_ms);
  }
}

// Qt sends a hide event both when the window is hidden and when it is
// minimised, whose restoring brings a show event; the same reaches a window
// inside another. A second hide without a show in between (a minimised
// window that the window system also unmaps) keeps what the first held.
void DiliziApp::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (out_of_sight_) return;
  out_of_sight_ = true;
  if (anim_job_.isActive()) {
    title_step_held_ms_ = std::max(0, anim_job_.remainingTime());
    anim_job_.stop();
  }
}

void DiliziApp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  out_of_sight_ = false;
  if (const std::optional<int> held = std::exchange(title_step_held_ms_, std::nullopt)) anim_job_.start(*held);
}

}  // namespace dilizi
