#include "answer_folding.h"

#include <algorithm>

#include "unicode_text.h"
#include "white_space.h"

namespace dilizi {

namespace {

// Most guesses are typed on a Turkish keyboard in plain ASCII or in
// precomposed letters; pure ASCII is lower-cased byte by byte. The Turkish
// rule still applies: the dotless capital I becomes ı.
std::string fold_ascii(std::string_view text) {
  text = trim_white_space(text);
  std::string out;
  out.reserve(text.size() + 4);
  for (const char c : text) {
    if (c == 'I') {
      out += "\xC4\xB1";  // U+0131 ı
    } else if (c >= 'A' && c <= 'Z') {
      out.push_back(static_cast<char>(c + ('a' - 'A')));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string tr_lower(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return fold_ascii(text);
  }

  std::u32string chars = unicode::decode_utf8(text);
  // NFC first, so that I + U+0307 becomes İ before the Turkish capitals are
  // replaced, and a decomposed ğ matches the precomposed one.
  unicode::nfc_in_place(chars);
  for (char32_t& c : chars) {
    if (c == U'\u0130') {
      c = U'i';
    } else if (c == U'I') {
      c = U'\u0131';
    }
  }
  const std::string lower = unicode::encode_utf8(unicode::to_lower(chars));
  return std::string(trim_white_space(lower));
}

}  // namespace dilizi
