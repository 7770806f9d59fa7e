// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fixture of the window tests. Before each test function, every Qt
// warning becomes a failure and a fresh window opens on the scripted
// desktop with the test's seed, so that its cards come in the same order
// on every run; it is shown and exposed, with the pointer resting where no
// widget is, and made the active window where the test uses the keyboard,
// as on a desktop. After each test function, the desktop must have been
// asked nothing unexpected and have no scripted answer left, and the window
// closes.

#include <QObject>

#include <cstdint>
#include <memory>

#include "dilizi_app.h"
#include "scripted_desktop.h"

namespace dilizi::testing {

class WindowTestCase : public QObject {
  Q_OBJECT

 public:
  enum class Activation { none, active };

 protected:
  explicit WindowTestCase(std::uint64_t seed, Activation activation = Activation::none)
      : seed_(seed), activation_(activation) {}

  // What a test adds to the fixture: before the window opens and once it is
  // open, each only while nothing has failed yet, and after it has closed.
  virtual void before_opening() {}
  virtual void after_opening() {}
  virtual void after_closing() {}

  std::unique_ptr<ScriptedDesktop> desktop_;
  std::unique_ptr<DiliziApp> app_;

 protected slots:
  void init();
  void cleanup();

 private:
  const std::uint64_t seed_;
  const Activation activation_;
};

}  // namespace dilizi::testing
