// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "one_pass_folding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_folding_detail.h"
#include "unicode_tables.h"
#include "unicode_text.h"
#include "white_space.h"

namespace dilizi::detail {

namespace {

namespace tables = unicode::tables;

constexpr char32_t capital_sigma = 0x03A3;
// σ in UTF-8; its second byte becomes that of ς where the sigma ends a word.
constexpr std::string_view small_sigma = "\xCF\x83";
constexpr char final_sigma_second_byte = '\x82';

// Whether normalisation can start and stop right before `c`: a starter that
// is NFC_QC=Yes neither combines with what precedes it nor lets a combining
// mark be reordered across it.
bool is_nfc_boundary(char32_t c) {
  if (c < tables::nfc_trivial_below) return true;
  const auto& r = tables::record(c);
  return r.ccc == 0 && (r.flags & tables::qc_mask) == tables::qc_yes;
}

// The default lower-case mapping of one character other than Σ, whose form
// depends on its neighbours.
void append_lower(std::string& out, char32_t c) {
  const auto& r = tables::record(c);
  if (r.flags & tables::flag_lower_sequence) {
    out += unicode::encode_utf8(unicode::to_lower(std::u32string(1, c)));
  } else {
    unicode::append_utf8(out, static_cast<char32_t>(static_cast<std::int32_t>(c) + r.lower));
  }
}

// Whether `c` folds on its own: an NFC boundary whose replaced and
// lower-cased form does not depend on its neighbours.
bool folds_alone(char32_t c) { return is_nfc_boundary(c) && c != capital_sigma; }

// The folded bytes of each two-byte character (U+0080 to U+07FF) that folds
// alone. Turkish letters are all of this kind. Length 0 marks the others:
// combining marks, characters that NFC may change, Σ.
struct TwoByteFold {
  std::array<char, 4> bytes;
  std::uint8_t length;
};
using TwoByteFolds = std::array<TwoByteFold, 0x800 - 0x80>;

TwoByteFolds make_two_byte_folds() {
  TwoByteFolds folds{};
  for (char32_t c = 0x80; c < 0x800; ++c) {
    if (!folds_alone(c)) continue;
    std::string folded;
    append_lower(folded, turkish_capital_replaced(c));
    if (folded.size() > 3) continue;
    auto& fold = folds[c - 0x80];
    fold.length = static_cast<std::uint8_t>(folded.size());
    std::copy(folded.begin(), folded.end(), fold.bytes.begin());
  }
  return folds;
}

const TwoByteFolds& two_byte_folds() {
  static const TwoByteFolds folds = make_two_byte_folds();
  return folds;
}

// Set for the three-byte characters (U+0800 to U+FFFF) that fold alone to
// themselves, which are copied as they stand: most of the BMP.
using ThreeByteUnchanged = std::bitset<0x10000>;

ThreeByteUnchanged make_three_byte_unchanged() {
  ThreeByteUnchanged unchanged;
  for (char32_t c = 0x800; c < 0x10000; ++c) {
    const auto& r = tables::record(c);
    unchanged[c] = folds_alone(c) && !(r.flags & tables::flag_lower_sequence) && r.lower == 0;
  }
  return unchanged;
}

const ThreeByteUnchanged& three_byte_unchanged() {
  static const ThreeByteUnchanged unchanged = make_three_byte_unchanged();
  return unchanged;
}

// NFC of a segment that ends right before a boundary and starts at one, or
// at the start of the text. Typed text's usual case, a letter and one
// combining mark neither of which decomposes, needs only the look-up of
// their composite.
void append_nfc_segment(std::u32string_view segment, std::u32string& out) {
  if (segment.size() == 2) {
    const auto& first = tables::record(segment[0]);
    const auto& second = tables::record(segment[1]);
    if (first.ccc == 0 && first.decomposition == 0 && second.ccc != 0 && second.decomposition == 0) {
      if (const char32_t composite = unicode::primary_composite(segment[0], segment[1])) {
        out.push_back(composite);
      } else {
        out += segment;
      }
      return;
    }
  }
  unicode::append_nfc(segment, out);
}

// Eight ASCII bytes at once: bit 7 of each byte of the result is set where
// `word` holds a byte from `low` to `high`. Adding never carries into the
// next byte, since every byte is below 0x80 and the addends below 0x40.
constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t high_bits = 0x8080808080808080;

constexpr std::uint64_t ascii_bytes_in(std::uint64_t word, unsigned char low, unsigned char high) {
  return (word + (0x80 - low) * ones) & ~(word + (0x80 - high - 1) * ones) & high_bits;
}

// The number of bytes of `word` in memory order before the first byte
// whose bit 7 is set in `marks`.
std::size_t bytes_before_first(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
  }
}

// ASCII runs go a word at a time, two-byte letters through a table and
// three-byte characters that stay as they are by a copy; everything else is
// decoded one by one, and only a stretch that fails the NFC quick check is
// normalised, from the last boundary before it to the next one after it.
// Each Σ is written as σ and settled once the whole text is folded, since
// Final_Sigma looks past it in both directions.
class OnePassFolding {
 public:
  explicit OnePassFolding(std::string_view text)
      : text_(text), out_(text.size() + text.size() / 4 + 8, '\0') {}

  std::string fold() && {
    while (at_ < text_.size()) {
      fold_common_characters();
      if (at_ < text_.size()) fold_character();
    }
    settle_sigmas();
    return trimmed();
  }

 private:
  char* room(std::size_t bytes) {
    if (size_ + bytes > out_.size()) grow(bytes);
    return out_.data() + size_;
  }

  [[gnu::noinline]] void grow(std::size_t bytes) { out_.resize(std::max(2 * out_.size(), size_ + bytes)); }

  void write(const void* bytes, std::size_t length) {
    std::memcpy(room(length), bytes, length);
    size_ += length;
  }

  // Writes the lower-case form of a character whose Turkish capitals have
  // been replaced; `r` is its record.
  [[gnu::always_inline]] void write_lower(char32_t c, const tables::CharRecord& r) {
    if (c == capital_sigma) {
      sigmas_.push_back(size_);
      write(small_sigma.data(), small_sigma.size());
    } else if (r.flags & tables::flag_lower_sequence) {
      encoded_.clear();
      append_lower(encoded_, c);
      write(encoded_.data(), encoded_.size());
    } else {
      size_ += unicode::write_utf8(static_cast<char32_t>(static_cast<std::int32_t>(c) + r.lower), room(4));
    }
  }

  // Where a character that fails the quick check makes normalisation start.
  void start_segment(std::size_t at, std::size_t written) {
    segment_at_ = at;
    segment_written_ = written;
    last_class_ = 0;
  }

  // Folds what Turkish text is mostly made of, up to the first other
  // character. ASCII goes eight bytes at a time up to the next non-ASCII
  // byte or I. Every character here is an NFC boundary, so each one becomes
  // the start of the segment that a following combining mark would reopen.
  // The state lives in locals while the loop runs: writes through a char
  // pointer would otherwise make the compiler reload the members after each
  // one.
  void fold_common_characters() {
    const std::string_view text = text_;
    const char* const in = text.data();
    const std::size_t n = text.size();
    const std::size_t first = at_;
    std::size_t at = at_;
    std::size_t size = size_;
    std::size_t segment_at = segment_at_;
    std::size_t segment_written = segment_written_;
    char* out = out_.data();
    std::size_t capacity = out_.size();
    const TwoByteFolds& two_byte_folds = two_byte_folds_;
    const ThreeByteUnchanged& three_byte_unchanged = three_byte_unchanged_;
    while (at < n) {
      // One turn writes at most eight bytes for a word and four for the
      // character after it.
      const std::size_t turn = n - at >= 8 ? 12 : 4;
      if (capacity - size < turn) {
        size_ = size;
        grow(turn);
        out = out_.data();
        capacity = out_.size();
      }
      if (n - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in + at, 8);
        // Masking bit 7 off keeps the additions from carrying between
        // bytes; the bytes it alters lie past the first non-ASCII byte,
        // where the ASCII prefix ends anyway.
        const std::uint64_t ascii = word & ~high_bits;
        const std::uint64_t stops = (word & high_bits) | ascii_bytes_in(ascii, 'I', 'I');
        const std::uint64_t lower = ascii | (ascii_bytes_in(ascii, 'A', 'Z') >> 2);  // 0x80 >> 2: the case bit
        std::memcpy(out + size, &lower, 8);
        const std::size_t taken = stops == 0 ? 8 : bytes_before_first(stops);
        if (taken != 0) {
          size += taken;
          at += taken;
          segment_at = at - 1;
          segment_written = size - 1;
        }
        // Short of eight, the byte at `at` is a stop: go straight on to it.
        if (taken == 8) continue;
      }
      const auto lead = static_cast<unsigned char>(in[at]);
      if (lead < 0x80) {
        segment_at = at;
        segment_written = size;
        if (lead == 'I') {
          out[size++] = '\xC4';  // ı
          out[size++] = '\xB1';
        } else {
          out[size++] = static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead);
        }
        ++at;
        continue;
      }
      // The lead byte tells a whole two- or three-byte character from the
      // U+FFFD of an ill-formed stretch of the same length. Four-byte
      // characters are rare enough to go one by one.
      const std::size_t starts = at;
      const std::size_t written = size;
      if (lead < 0xE0) {
        const unicode::Utf8Char c = unicode::decode_next(text, at);
        if (c.length != 2) break;
        const TwoByteFold& fold = two_byte_folds[c.code_point - 0x80];
        if (fold.length == 0) break;
        // Always four bytes, a fixed-size copy; only `length` of them count.
        std::memcpy(out + size, fold.bytes.data(), 4);
        size += fold.length;
        at += 2;
      } else if (lead < 0xF0) {
        const unicode::Utf8Char c = unicode::decode_next(text, at);
        if (c.length != 3 || !three_byte_unchanged[c.code_point]) break;
        std::memcpy(out + size, in + at, 3);
        size += 3;
        at += 3;
      } else {
        break;
      }
      segment_at = starts;
      segment_written = written;
    }
    if (at == first) return;
    at_ = at;
    size_ = size;
    start_segment(segment_at, segment_written);
  }

  void fold_character() {
    const unicode::Utf8Char c = unicode::decode_next(text_, at_);
    const auto& r = tables::record(c.code_point);
    const bool quick_check_yes = (r.flags & tables::qc_mask) == tables::qc_yes;
    if (quick_check_yes && r.ccc == 0) {
      start_segment(at_, size_);
    } else if (quick_check_yes && r.ccc >= last_class_) {
      last_class_ = r.ccc;
    } else {
      normalize_segment();
      return;
    }
    // I and İ take the ASCII and two-byte paths, so nothing is replaced.
    write_lower(c.code_point, r);
    at_ += c.length;
  }

  // Folds again, by the full path, from the start of the current segment to
  // the next boundary after the character at at_.
  void normalize_segment() {
    decoded_.clear();
    std::size_t end = segment_at_;
    do {
      const unicode::Utf8Char c = unicode::decode_next(text_, end);
      decoded_.push_back(c.code_point);
      end += c.length;
    } while (end <= at_);
    while (end < text_.size()) {
      const unicode::Utf8Char c = unicode::decode_next(text_, end);
      if (is_nfc_boundary(c.code_point)) break;
      decoded_.push_back(c.code_point);
      end += c.length;
    }
    size_ = segment_written_;
    while (!sigmas_.empty() && sigmas_.back() >= size_) sigmas_.pop_back();
    normalized_.clear();
    append_nfc_segment(decoded_, normalized_);
    for (char32_t c : normalized_) {
      c = turkish_capital_replaced(c);
      write_lower(c, tables::record(c));
    }
    at_ = end;
    start_segment(end, size_);
    // Only a freak segment grows the buffers this far; give the memory back.
    if (decoded_.capacity() > 4096) decoded_ = normalized_ = std::u32string();
  }

  void settle_sigmas() {
    const std::string_view folded(out_.data(), size_);
    for (const std::size_t at : sigmas_) {
      if (unicode::is_final_sigma(folded, at)) out_[at + 1] = final_sigma_second_byte;
    }
  }

  std::string trimmed() {
    // A printable ASCII character at each end is the common case.
    const auto printable = [](char c) { return c > ' ' && c < 0x7F; };
    if (size_ == 0 || (printable(out_[0]) && printable(out_[size_ - 1]))) {
      out_.resize(size_);
      return std::move(out_);
    }
    const std::string_view kept = trim_white_space(std::string_view(out_.data(), size_));
    out_.erase(0, static_cast<std::size_t>(kept.data() - out_.data()));
    out_.resize(kept.size());
    return std::move(out_);
  }

  const std::string_view text_;
  const TwoByteFolds& two_byte_folds_ = two_byte_folds();
  const ThreeByteUnchanged& three_byte_unchanged_ = three_byte_unchanged();
  std::size_t at_ = 0;
  std::string out_;  // out_[0, size_) is written
  std::size_t size_ = 0;
  std::size_t segment_at_ = 0;
  std::size_t segment_written_ = 0;
  std::uint8_t last_class_ = 0;
  std::vector<std::size_t> sigmas_;  // where a σ was written for a Σ
  std::string encoded_;
  // Working space of the normalising path, kept per thread so that a guess
  // with a combining mark costs no allocation after the first.
  static thread_local std::u32string decoded_, normalized_;
};

thread_local std::u32string OnePassFolding::decoded_, OnePassFolding::normalized_;

}  // namespace

std::string tr_lower_in_one_pass(std::string_view text) { return OnePassFolding(text).fold(); }

}  // namespace dilizi::detail
