// How long folding a guess takes: on every Return, and on a whole page
// pasted into the entry. Run: build/bench/answer_folding_bench

#include <benchmark/benchmark.h>

#include <string>

#include "answer_folding.h"

namespace {

std::string repeated(const std::string& text, std::size_t bytes) {
  std::string page;
  while (page.size() < bytes) page += text;
  return page;
}

void fold(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(dilizi::tr_lower(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ascii_guess(benchmark::State& state) { fold(state, "  KIRLANGIC "); }
void turkish_guess(benchmark::State& state) { fold(state, "  KIRLANGIÇ "); }
void decomposed_guess(benchmark::State& state) { fold(state, "YAG\u0306MUR"); }
void ascii_page(benchmark::State& state) { fold(state, repeated("Bir varmis bir yokmus. ", 20000)); }
void turkish_page(benchmark::State& state) { fold(state, repeated("Evvel zaman içinde, kalbur saman içinde. ", 20000)); }
void decomposed_page(benchmark::State& state) { fold(state, repeated("c\u0327ig\u0306 o\u0308lc\u0327u\u0308 ", 20000)); }

}  // namespace

BENCHMARK(ascii_guess);
BENCHMARK(turkish_guess);
BENCHMARK(decomposed_guess);
BENCHMARK(ascii_page);
BENCHMARK(turkish_page);
BENCHMARK(decomposed_page);
BENCHMARK_MAIN();
