// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which characters a label draws from the colour emoji font.

namespace dilizi {

// Whether `c`, followed by `next` (0 at the end of the text), begins a run
// that the colour emoji font draws.
bool starts_emoji(char32_t c, char32_t next);

// Whether `c` belongs to the emoji run before it: a variation selector, a
// zero-width joiner or a skin tone.
bool continues_emoji(char32_t c);

}  // namespace dilizi
