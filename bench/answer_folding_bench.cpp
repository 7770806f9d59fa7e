// How long folding a guess takes, on every Return and on a whole page pasted
// into the entry, against ICU doing the same five steps in the same binary.
// Prints Google Benchmark's table, then one line per input with the median
// CPU times (steadier than wall time on a shared machine) and the ratio
// ICU / tr_lower (above 1: tr_lower is faster).
// Run: build/bench/answer_folding_bench, or `make bench`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_folding.h"
#include "icu_fold.h"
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

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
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
    if (c < 0xD800 || c > 0xDFFF) append_utf8(out, c);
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

// Google Benchmark's console table, plus the medians of each run kept for the
// ratio summary printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || run.run_type == Run::RT_Iteration) {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime() * to_ns(run.time_unit);
      }
    }
  }

  void print_ratios(const std::vector<Input>& all) const {
    std::printf("\nMedian CPU time per call\n%-32s %14s %14s %8s\n", "input", "tr_lower", "ICU", "ICU/ours");
    for (const Input& input : all) {
      const auto ours = nanoseconds_.find("tr_lower/" + input.name);
      const auto icu = nanoseconds_.find("icu/" + input.name);
      if (ours == nanoseconds_.end() || icu == nanoseconds_.end()) continue;
      std::printf("%-32s %14s %14s %7.2fx\n", input.name.c_str(), shown(ours->second).c_str(),
                  shown(icu->second).c_str(), icu->second / ours->second);
    }
  }

 private:
  static double to_ns(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }

  static std::string shown(double ns) {
    char text[32];
    if (ns >= 1e6) {
      std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    } else if (ns >= 1e3) {
      std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    } else {
      std::snprintf(text, sizeof text, "%.1f ns", ns);
    }
    return text;
  }

  std::map<std::string, double> nanoseconds_;
};

template <typename Fold>
void run(benchmark::State& state, Fold fold, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(fold(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Input> all = inputs();
  for (const Input& input : all) {
    if (input.same_result_expected && dilizi::tr_lower(input.text) != dilizi::icu::fold(input.text)) {
      std::fprintf(stderr, "tr_lower and ICU disagree on %s\n", input.name.c_str());
      return 1;
    }
  }
  // Each pair runs back to back, and the medians of five repetitions damp
  // the noise of a shared machine.
  for (const Input& input : all) {
    benchmark::RegisterBenchmark(("tr_lower/" + input.name).c_str(), run<decltype(&dilizi::tr_lower)>,
                                 &dilizi::tr_lower, input.text)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("icu/" + input.name).c_str(), run<decltype(&dilizi::icu::fold)>, &dilizi::icu::fold, input.text)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios(all);
  benchmark::Shutdown();
  return 0;
}
