// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

// The document is saved where the player chooses with `save_copy`.
#include "save_copy.h"

namespace dilizi {

// The reference document installed beside the program.
inline const QString PDF_FILENAME = QStringLiteral("kadimsoz_etimoloji_sozlukleri.pdf");

struct ReferenceLink {
  const char* address;
  int margin;  // above and below its label on the references screen
};

// Two online etymological dictionaries of Turkish.
inline constexpr std::array<ReferenceLink, 2> REFERENCE_LINKS = {{
    {"https://www.nisanyansozluk.com", 10},
    {"https://www.etimolojiturkce.com", 5},
}};

// `name` in the folder of the program's own file, symbolic links resolved.
QString resource_path(const QString& name);

}  // namespace dilizi
