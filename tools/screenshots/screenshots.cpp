// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a PNG of every screen in both themes, for the README and for
// review: screenshots OUTPUT_DIR (run with QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <functional>
#include <iostream>

#include "dilizi_app.h"

namespace {

// Answers no dialog: the screens are drawn without any.
class SilentDesktop final : public dilizi::Desktop {
 public:
  void show_message(QWidget*, dilizi::MessageKind, const QString&, const QString&) override {}
  // No one is there to answer, so a question gets "no" at once and a save request gets no path; a
  // real modal dialog would halt the run.
  bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
  std::optional<QString> ask_save_path(QWidget*, const dilizi::SaveRequest&) override { return std::nullopt; }
  void open_address(const QString&) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Counted after QApplication has taken its own options, such as -platform, out of argc and argv.
  if (argc != 2) {
    std::cerr << "usage: screenshots OUTPUT_DIR\n";
    return 2;
  }
  const QDir output(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(output.path());

  SilentDesktop desktop;
  dilizi::DiliziApp window(desktop, 0x5eed);
  window.show();

  // Run in this order on one window: "game_hint" starts no game itself and needs the one that
  // "game" has just started.
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"main", [&] { window.show_main_screen(); }},
      {"levels", [&] { window.show_difficulty_selection(); }},
      {"lives", [&] { window.ask_lives_option("zor"); }},
      {"game", [&] { window.start_game(true); }},
      {"game_hint", [&] { window.on_hint_click(); }},
      {"references", [&] { window.show_references(); }},
  };
  // The theme names only label the files, as in "main_light.png"; the window must start light, and
  // the toggle after each pass keeps label and look in step.
  for (const char* theme : {"light", "dark"}) {
    for (const auto& [name, show] : screens) {
      show();
      // No event loop runs here, so pending layout and paint events are handled before the grab.
      QApplication::processEvents();
      const QString file = output.filePath(QStringLiteral("%1_%2.png").arg(name, theme));
      if (!window.grab().save(file)) {
        std::cerr << "could not write " << file.toStdString() << '\n';
        return 1;
      }
    }
    window.toggle_theme();
  }
  return 0;
}
