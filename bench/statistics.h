// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The figures every benchmark here prints: medians, percentiles and the
// median of pair ratios, over samples measured in the same run.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace dilizi::bench {

// The value below which `share` (0 to 1) of `samples` lie, nearest rank.
inline double percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

// The middle value; with an even count, the mean of the two middle ones.
inline double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// The median of a[i] / b[i]: each pair was measured side by side, so the
// ratio cancels what the shared machine was doing at that moment.
inline double median_ratio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) ratios.push_back(a[i] / b[i]);
  return median(ratios);
}

}  // namespace dilizi::bench
