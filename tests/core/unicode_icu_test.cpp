// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Differential test against ICU, an independent implementation: ICU's NFC
// followed by its root-locale full lower-casing must agree with
// to_lower(to_nfc(x)), and its UTF-8 decoder with decode_utf8. The installed
// ICU may carry older or newer Unicode data than the tables (Debian 12's has
// 15.0, Debian 13's 16.0, Debian testing's 17.0), so only characters that
// exist in both versions are compared.

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "code_points.h"
#include "unicode_text.h"

namespace {

using dilizi::unicode::to_lower;
using dilizi::unicode::to_nfc;

using UnicodeVersion = std::array<uint8_t, U_MAX_VERSION_LENGTH>;

UnicodeVersion icu_unicode_version() {
  UnicodeVersion version{};
  u_getUnicodeVersion(version.data());
  return version;
}

// Characters whose NFC, lower-case mapping or casing context changed in a
// later Unicode version than an ICU in use may have. Strings containing
// them are not compared with an ICU older than the change; there, each
// witness must show a real difference instead, and with a newer ICU none
// may, so that an entry cannot outlive its reason.
struct Exception {
  char32_t code_point;
  UnicodeVersion changed_in;
  std::u32string_view witness;

  bool differs_in_icu() const { return icu_unicode_version() < changed_in; }
};
const Exception changed_since_icu[] = {
    // AHOM CONSONANT SIGN MEDIAL RA became a spacing mark (Mn -> Mc) in
    // Unicode 16.0 and so is no longer case-ignorable: between a capital
    // and Σ it now keeps the sigma from being final.
    {0x1171E, {16, 0, 0, 0}, U"\u0391\U0001171E\u03A3"},
};

bool is_exception(char32_t c) {
  return std::any_of(std::begin(changed_since_icu), std::end(changed_since_icu),
                     [c](const Exception& e) { return e.code_point == c && e.differs_in_icu(); });
}

std::u32string to_utf32(const icu::UnicodeString& s) {
  std::u32string out;
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) out.push_back(static_cast<char32_t>(s.char32At(i)));
  return out;
}

std::u32string icu_lower_of_nfc(std::u32string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString in;
  for (const char32_t c : text) in.append(static_cast<UChar32>(c));
  const icu::UnicodeString normalized = nfc->normalize(in, status);
  std::u16string lower(static_cast<std::size_t>(normalized.length()) * 3 + 4, u'\0');
  // "" is the root locale: no Turkish, Lithuanian or other tailoring.
  const int32_t length = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), normalized.getBuffer(),
                                      normalized.length(), "", &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return to_utf32(icu::UnicodeString(lower.data(), length));
}

// The Unicode version of the tables, from their own report ("16.0.0").
UnicodeVersion tables_unicode_version() {
  UnicodeVersion version{};
  u_versionFromString(version.data(), std::string(dilizi::unicode::unicode_version).c_str());
  return version;
}

// Assigned (not Cn), not a surrogate, and no newer than the older of ICU's
// Unicode and the tables'.
std::vector<char32_t> characters_known_to_both() {
  const UnicodeVersion common_unicode = std::min(icu_unicode_version(), tables_unicode_version());
  std::vector<char32_t> out;
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (U_IS_SURROGATE(c) || u_charType(c) == U_UNASSIGNED) continue;
    UnicodeVersion age{};
    u_charAge(c, age.data());
    if (common_unicode < age) continue;
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

const std::vector<char32_t>& known() {
  static const std::vector<char32_t> characters = characters_known_to_both();
  return characters;
}

TEST(IcuDifferential, EveryKnownCodePoint) {
  ASSERT_GT(known().size(), 100000u);
  std::size_t mismatches = 0;
  for (const char32_t c : known()) {
    if (is_exception(c)) continue;
    const std::u32string one(1, c);
    const std::u32string ours = to_lower(to_nfc(one));
    const std::u32string icu = icu_lower_of_nfc(one);
    if (ours != icu && ++mismatches <= 10) ADD_FAILURE() << hex(one) << ": ours " << hex(ours) << ", ICU " << hex(icu);
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(IcuDifferential, ExceptionsDifferOnlyWhereIcuIsOlder) {
  for (const auto& e : changed_since_icu) {
    if (e.differs_in_icu()) {
      EXPECT_NE(hex(to_lower(to_nfc(e.witness))), hex(icu_lower_of_nfc(e.witness))) << hex(e.witness);
    } else {
      EXPECT_EQ(hex(to_lower(to_nfc(e.witness))), hex(icu_lower_of_nfc(e.witness))) << hex(e.witness);
    }
  }
}

// Random short strings built to hit composition, reordering, Hangul and
// every Final_Sigma context, plus arbitrary characters.
TEST(IcuDifferential, RandomStrings) {
  std::mt19937 rng(1590);
  const auto pick = [&](char32_t first, char32_t last) {
    return std::uniform_int_distribution<char32_t>(first, last)(rng);
  };
  const std::u32string latin = U"AaEeIıİiOoUuCcGgSsNnYyÇçĞğŞşÖöÜüÂâÎîÛû";
  const std::u32string separators = U" .'’:-,\u00AD\u200B\u00B7";
  std::uniform_int_distribution<int> length(1, 12), kind(0, 9);
  std::size_t mismatches = 0;
  for (int n = 0; n < 20000; ++n) {
    std::u32string s;
    for (int k = length(rng); k > 0; --k) {
      switch (kind(rng)) {
        case 0: s += pick(0x20, 0x7E); break;
        case 1: s += latin[pick(0, static_cast<char32_t>(latin.size() - 1))]; break;
        case 2: s += pick(0x0300, 0x036F); break;
        case 3: s += U'\u03A3'; break;
        case 4: s += pick(0x0386, 0x03CE); break;
        case 5: s += separators[pick(0, static_cast<char32_t>(separators.size() - 1))]; break;
        case 6: s += pick(0x1100, 0x1112); s += pick(0x1161, 0x1175); break;
        case 7: s += pick(0x11A8, 0x11C2); break;
        case 8: s += pick(0xAC00, 0xD7A3); break;
        default: s += known()[pick(0, static_cast<char32_t>(known().size() - 1))]; break;
      }
    }
    if (std::any_of(s.begin(), s.end(), is_exception)) continue;
    const std::u32string ours = to_lower(to_nfc(s));
    const std::u32string icu = icu_lower_of_nfc(s);
    if (ours != icu && ++mismatches <= 10) ADD_FAILURE() << hex(s) << ": ours " << hex(ours) << ", ICU " << hex(icu);
  }
  EXPECT_EQ(mismatches, 0u);
}

// ICU substitutes U+FFFD for maximal subparts too.
TEST(IcuDifferential, RandomUtf8) {
  std::mt19937 rng(8);
  const unsigned char interesting[] = {'a', 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                       0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
  std::uniform_int_distribution<int> length(0, 12), pick(0, sizeof interesting - 1), any(0, 255), coin(0, 1);
  for (int n = 0; n < 20000; ++n) {
    std::string bytes;
    for (int k = length(rng); k > 0; --k) bytes.push_back(static_cast<char>(coin(rng) ? interesting[pick(rng)] : any(rng)));
    std::u16string utf16(bytes.size() + 1, u'\0');
    int32_t length16 = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length16, bytes.data(),
                         static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const std::u32string icu = to_utf32(icu::UnicodeString(utf16.data(), length16));
    ASSERT_EQ(hex(dilizi::unicode::decode_utf8(bytes)), hex(icu)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
