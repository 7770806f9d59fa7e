// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include "pack_layout.h"
#include "relief.h"

namespace dilizi {

// A frame: a background colour, an optional border, and a stacking layout
// for its children inside the border.
class Panel : public QWidget {
  Q_OBJECT

 public:
  Panel(const QString& background, Border border, Qt::Orientation orientation,
        const QString& line_colour = QStringLiteral("#000000"), QWidget* parent = nullptr);

  PackLayout& pack() { return *pack_; }
  const QString& background() const { return background_; }
  void set_background(const QString& colour);
  Border border() const { return border_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString background_;
  QString line_colour_;
  Border border_;
  PackLayout* pack_;
};

}  // namespace dilizi
