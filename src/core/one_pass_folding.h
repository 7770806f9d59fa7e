// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tr_lower in one pass from UTF-8 to UTF-8, without decoding the whole text
// first. Its contract: for every input, well-formed or not, exactly the
// bytes of tr_lower_by_definition. The tests (every character alone, and
// random mixtures of the pieces where the two could part), the fuzz target
// tr_lower_fuzz and answer_folding_bench's check of each input hold it to
// that; it exists only to be faster.

#include <string>
#include <string_view>

namespace dilizi::detail {

std::string tr_lower_in_one_pass(std::string_view text);

}  // namespace dilizi::detail
