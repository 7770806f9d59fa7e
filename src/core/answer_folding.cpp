#include "answer_folding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_folding_detail.h"
#include "unicode_tables.h"
#include "unicode_text.h"
#include "white_space.h"

namespace dilizi {

namespace {

namespace tables = unicode::tables;

constexpr char32_t capital_sigma = 0x03A3;
// σ in UTF-8; its second byte becomes that of ς where the sigma ends a word.
constexpr std::string_view small_sigma = "\xCF\x83";
constexpr char final_sigma_second_byte = '\x82';

// Steps 2 and 3 of the folding. They come before the default mapping, which
// would turn I into a dotted i and İ into i with a combining dot.
constexpr char32_t replace_turkish_capital(char32_t c) {
  if (c == U'I') return U'\u0131';
  if (c == U'\u0130') return U'i';
  return c;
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

// The folded bytes of each two-byte character (U+0080 to U+07FF) that folds
// on its own: an NFC boundary whose replaced and lower-cased form does not
// depend on its neighbours. Turkish letters are all of this kind. Length 0
// marks the others: combining marks, characters that NFC may change, Σ.
struct TwoByteFold {
  std::array<char, 4> bytes;
  std::uint8_t length;
};
using TwoByteFolds = std::array<TwoByteFold, 0x800 - 0x80>;

TwoByteFolds make_two_byte_folds() {
  TwoByteFolds folds{};
  for (char32_t c = 0x80; c < 0x800; ++c) {
    if (!unicode::is_nfc_boundary(c) || c == capital_sigma) continue;
    std::string folded;
    append_lower(folded, replace_turkish_capital(c));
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

// Eight ASCII bytes at once: bit 7 of each byte of the result is set where
// `word` holds a byte from `low` to `high`. Adding never carries into the
// next byte, since every byte is below 0x80 and the addends below 0x40.
constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t high_bits = 0x8080808080808080;

constexpr std::uint64_t ascii_bytes_in(std::uint64_t word, unsigned char low, unsigned char high) {
  return (word + (0x80 - low) * ones) & ~(word + (0x80 - high - 1) * ones) & high_bits;
}

// The text is folded in one pass from UTF-8 to UTF-8. ASCII runs go a word
// at a time and two-byte letters through a table; everything else is
// decoded, and only a stretch that fails the NFC quick check is normalised,
// from the last boundary before it to the next one after it, as in the
// reference folding. Each Σ is written as σ and settled once the whole text
// is folded, since Final_Sigma looks past it in both directions.
class Folder {
 public:
  explicit Folder(std::string_view text) : text_(text), out_(text.size() + text.size() / 4 + 8, '\0') {}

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
      write_utf8(static_cast<char32_t>(static_cast<std::int32_t>(c) + r.lower));
    }
  }

  // A scalar value (never a surrogate) in UTF-8, without the std::string
  // bookkeeping of unicode::append_utf8.
  void write_utf8(char32_t c) {
    auto* const p = reinterpret_cast<unsigned char*>(room(4));
    if (c < 0x80) {
      p[0] = static_cast<unsigned char>(c);
      size_ += 1;
    } else if (c < 0x800) {
      p[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
      p[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      size_ += 2;
    } else if (c < 0x10000) {
      p[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
      p[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      size_ += 3;
    } else {
      p[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
      p[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      p[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      size_ += 4;
    }
  }

  // Where a character that fails the quick check makes normalisation start.
  void start_segment(std::size_t at, std::size_t written) {
    segment_at_ = at;
    segment_written_ = written;
    last_class_ = 0;
  }

  // Folds what Turkish text is mostly made of, ASCII and the two-byte
  // letters of the table, and the three-byte characters that fold to
  // themselves, up to the first other character. ASCII goes eight
  // bytes at a time up to the next non-ASCII byte or I. Every character
  // here is an NFC boundary, so each one becomes the start of the segment
  // that a following combining mark would reopen. The state lives in locals
  // while the loop runs: writes through a char pointer would otherwise make
  // the compiler reload the members after each one.
  void fold_common_characters() {
    const char* const in = text_.data();
    const std::size_t n = text_.size();
    const std::size_t first = at_;
    std::size_t at = at_;
    std::size_t size = size_;
    std::size_t segment_at = segment_at_;
    std::size_t segment_written = segment_written_;
    char* out = out_.data();
    std::size_t capacity = out_.size();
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
      if (lead < 0xE0) {
        if (lead < 0xC2 || at + 1 >= n || (in[at + 1] & 0xC0) != 0x80) break;
        const char32_t c = (char32_t{lead & 0x1Fu} << 6) | (static_cast<unsigned char>(in[at + 1]) & 0x3Fu);
        const TwoByteFold& fold = two_byte_folds_[c - 0x80];
        if (fold.length == 0) break;
        segment_at = at;
        segment_written = size;
        // Always four bytes, a fixed-size copy; only `length` of them count.
        std::memcpy(out + size, fold.bytes.data(), 4);
        size += fold.length;
        at += 2;
        continue;
      }
      // A well-formed three-byte character that folds to itself is copied.
      if (lead > 0xEF || at + 2 >= n) break;
      const auto second = static_cast<unsigned char>(in[at + 1]);
      const auto third = static_cast<unsigned char>(in[at + 2]);
      if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80 || (lead == 0xE0 && second < 0xA0) ||
          (lead == 0xED && second > 0x9F)) {
        break;
      }
      const char32_t c = (char32_t{lead & 0x0Fu} << 12) | (char32_t{second & 0x3Fu} << 6) | (third & 0x3Fu);
      if (!tables::is_plain_bmp(c)) break;
      segment_at = at;
      segment_written = size;
      std::memcpy(out + size, in + at, 3);
      size += 3;
      at += 3;
    }
    if (at == first) return;
    at_ = at;
    size_ = size;
    start_segment(segment_at, segment_written);
  }

  // The number of bytes of `word` in memory order before the first byte
  // whose bit 7 is set in `marks`.
  static std::size_t bytes_before_first(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
      return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    } else {
      return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
    }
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
      if (unicode::is_nfc_boundary(c.code_point)) break;
      decoded_.push_back(c.code_point);
      end += c.length;
    }
    size_ = segment_written_;
    while (!sigmas_.empty() && sigmas_.back() >= size_) sigmas_.pop_back();
    normalized_.clear();
    unicode::append_nfc_segment(decoded_, normalized_, work_);
    for (char32_t c : normalized_) {
      c = replace_turkish_capital(c);
      write_lower(c, tables::record(c));
    }
    at_ = end;
    start_segment(end, size_);
    // Only a freak segment grows the buffers this far; give the memory back.
    if (decoded_.capacity() > 4096) decoded_ = normalized_ = work_ = std::u32string();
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
  static thread_local std::u32string decoded_, normalized_, work_;
};

thread_local std::u32string Folder::decoded_, Folder::normalized_, Folder::work_;

}  // namespace

std::string tr_lower(std::string_view text) { return Folder(text).fold(); }

namespace detail {

std::string tr_lower_reference(std::string_view text) {
  std::u32string chars = unicode::decode_utf8(text);
  // NFC first, so that I + U+0307 becomes İ before the Turkish capitals are
  // replaced, and a decomposed ğ matches the precomposed one.
  unicode::nfc_in_place(chars);
  for (char32_t& c : chars) c = replace_turkish_capital(c);
  const std::string lower = unicode::encode_utf8(unicode::to_lower(chars));
  return std::string(trim_white_space(lower));
}

}  // namespace detail

}  // namespace dilizi
