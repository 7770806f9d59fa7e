/*
 * Shows the pulsing title above the buttons that lead to the level choice and to the references.
 * `show_main_screen` calls `animate_title` once, and the timer `anim_job_` then repeats it until
 * `begin_screen` stops it for the next screen. Size and direction are kept in the window, so a
 * rebuilt screen continues the pulse where it stood.
 */
#include "color_button.h"
#include "dilizi_app.h"
#include "keyboard.h"

namespace dilizi {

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

  // Takes the target screen as a pointer to a member function, which the button's handler calls on
  // this window.
  const auto add_button = [this](const QString& text, const QString& background, void (DiliziApp::*screen)(),
                                 const QList<QKeySequence>& keys) {
    auto* button = new ColorButton({.text = text,
                                    .font = helvetica(12, FontStyle::bold),
                                    .background = background,
                                    .foreground = QStringLiteral("white"),
                                    .width_chars = 18,
                                    .height_lines = 1},
                                   [this, screen] { (this->*screen)(); });
    add_keys(button, keys);
    stack().add(button, pack_margins(0, 10));
  };
  // Not keypad Enter: a screen reader keeps that key for itself.
  add_button(QStringLiteral("Oyna"), QStringLiteral("#2196F3"), &DiliziApp::show_difficulty_selection,
             {Qt::Key_Return, Qt::Key_O});
  add_button(QStringLiteral("Kaynakça"), QStringLiteral("#78909C"), &DiliziApp::show_references, {Qt::Key_K});
  hand_focus_to(title, QStringLiteral("DİLİZİ ana ekranı"));

  animate_title();
}

// Changes the size by one point per call, between 22 and 28. From 24 and growing it goes 25, 26,
// 27, 28, then turns and shrinks to 22, where it turns again.
void DiliziApp::animate_title() {
  Label* title = title_label();
  if (!title) {
    anim_job_.stop();
    return;
  }
  if (anim_growing_) {
    if (++anim_size_ >= 28) anim_growing_ = false;
  } else {
    if (--anim_size_ <= 22) anim_growing_ = true;
  }
  title->setFont(helvetica(anim_size_, FontStyle::bold));
  // The timer is single-shot, so the pulse lasts only as long as each call starts it again.
  anim_job_.start();
}

}  // namespace dilizi
