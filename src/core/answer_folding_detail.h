#pragma once

// For the tests and fuzz targets only: the folding written step by step,
// which the fast tr_lower must always agree with.

#include <string>
#include <string_view>

namespace dilizi::detail {

// tr_lower done the plain way: decode the whole text, NFC, the Turkish
// capitals, the lower-case mapping, encode, trim.
std::string tr_lower_reference(std::string_view text);

}  // namespace dilizi::detail
