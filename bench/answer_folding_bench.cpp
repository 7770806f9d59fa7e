// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long folding a guess takes, on every Return and on a whole page pasted
// into the entry, against ICU doing the same five steps in the same binary.
// Prints Google Benchmark's table, then one line per input with CPU times
// measured in alternating pairs and the ratio ICU / tr_lower (above 1:
// tr_lower is faster).
// Run: build/bench/answer_folding_bench, or `make bench`.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_folding.h"
#include "answer_folding_detail.h"
#include "icu_fold.h"
#include "unicode_text.h"
#include "word_pool_data.h"

namespace {

// ------------------------------------------------------------------- inputs

// The initial of a form in upper case, the Turkish way (i -> İ, ı -> I).
std::string capitalised(std::string_view word) {
  static const std::pair<std::string_view, std::string_view> turkish[] = {
      {"i", "İ"}, {"ı", "I"}, {"ç", "Ç"}, {"ö", "Ö"}, {"ş", "Ş"}, {"ü", "Ü"}, {"ė", "Ė"}};
  for (const auto& [lower, upper] : turkish) {
    if (word.starts_with(lower)) return std::string(upper) + std::string(word.substr(lower.size()));
  }
  std::string out(word);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// Turkish prose of about `bytes` bytes: sentences about the game's own
// chains, between ordinary sentences and a shouted heading now and then.
std::string turkish_prose(std::size_t bytes) {
  static const std::string_view ordinary[] = {
      "Evvel zaman içinde, kalbur saman içinde, bir köyde yaşlı bir öğretmen varmış. ",
      "Çocuklar her sabah okula giderken ırmağın üstündeki köprüden geçerlermiş. ",
      "Öğleden sonra güneş batıya döndüğünde gölgeler uzar, sokaklar serinlermiş. ",
      "Dağların ardında, ağaçların arasında küçük bir çeşme şırıl şırıl akarmış. ",
      "İstanbul'dan Iğdır'a, Ağrı'dan Şırnak'a kadar herkes bu hikâyeyi bilirmiş. ",
      "Sözcükler de insanlar gibi yol alır; bir ağızdan ötekine geçerken değişir. ",
      "BÜYÜK HARFLE YAZILMIŞ BİR BAŞLIK: IĞDIR, İZMİR VE ÇANAKKALE. ",
  };
  const std::span<const std::string_view> pools[] = {dilizi::pool_data::EASY, dilizi::pool_data::MEDIUM,
                                                     dilizi::pool_data::HARD};
  std::vector<std::string> sentences;
  std::size_t n = 0;
  for (const auto& pool : pools) {
    for (const std::string_view chain : pool) {
      const std::string_view first = chain.substr(0, chain.find(' '));
      const std::string_view last = chain.substr(chain.rfind(' ') + 1);
      sentences.push_back(capitalised(last) + " sözcüğünün bilinen en eski biçimi " + std::string(first) +
                          " idi; yolu şöyle: " + std::string(chain) + ". ");
      if (++n % 3 == 0) sentences.emplace_back(ordinary[n / 3 % std::size(ordinary)]);
    }
  }
  std::string page;
  for (std::size_t i = 0;; ++i) {
    const std::string& next = sentences[i % sentences.size()];
    if (page.size() + next.size() > bytes) return page;
    page += next;
  }
}

// About `bytes` bytes of code points drawn uniformly up to `last`, with a
// fixed seed; surrogates are skipped.
std::string random_unicode(char32_t last, std::size_t bytes) {
  std::mt19937 rng(0x1D11);
  std::uniform_int_distribution<char32_t> pick(0, last);
  std::string out;
  while (out.size() < bytes) {
    const char32_t c = pick(rng);
    if (c < 0xD800 || c > 0xDFFF) dilizi::unicode::append_utf8(out, c);
  }
  return out;
}

struct Input {
  std::string name;
  std::string text;
  // Random text may hold characters newer than ICU's Unicode 15.0, where the
  // two are allowed to differ.
  bool same_result_expected;
};

std::vector<Input> inputs() {
  constexpr std::size_t mebibyte = 1 << 20;
  return {
      {"guess_elma", "elma", true},
      {"guess_ISTANBUL", "İSTANBUL", true},
      {"guess_Igdir", "Iğdır", true},
      {"guess_I_dot_stanbul_decomposed", "I\u0307stanbul", true},
      {"guess_padded_KIRLANGIC", "  KIRLANGIÇ ", true},
      {"turkish_20kB", turkish_prose(20000), true},
      {"turkish_1MiB", turkish_prose(mebibyte), true},
      {"turkish_decomposed_20kB", [] {
         std::string page;
         while (page.size() < 20000) page += "c\u0327ig\u0306 o\u0308lc\u0327u\u0308 I\u0307zmir ";
         return page;
       }(), true},
      {"random_bmp_1MiB", random_unicode(0xFFFF, mebibyte), false},
      {"random_all_planes_1MiB", random_unicode(0x10FFFF, mebibyte), false},
  };
}

// ----------------------------------------------------------------- summary

using Fold = std::string (*)(std::string_view);

// CPU time of this thread: on a shared machine it leaves out the time other
// programs hold the processor.
double thread_seconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds per call of `fold` over `calls` calls.
double per_call(Fold fold, const std::string& text, std::size_t calls) {
  const double start = thread_seconds();
  for (std::size_t i = 0; i < calls; ++i) benchmark::DoNotOptimize(fold(text));
  return (thread_seconds() - start) / static_cast<double>(calls);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string shown(double seconds) {
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  }
  return text;
}

// tr_lower and ICU in alternation, A B A B ..., each turn a batch of about
// two milliseconds; prints the medians of both and the median of the
// ratios of each pair, which drifting load on the machine leaves alone.
void print_paired_ratios(const std::vector<Input>& all) {
  constexpr int pairs = 21;
  std::printf("\nCPU time per call, medians of %d pairs\n%-32s %12s %12s %9s\n", pairs, "input", "tr_lower",
              "ICU", "ICU/ours");
  for (const Input& input : all) {
    const Fold ours = &dilizi::tr_lower;
    const Fold icu = &dilizi::icu::fold;
    const double estimate = per_call(icu, input.text, 3);
    const auto calls = static_cast<std::size_t>(std::max(1.0, 2e-3 / std::max(estimate, 1e-9)));
    std::vector<double> our_times, icu_times, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
      our_times.push_back(per_call(ours, input.text, calls));
      icu_times.push_back(per_call(icu, input.text, calls));
      ratios.push_back(icu_times.back() / our_times.back());
    }
    std::printf("%-32s %12s %12s %8.2fx\n", input.name.c_str(), shown(median(our_times)).c_str(),
                shown(median(icu_times)).c_str(), median(ratios));
  }
}

void run(benchmark::State& state, Fold fold, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(fold(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Input> all = inputs();
  // A figure for a wrong result would mean nothing.
  for (const Input& input : all) {
    if (dilizi::tr_lower(input.text) != dilizi::detail::tr_lower_by_definition(input.text)) {
      std::fprintf(stderr, "the one-pass folding and the definition disagree on %s\n", input.name.c_str());
      return 1;
    }
    if (input.same_result_expected && dilizi::tr_lower(input.text) != dilizi::icu::fold(input.text)) {
      std::fprintf(stderr, "tr_lower and ICU disagree on %s\n", input.name.c_str());
      return 1;
    }
  }
  for (const Input& input : all) {
    benchmark::RegisterBenchmark(("tr_lower/" + input.name).c_str(), run, &dilizi::tr_lower, input.text);
    benchmark::RegisterBenchmark(("icu/" + input.name).c_str(), run, &dilizi::icu::fold, input.text);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  print_paired_ratios(all);
  benchmark::Shutdown();
  return 0;
}
