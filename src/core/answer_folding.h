// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace dilizi {

// Brings a guess or an answer (UTF-8) to the form in which the two are
// compared: NFC, the Turkish capitals İ and I as i and ı, the default
// lower-case mapping, white space trimmed at both ends. Ill-formed UTF-8
// becomes U+FFFD; the result is always well-formed UTF-8.
std::string tr_lower(std::string_view text);

}  // namespace dilizi
