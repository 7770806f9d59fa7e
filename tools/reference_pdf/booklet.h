// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference booklet that is installed beside the game: the two online
// dictionaries and every chain of the three levels with its card number,
// laid out on A4 pages within margins of BOOKLET_MARGIN_MM.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "pdf_update.h"

namespace dilizi::booklet {

// The booklet's heading, which is also its title.
inline constexpr char16_t BOOKLET_TITLE[] = u"Kadim Söz: Etimoloji Sözlükleri ve Kelime Zincirleri";
// Whose booklet it is: the game's.
inline constexpr char16_t BOOKLET_AUTHOR[] = u"DİLİZİ";
// The booklet is Turkish.
inline constexpr char BOOKLET_LANGUAGE[] = "tr";
// The margin on every side of the page, page number included.
inline constexpr double BOOKLET_MARGIN_MM = 18;

// The booklet's text.
QString booklet_html();

// A booklet as Qt's writer writes it, and its bookmarks: one for the
// dictionaries and one for each level, where its heading stands.
struct WrittenBooklet {
  QByteArray pdf;
  std::vector<pdf::Bookmark> bookmarks;
};
// Nothing when the writer cannot paint.
std::optional<WrittenBooklet> write_booklet();

// The whole booklet, its language, author and bookmarks stated: the bytes
// to install. Nothing when it cannot be written.
std::optional<QByteArray> complete_booklet();

}  // namespace dilizi::booklet
