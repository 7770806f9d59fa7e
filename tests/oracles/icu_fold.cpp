// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icu_fold.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <cstdlib>

namespace dilizi::icu {

namespace {

// A yardstick that failed would measure nothing: stop at once.
void require_success(UErrorCode status) {
  if (U_SUCCESS(status)) return;
  std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
  std::abort();
}

// Runs an ICU call that writes into `out`, growing `out` once if it was too
// small, and shrinks `out` to what was written.
template <typename Call>
void into(std::u16string& out, Call call) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = call(out.data(), static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    length = call(out.data(), static_cast<int32_t>(out.size()), &status);
  }
  require_success(status);
  out.resize(static_cast<std::size_t>(length));
}

bool icu_white_space(char16_t c) { return u_isUWhiteSpace(c) || (c >= 0x1C && c <= 0x1F); }

// UTF-8 to UTF-16, ill-formed sequences as U+FFFD.
void to_utf16(std::string_view text, std::u16string& utf16) {
  // UTF-16 never takes more units than UTF-8 takes bytes.
  utf16.resize(text.size());
  into(utf16, [&](UChar* dest, int32_t capacity, UErrorCode* s) {
    int32_t length = 0;
    u_strFromUTF8WithSub(dest, capacity, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                         nullptr, s);
    return length;
  });
}

}  // namespace

std::string fold(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  static const UNormalizer2* const nfc = unorm2_getNFCInstance(&status);
  require_success(status);
  thread_local std::u16string utf16, normal, lower;

  to_utf16(text, utf16);

  normal.resize(utf16.size() + utf16.size() / 4 + 8);
  into(normal, [&](UChar* dest, int32_t capacity, UErrorCode* s) {
    return unorm2_normalize(nfc, utf16.data(), static_cast<int32_t>(utf16.size()), dest, capacity, s);
  });

  for (char16_t& c : normal) {
    if (c == u'\u0130') {
      c = u'i';
    } else if (c == u'I') {
      c = u'\u0131';
    }
  }

  lower.resize(normal.size() + 8);
  into(lower, [&](UChar* dest, int32_t capacity, UErrorCode* s) {
    return u_strToLower(dest, capacity, normal.data(), static_cast<int32_t>(normal.size()), "", s);
  });

  // Every character trimmed is in the BMP, so code units will do.
  std::size_t begin = 0;
  std::size_t end = lower.size();
  while (begin < end && icu_white_space(lower[begin])) ++begin;
  while (end > begin && icu_white_space(lower[end - 1])) --end;

  // Three bytes of UTF-8 at most for each UTF-16 unit.
  std::string out(3 * (end - begin), '\0');
  int32_t length = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, lower.data() + begin,
              static_cast<int32_t>(end - begin), &status);
  require_success(status);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

bool knows_every_character(std::string_view text) {
  std::u16string utf16;
  to_utf16(text, utf16);
  for (int32_t i = 0; i < static_cast<int32_t>(utf16.size());) {
    UChar32 c;
    U16_NEXT(utf16.data(), i, static_cast<int32_t>(utf16.size()), c);
    if (u_charType(c) == U_UNASSIGNED) return false;
  }
  return true;
}

}  // namespace dilizi::icu
