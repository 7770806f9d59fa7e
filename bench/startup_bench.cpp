// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the game takes from its start to its first painted main screen,
// against a bare Qt Widgets window of the same size with one label: both
// are started alternately, pair after pair, on the Qt platform of the
// environment (offscreen, or xcb under xvfb-run).
// Run: build/bench/startup_bench [PAIRS]   (at least 20 pairs; 25 unless told)

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "statistics.h"

extern char** environ;

namespace {

using dilizi::bench::median;
using dilizi::bench::median_ratio;

struct StartUp {
  double wall_ms;
  double cpu_ms;
  double peak_mib;
};

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Starts `program`, reads the line it prints at its first paint, waits for
// its end. Nothing when it failed or printed no such line.
std::optional<StartUp> start(const std::string& program) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const long long started = monotonic_ns();
  pid_t child = 0;
  const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (failure != 0) {
    close(pipe_ends[0]);
    return std::nullopt;
  }
  FILE* output = fdopen(pipe_ends[0], "r");
  long long painted = 0, cpu_ns = 0;
  long peak_kib = 0;
  const bool read = std::fscanf(output, "first-paint %lld %lld %ld", &painted, &cpu_ns, &peak_kib) == 3;
  std::fclose(output);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return StartUp{(painted - started) / 1e6, cpu_ns / 1e6, peak_kib / 1024.0};
}

struct Series {
  std::vector<double> wall, cpu, peak;

  void add(const StartUp& run) {
    wall.push_back(run.wall_ms);
    cpu.push_back(run.cpu_ms);
    peak.push_back(run.peak_mib);
  }
};

void print_row(const char* figure, const std::vector<double>& game, const std::vector<double>& bare,
               const char* unit) {
  std::printf("%-13s %10.1f %s %10.1f %s %8.3fx\n", figure, median(game), unit, median(bare), unit,
              median_ratio(game, bare));
}

}  // namespace

int main(int argc, char* argv[]) {
  const int pairs = argc > 1 ? std::max(20, std::atoi(argv[1])) : 25;
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string game = (here / "startup_probe").string();
  const std::string bare = (here / "bare_window_probe").string();

  // One of each first, unmeasured, so that both find the libraries and
  // fonts in the page cache.
  if (!start(game) || !start(bare)) {
    std::fprintf(stderr, "startup_bench: the probes did not paint; is a display reachable?\n");
    return 1;
  }
  Series game_runs, bare_runs;
  for (int pair = 0; pair < pairs; ++pair) {
    const std::optional<StartUp> a = start(game);
    const std::optional<StartUp> b = start(bare);
    if (!a || !b) {
      std::fprintf(stderr, "startup_bench: a probe failed in pair %d\n", pair + 1);
      return 1;
    }
    game_runs.add(*a);
    bare_runs.add(*b);
  }

  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("Start to the first painted screen, %d pairs, Qt platform %s\n", pairs,
              platform && *platform ? platform : "(default)");
  std::printf("%-13s %15s %13s %9s\n", "median", "DİLİZİ", "bare window", "ratio");  // İ takes two bytes
  print_row("wall time", game_runs.wall, bare_runs.wall, "ms ");
  print_row("CPU time", game_runs.cpu, bare_runs.cpu, "ms ");
  print_row("peak memory", game_runs.peak, bare_runs.peak, "MiB");
  std::printf("(ratio: the median of the ratios of each pair)\n");
  return 0;
}
